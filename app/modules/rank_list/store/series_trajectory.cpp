/*
 * Derives the course of a series from its rows, words it for display and maps values onto a chart.
 * of() does the arithmetic once, and the text functions read the resulting Trajectory and only
 * round and join.
 */
#include "app/modules/rank_list/store/series_trajectory.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

#include "app/models/trend_analysis_model.h"

namespace series_trajectory {

namespace {
double seriesTrajectoryMark(const TrendAnalysisModel& row) {
    // A missing or non-numeric mark becomes 0 instead of dropping the row, so marks and ranks stay
    // the same length.
    if (!row.mymark || !row.mymark->is_number()) return 0;
    return row.mymark->get<double>();
}
}  // namespace

std::optional<Trajectory> of(const QList<TrendAnalysisModel>& rows) {
    // Two rows make n − 1 at least 1 and the lists non-empty, which the division and the
    // dereferenced minimum and maximum below rely on.
    if (rows.size() < 2) return std::nullopt;
    Trajectory t;
    for (const auto& r : rows) {
        t.marks << seriesTrajectoryMark(r);
        t.ranks << double(r.userRank.value_or(0));
    }
    t.candidates = double(rows.last().candidate.value_or(0));
    t.scoreTop = t.candidates > 0 ? t.candidates : 1.1 * *std::max_element(t.marks.begin(), t.marks.end());
    t.change = t.marks.last() - t.marks.first();
    t.improving = t.change > 0;
    // Marks of 40, 46 and 64 change by 24, average 12 a step and project to 76.
    t.average = t.change / double(rows.size() - 1);
    t.projected = t.marks.last() + t.average;
    // First minus last, the reverse of the marks, because a smaller rank is better: 300 to 180
    // gains 120.
    t.ranksGained = t.ranks.first() - t.ranks.last();
    t.rankBottom = 0.95 * *std::min_element(t.ranks.begin(), t.ranks.end());
    t.rankTop = 1.05 * *std::max_element(t.ranks.begin(), t.ranks.end());
    return t;
}

QString whole(double value) {
    const double r = std::round(value);
    return QString::number(qint64(r == 0 ? 0 : r));
}

QString oneDecimal(double value) { return QString::number(std::round(value * 10) / 10, 'f', 1); }

QString headerLine(const Trajectory& t) {
    return QStringLiteral("%1 attempts · ").arg(t.marks.size()) + (t.change >= 0 ? QStringLiteral("+") : QString()) + whole(t.change) +
           QStringLiteral(" marks overall");
}

QString pillText(double change, const QString& prefix, const QString& suffix) {
    if (!prefix.isEmpty()) return prefix + whole(change) + suffix;
    return (change >= 0 ? QStringLiteral("+") : QString()) + whole(change) + suffix;
}

QString averageText(const Trajectory& t) {
    return (t.average >= 0 ? QStringLiteral("+") : QString()) + oneDecimal(t.average) + QStringLiteral(" marks/exam");
}

QString ranksGainedText(const Trajectory& t) { return whole(t.ranksGained); }

QString projectedText(const Trajectory& t) { return QStringLiteral("~") + whole(t.projected) + QStringLiteral(" / ") + whole(t.candidates); }

QList<QPointF> chartPoints(const QList<double>& values, const ChartScale& scale, double width, double height) {
    QList<QPointF> out;
    if (values.isEmpty()) return out;
    // At least 1, so equal bounds don't divide by zero.
    const double range = std::max(1.0, scale.top - scale.bottom);
    const double plot = height - 34;
    const qsizetype n = values.size();
    for (qsizetype i = 0; i < n; ++i) {
        const double x = n == 1 ? width / 2 : double(i) / double(n - 1) * width;
        const double t = (values[i] - scale.bottom) / range;
        // Screen y grows downwards. At height 134 the plot is 100 high, and 75 on a 0..100 scale
        // lands at y 37, or at 87 when inverted, where small values lie on top.
        out << QPointF(x, scale.invertY ? 12 + plot * t : 12 + plot * (1 - t));
    }
    return out;
}

}  // namespace series_trajectory
