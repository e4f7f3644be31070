#pragma once
// What the MCQ analysis page derives from the server's analysis of an attempt: which cards show,
// the "exam_complete" figures, and each card's colours by threshold or verdict, its rounded
// percentages, fills and notices. Pure functions, so the rules are testable without a page.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/mcq_analysis.h"

namespace mcq_analysis_figures {

// The meaning a colour carries; the page turns it into the theme's token.
enum class Tone { success, warning, danger, accent, muted, purple };

// The page's cards in their order.
enum class Card {
    summary,
    aiSummary,
    topicBreakdown,
    errorBook,
    nextSteps,
    timeAnalysis,
    skipAnalysis,
    moduleProgress,
    effortScore,
    negativeMarking,
    confidence,
    whatIf,
    questionOfConcern,
    strengthRecap,
    streaks,
    flashcards,
    reAttempt,
    questionReview,
    overview,
    guesses,
    answerEvolve,
};
// The cards the analysis has something for, in page order.
QList<Card> visibleCards(const McqAnalysis& analysis);

// ---- the event sent when an analysis opens ----
struct ExamComplete {
    QString examId;
    int score = 0;
    int total = 0;
    int accuracy = 0;  // score × 100 / total, the fraction dropped; 0 without questions
    int timeMinutes = 0;
    bool operator==(const ExamComplete&) const = default;
};
// The test's id, or the attempt's when the test has none.
ExamComplete examComplete(const QString& testId, const QString& userExamId, const McqAnalysis& analysis);
// "01:25:40" → 85: the first part × 60 plus the second; 0 for fewer than two parts or a part that
// is not a whole number.
int timeMinutes(const QString& totalTime);

// ---- formats ----
// A percentage rounded to a whole number, halves away from zero, as text ("55").
QString wholePercent(double value);
// "65 mins 9 secs"; "N/A" for an empty or unreadable time.
QString prettyTime(const QString& totalTime);
// `part / whole` limited to 0..1; 0 when `whole` is not above 0.
double fill(double part, double whole);

// ---- score summary and peer line ----
double scoreProgress(qint64 correct, qint64 total);
// Ahead (or level with) the peers: success; behind: warning.
Tone peerTone(const mcq_analysis_blocks::PeerComparison& peers);
QString peerTooltip(const mcq_analysis_blocks::PeerComparison& peers);

// ---- question review ----
struct ReviewStatus {
    QString word;
    Tone tone;
    bool operator==(const ReviewStatus&) const = default;
};
// "Correct", else "Wrong", else "Skipped" (also when no flag is set).
ReviewStatus reviewStatus(const QuestionReviewItem& item);
// The rows listed: the first `batch` while folded, all when open.
int reviewRowsShown(int count, int batch, bool expanded);
// "Show all 12" / "Show less"; empty when every row fits the batch.
QString reviewToggleLabel(int count, int batch, bool expanded);

// ---- insight cards ----
// 75 and above success, 50 and above warning, below danger; muted when not attempted.
Tone topicTone(const TopicBreakdownRow& row);
// correct / (correct + incorrect): skipped questions do not count.
double topicFill(const TopicBreakdownRow& row);
// "Weakest: A, B"; empty without weak topics.
QString weakestText(const QList<WeakTopicRow>& weak);
// The four tiles show when anything was logged; otherwise the clean-attempt text.
bool errorBookLogged(const mcq_analysis_blocks::ErrorBookUpdate& update);
QString errorBookNote(const mcq_analysis_blocks::ErrorBookUpdate& update);
QString nextStepNotice(const NextStep& step);
Tone timeTagTone(const QString& key);
// A recent attempt's bar: score / 100 × 40, limited to 4..40.
double recentBarHeight(double scorePct);
// "A" and "B" success, "C" warning, anything else danger.
Tone gradeTone(const QString& grade);
// 12 → "12", 12.5 → "12.50".
QString markingScoreText(double score);
// "Overconfident" danger, "Underconfident" warning, any other verdict success.
Tone verdictTone(const QString& verdict);
// A scenario's chip: "+3" success, "-2" danger, "−40s" accent, or none.
struct Chip {
    QString text;
    Tone tone;
    bool operator==(const Chip&) const = default;
};
std::optional<Chip> whatIfChip(const mcq_analysis_blocks::WhatIfScenario& scenario);
// "Wrong ones (4) — coming in next release."
QString reAttemptNotice(const ReAttemptOption& option);
QString reAttemptIcon(const QString& key);

}  // namespace mcq_analysis_figures
