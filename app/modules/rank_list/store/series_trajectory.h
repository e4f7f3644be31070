#pragma once
// How the student's marks and rank moved across the mocks of one series, as pure functions the
// trajectory card and its tests share. Every row counts, attempted or not; the first is the
// earliest mock, the last the latest.
#include <QList>
#include <QString>
#include <optional>

struct TrendAnalysisModel;

namespace series_trajectory {

struct Trajectory {
    QList<double> marks;   // M of each mock
    QList<double> ranks;   // R of each mock
    double candidates = 0; // C, of the last row
    double scoreTop = 1;   // C when above 0, else 1.1 × the highest mark
    double change = 0;     // D = last M − first M
    bool improving = false;
    double average = 0;    // D / (n − 1)
    double projected = 0;  // last M + A
    double ranksGained = 0;  // first R − last R
    double rankBottom = 0, rankTop = 1;  // 0.95 × lowest R, 1.05 × highest R
};
// Nothing for fewer than two rows.
std::optional<Trajectory> of(const QList<TrendAnalysisModel>& rows);

// A number rounded to no decimals ("-15"); with one decimal ("12.0").
QString whole(double value);
QString oneDecimal(double value);
// "2 attempts · +12 marks overall".
QString headerLine(const Trajectory& t);
// The pill of a chart title: the prefix, the change and the suffix ("+12", "-15", "+120 ranks gained").
QString pillText(double change, const QString& prefix, const QString& suffix);
// "+12.0 marks/exam", "120", "~64 / 100".
QString averageText(const Trajectory& t);
QString ranksGainedText(const Trajectory& t);
QString projectedText(const Trajectory& t);

// The line chart's point on a canvas `width` × `height`: the plot from y 12 to height − 22.
struct ChartScale {
    double top = 1, bottom = 0;
    bool invertY = false;
};
QList<QPointF> chartPoints(const QList<double>& values, const ChartScale& scale, double width, double height);

}  // namespace series_trajectory
