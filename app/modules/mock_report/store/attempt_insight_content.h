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
// "118–131 / 200  ·  Rank #340–#520", or "Practice more MCQs to predict".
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

}  // namespace attempt_insight_content
