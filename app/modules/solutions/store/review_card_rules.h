#pragma once
#include <QString>
#include <optional>

#include "app/modules/solutions/store/solution_review_bundle.h"

// The decisions behind the result strip and the options card, kept apart from the views so the
// thresholds and wordings can be checked without drawing anything.
namespace review_card_rules {

// The colour family a pill, bar or caption is drawn in; the views map it to theme tokens.
enum class Tone { success, danger, warning, muted, accent };

// How the student's speed and result read together; only with a known cohort average.
enum class BehaviourTag { mastered, risky, slowButCorrect, needsConcept };

// Minutes and two-digit seconds ("1:15"); "—" for no time or a time of zero or less. Minutes
// are not folded into hours.
QString formatTime(std::optional<qint64> ms);
std::optional<BehaviourTag> behaviourTag(const SolutionQuestion& question);
QString behaviourText(BehaviourTag tag);
Tone behaviourTone(BehaviourTag tag);
// The names our content tools write into the source field; they are no book to show.
bool isInternalSourceTag(const QString& source);
// "You got this correct", "You got this wrong", "Skipped".
QString resultText(AttemptStatus status);
// "⏱ 0:30 · avg 1:00", or only the student's time without an average.
QString timeText(const SolutionQuestion& question);
Tone timeTone(const SolutionQuestion& question);
// The calibrated label when there is one, else the difficulty, upper-cased; empty for none.
QString difficultyText(const SolutionQuestion& question);
Tone difficultyTone(const QString& label);

// "Your Behaviour": how the student reached the answer, from the pace against the cohort (at
// least 1 ms of average) and the result; none for a skipped question or a pace near the average.
struct BehaviourInsight {
    QString title;
    QString body;
    QString icon;
    Tone tone = Tone::muted;
};
std::optional<BehaviourInsight> behaviourInsight(const SolutionQuestion& question);
// |x × 100| rounded to a whole number.
QString percentText(double x);

// 'clinical_vignette' → "Clinical Vignette" (empty words dropped, only first letters raised).
QString questionTypeLabel(const QString& type);
// "62% chose C" for a rate of 0.62 and key C.
QString trapPillText(const TrapAnalysis& trap);
// Whether an enrichment has anything the AI card shows (the question type alone is not enough).
bool hasAiContent(const std::optional<SolutionEnrichment>& enrichment);

// The wrong option most students fell for: the one whose share (as a fraction) exceeds the
// threshold and every earlier candidate; ties keep the earlier option.
std::optional<int> dominantWrong(const QList<SolutionOption>& options, double threshold);

// The line under an option's share bar; none for a wrong option the student did not pick.
struct DistributionCaption {
    QString text;
    QString icon;
    Tone tone = Tone::muted;
};
std::optional<DistributionCaption> distributionCaption(const SolutionOption& option);
// The share written as a whole percentage, clamped to 0 … 100 ("70" for 69.6).
QString sharePercent(double share);
// The trap line under the dominant wrong option when the student did not pick it.
QString trapText(bool answered);

}  // namespace review_card_rules
