#pragma once
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/services/mock/mock_exam_home.h"

// The texts of the mock home's five insight cards, worked out from the home bundle, the exam
// scope and the loading flags, so the screen only lays them out.
namespace mock_home_cards {

struct Head {
    QString title;
    QString subtitle;
};

// "NEET SS" or "INI-SS-ET".
QString scopeWords(bool neetSs);

// ---- upcoming ------------------------------------------------------------------------------
Head upcomingHead(const QList<MockExamUpcoming>& upcoming, bool neetSs);
QString upcomingEmpty(bool neetSs);
// "50 Qs · 180 min · 12 registered"
QString upcomingMeta(const MockExamUpcoming& item);
// The "Next up" rows (at most three) after the first mock, and the "+N more scheduled" line
// (empty when nothing more is scheduled).
QList<MockExamUpcoming> nextUp(const QList<MockExamUpcoming>& upcoming);
QString moreScheduled(const QList<MockExamUpcoming>& upcoming);

// ---- performance ---------------------------------------------------------------------------
QString performanceSubtitle(const std::optional<MockExamPerformance>& performance, bool loading);
struct StatItem {
    QString label;
    QString value;
    std::optional<MockTone> tone;  // none: the ink colour
};
QList<StatItem> performanceStats(const MockExamPerformance& performance);

// ---- next recommended ----------------------------------------------------------------------
QString recommendedSubtitle(const std::optional<MockExamRecommendation>& recommendation, bool loading);
// "60 Qs · 90 min · 2 sections"
QString recommendedLine(const MockExamRecommendation& recommendation);
// "Opens in 1d 23h" for a recommended mock still to open at `now`; none for one open now (or
// whose opening time does not read), which "Attempt now" offers.
std::optional<QString> recommendedOpensIn(const MockExamRecommendation& recommendation, const QDateTime& now);
// The paper that "Attempt now" opens the exam's page with: the recommendation's attempts left
// decide whether the page offers a start, its time and section flag how the start runs.
TestExamPaperListModel recommendedPaper(const MockExamRecommendation& recommendation);

// ---- trajectory ----------------------------------------------------------------------------
QString trajectorySubtitle(const std::optional<MockExamTrajectory>& trajectory);
// "Target for Safe zone: 70%"
QString targetLine(const MockExamTrajectory& trajectory);
struct DeltaLine {
    QString text;
    MockTone tone;
};
// What is left to the target, when the server says.
std::optional<DeltaLine> deltaLine(const MockExamTrajectory& trajectory);
QString trajectoryEmpty(const QString& filterId, const QString& filterLabel);

// Where the sparkline draws: points clamped to 0–100 across the width with a 6-unit margin,
// the baseline 6 units above the bottom, the target's height, and the target's dashes.
struct Sparkline {
    QList<QPointF> points;
    double baseline = 0;
    double targetY = 0;
    QList<std::pair<double, double>> dashes;  // x from, x to
};
Sparkline sparkline(const QList<double>& points, double targetPct, const QSizeF& size);

// ---- weak topics ---------------------------------------------------------------------------
QString weakTopicsSubtitle(const QList<MockExamWeakTopic>& topics);
MockTone accuracyTone(double accuracyPct);

}  // namespace mock_home_cards
