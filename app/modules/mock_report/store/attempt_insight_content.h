#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/services/insights/exam_insight_models.h"

// What the two attempt insight cards show, from the service's answers.
namespace attempt_insight_content {

// The narrative card shows for an available answer whose text is not blank.
bool narrativeShows(const std::optional<exam_insights::AttemptNarrative>& n);
// "71% accuracy · 142 marks · Rank #12 of 480", each part only when its figures are there.
QString factsLine(const std::optional<exam_insights::AttemptNarrativeFacts>& facts);

// One row of the since-this-attempt card.
enum class Tone { accent, success, warning, danger };
struct StatLine {
    QString icon;
    Tone tone = Tone::accent;
    QString headline;
    QString detail;
};
// The rows in order, each only when its figure is there; empty when there is nothing to show
// (the card is then absent).
QList<StatLine> sinceRows(const std::optional<exam_insights::RetakeRecommendation>& r);
// "What you've practised since attempt 2".
QString sinceTitle(qint64 attemptNumber);
// "Activity in this exam's topics" within the day, else "In the 9d since you finished".
QString sinceSubtitle(const exam_insights::RetakeRecommendation& r);

// ---- exam insight cards -----------------------------------------------------------------------
// The prediction card shows for an available answer with a maximum score above 0.
bool predictionShows(const std::optional<exam_insights::ExamPrediction>& p);
// Whether the answer carries a predicted rank: none is given before the paper's results are
// declared.
bool predictedRankShows(const exam_insights::ExamPrediction& p);
// "118–131 / 200  ·  Rank #340–#520" ("118–131 / 200" without a predicted rank), or "Practice
// more MCQs to predict".
QString predictionSubtitle(const exam_insights::ExamPrediction& p);
// "#340–#520 " of the rank row.
QString predictedRankRange(const exam_insights::ExamPrediction& p);
// "Based on your MCQ Bank accuracy on this exam's topics (62%) and the cohort average (48%
// across 1240 students)."
QString predictionBasis(const exam_insights::ExamPrediction& p);
// The strategy card shows for an available answer whose text is not blank.
bool strategyShows(const std::optional<exam_insights::ExamStrategy>& s);
// "Personalized for your readiness · 62%".
QString strategySubtitle(const exam_insights::ExamStrategy& s);

// "1 mark", "7 marks".
QString marks(qint64 n);
// 45 → "45min", 60 → "1h", 90 → "1.5h", 100 → "1.7h".
QString effortText(qint64 minutes);
// The rank-improvement card's header and gap line.
QString pathEyebrow(const exam_insights::RankImprovement& r);
QString pathTitle(const exam_insights::RankImprovement& r);
QString pathSubtitle(const exam_insights::RankImprovement& r);
// "60% → 80% · ~25% of exam" and "+8 marks" of one plan row.
QString planDetail(const exam_insights::RankImprovementTopic& t);

// The retake card's row of the recommendation table (any other value: mixed signals).
struct RetakeCall {
    QString title;
    QString icon;
    enum class Tone { green, amber, muted, accent } tone = Tone::accent;
};
RetakeCall retakeCall(const QString& recommendation);
// "Last attempt 9d ago" from a day on; empty within the first day.
QString retakeSubtitle(const exam_insights::RetakeRecommendation& r);
// The activity pills' texts, each only when its figure is there (accuracy truncated).
QStringList activityPills(const exam_insights::RetakeRecommendation& r);
// The same pills with their icons, in the same order.
struct ActivityPill {
    QString icon;
    QString text;
};
QList<ActivityPill> activityStrip(const exam_insights::RetakeRecommendation& r);
// "Predicted retake: 120–130 / 200 (+1 marks vs your last score)" split for drawing; empty
// range when the strip does not show.
struct RetakeStrip {
    bool shows = false;
    QString range;       // "120–130 / 200 "
    QString comparison;  // "(+1 marks vs your last score)"
};
RetakeStrip retakeStrip(const exam_insights::RetakeRecommendation& r);

}  // namespace attempt_insight_content
