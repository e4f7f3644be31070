/*
 * Turns the server's analysis of an attempt into what the page shows: which cards appear, which
 * tone each figure carries and how it is worded. The functions keep no state and can be called in
 * any order. `examComplete` gets its minutes from `timeMinutes`, and the progress fractions go
 * through `fill`, where zero totals and unusable numbers are handled. Keys, grades and verdicts
 * are compared as exact, case-sensitive text, and a value not listed falls through to a default
 * tone or icon.
 */
#include "app/modules/test_report/store/mcq_analysis_figures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/modules/mock_report/mock_report.h"

namespace mcq_analysis_figures {

// The first three and last three cards are always listed; the others need data. The order of the
// appends is the page order, so a new card goes in at its place. A section that is present can
// still be left out when it has nothing to tell, such as a time analysis under one second, no
// skipped questions or two zero streaks. Each optional is tested before it is dereferenced, so the
// order inside those conditions matters.
QList<Card> visibleCards(const McqAnalysis& a) {
    QList<Card> cards{Card::summary, Card::aiSummary, Card::topicBreakdown};
    if (a.errorBookUpdate) cards << Card::errorBook;
    if (!a.whatToDoNext.isEmpty()) cards << Card::nextSteps;
    if (a.timeAnalysis && a.timeAnalysis->totalTimeSeconds >= 1) cards << Card::timeAnalysis;
    if (a.skipAnalysis && a.skipAnalysis->totalSkipped > 0) cards << Card::skipAnalysis;
    if (a.moduleProgress) cards << Card::moduleProgress;
    if (a.effortScore) cards << Card::effortScore;
    if (a.negativeMarkingImpact) cards << Card::negativeMarking;
    if (a.confidenceCalibration && !a.confidenceCalibration->buckets.isEmpty()) cards << Card::confidence;
    if (a.whatIfSimulator && !a.whatIfSimulator->scenarios.isEmpty()) cards << Card::whatIf;
    if (a.questionOfConcern) cards << Card::questionOfConcern;
    if (!a.strengthRecap.isEmpty()) cards << Card::strengthRecap;
    if (a.streaks && (a.streaks->longestCorrect != 0 || a.streaks->longestWrong != 0)) cards << Card::streaks;
    if (a.flashcardOffer) cards << Card::flashcards;
    if (!a.reAttemptOptions.isEmpty()) cards << Card::reAttempt;
    if (!a.questionReview.isEmpty()) cards << Card::questionReview;
    cards << Card::overview << Card::guesses << Card::answerEvolve;
    return cards;
}

// Reads only the first two parts, as hours and minutes, so seconds are dropped without rounding
// and "45:30" counts as 45 hours and 30 minutes, 2730. Spaces around a part are allowed.
int timeMinutes(const QString& totalTime) {
    const QStringList parts = totalTime.split(QLatin1Char(':'));
    if (parts.size() < 2) return 0;
    bool hoursOk = false, minutesOk = false;
    const int hours = parts[0].trimmed().toInt(&hoursOk);
    const int minutes = parts[1].trimmed().toInt(&minutesOk);
    return hoursOk && minutesOk ? hours * 60 + minutes : 0;
}

ExamComplete examComplete(const QString& testId, const QString& userExamId, const McqAnalysis& a) {
    ExamComplete e;
    e.examId = testId.isEmpty() ? userExamId : testId;
    e.score = int(a.correctAnswers);
    e.total = int(a.totalQuestions);
    // 2 correct of 3 gives 200 / 3, stored as 66. The test on the total keeps an empty paper from
    // dividing by zero.
    e.accuracy = a.totalQuestions > 0 ? int(a.correctAnswers * 100 / a.totalQuestions) : 0;
    e.timeMinutes = timeMinutes(a.totalTime);
    return e;
}

QString wholePercent(double value) { return QString::number(mock_report::report_row::roundHalfAway(value)); }

QString prettyTime(const QString& totalTime) {
    const QString text = mock_report::report_row::timeText(totalTime);
    // `timeText` reports a time it can't show through these texts, so they are matched word for
    // word. If its wording changes, this line must change too, or the raw text reaches the page.
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("Error parsing time")) return QStringLiteral("N/A");
    return text;
}

double fill(double part, double whole) {
    // `!(whole > 0)` also catches NaN, which `whole <= 0` would let through. The finite checks
    // matter because `std::clamp` does not turn NaN into a number. With valid input 3 of 4 gives
    // 0.75, 5 of 4 is cut to 1 and -1 of 4 is raised to 0.
    if (!(whole > 0) || !std::isfinite(part) || !std::isfinite(whole)) return 0;
    return std::clamp(part / whole, 0.0, 1.0);
}

double scoreProgress(qint64 correct, qint64 total) { return fill(double(correct), double(total)); }

Tone peerTone(const mcq_analysis_blocks::PeerComparison& peers) {
    return peers.yourScorePct >= peers.peerAveragePct ? Tone::success : Tone::warning;
}

QString peerTooltip(const mcq_analysis_blocks::PeerComparison& p) {
    // The first `arg` fills both `%1` places and the second fills `%2`; the percent sign after the
    // second `%1` is plain text. Percentile 80 with 200 peers reads "P80: you scored better than
    // 80% of 200 peers…".
    return QStringLiteral("P%1: you scored better than %1% of %2 peers who attempted this set.").arg(p.percentile).arg(p.peerCount);
}

// The order decides when flags conflict: an item marked both correct and incorrect counts as
// "Correct".
ReviewStatus reviewStatus(const QuestionReviewItem& item) {
    if (item.isCorrect) return {QStringLiteral("Correct"), Tone::success};
    if (item.isIncorrect) return {QStringLiteral("Wrong"), Tone::danger};
    return {QStringLiteral("Skipped"), Tone::warning};
}

// With 12 rows and a batch of 5, 5 show while folded and 12 when open. A negative batch shows none
// while folded.
int reviewRowsShown(int count, int batch, bool expanded) { return expanded ? count : std::min(count, std::max(batch, 0)); }

// Needs the same `count` and `batch` as `reviewRowsShown`, or the label won't match the rows
// listed. When everything fits the batch there is nothing to fold, so `expanded` is not looked at.
QString reviewToggleLabel(int count, int batch, bool expanded) {
    if (count <= batch) return QString();
    return expanded ? QStringLiteral("Show less") : QStringLiteral("Show all ") + QString::number(count);
}

Tone topicTone(const TopicBreakdownRow& row) {
    // Tested before the thresholds, since an untouched topic with 0 accuracy would otherwise show
    // as danger.
    if (row.notAttempted) return Tone::muted;
    if (row.accuracyPct >= 75) return Tone::success;
    if (row.accuracyPct >= 50) return Tone::warning;
    return Tone::danger;
}

// 3 correct and 1 incorrect fill 0.75. With neither, the whole is 0 and `fill` answers 0.
double topicFill(const TopicBreakdownRow& row) { return fill(double(row.correct), double(row.correct + row.incorrect)); }

// Names keep the order of the list passed in; nothing is sorted or shortened here.
QString weakestText(const QList<WeakTopicRow>& weak) {
    if (weak.isEmpty()) return QString();
    QStringList names;
    for (const auto& w : weak) names << w.topicName;
    return QStringLiteral("Weakest: ") + names.join(QStringLiteral(", "));
}

// One non-zero total or one positive count is enough, so wrong or guessed answers show the tiles
// even when the set's total is 0.
bool errorBookLogged(const mcq_analysis_blocks::ErrorBookUpdate& u) {
    return u.totalInThisSet != 0 || u.wrongInAttempt > 0 || u.guessedInAttempt > 0;
}

QString errorBookNote(const mcq_analysis_blocks::ErrorBookUpdate& u) {
    return u.addedNow < 1 ? QStringLiteral("Open Error Book to drill these questions.")
                          : QStringLiteral("New entries added — review them in your Error Book before they fade.");
}

// Without a route the button's own text is the notice; with one, "Practice" becomes "Opening
// Practice (route stub)".
QString nextStepNotice(const NextStep& step) {
    return step.ctaRoute.isEmpty() ? step.cta : QStringLiteral("Opening ") + step.cta + QStringLiteral(" (route stub)");
}

Tone timeTagTone(const QString& key) {
    if (key == QLatin1String("rushed")) return Tone::danger;
    if (key == QLatin1String("stuck")) return Tone::warning;
    if (key == QLatin1String("perfect_pace")) return Tone::success;
    return Tone::muted;
}

// A score of 50 gives 20. A score of 5 would give 2 and is raised to 4, so a low score still has a
// visible bar; 120 would give 48 and is cut to 40. A non-finite score gets the minimum, as the
// clamp would pass NaN on.
double recentBarHeight(double scorePct) {
    if (!std::isfinite(scorePct)) return 4;
    return std::clamp(scorePct / 100.0 * 40.0, 4.0, 40.0);
}

// Only the bare letters match, so "A+" or "a" ends up as danger.
Tone gradeTone(const QString& grade) {
    if (grade == QLatin1String("A") || grade == QLatin1String("B")) return Tone::success;
    if (grade == QLatin1String("C")) return Tone::warning;
    return Tone::danger;
}

QString markingScoreText(double score) {
    // Must come before the cast below, because converting NaN or infinity to an integer is
    // undefined.
    if (!std::isfinite(score)) return QStringLiteral("0");
    if (score == std::trunc(score)) return QString::number(qint64(score));
    return QString::number(score, 'f', 2);
}

Tone verdictTone(const QString& verdict) {
    if (verdict == QLatin1String("Overconfident")) return Tone::danger;
    if (verdict == QLatin1String("Underconfident")) return Tone::warning;
    return Tone::success;
}

// A change in correct answers wins over time saved: +2 correct with 40 seconds saved shows only
// "+2". A negative number brings its own hyphen, while the seconds get a typographic minus sign.
// No change and no time saved gives no chip.
std::optional<Chip> whatIfChip(const mcq_analysis_blocks::WhatIfScenario& s) {
    if (s.deltaCorrect > 0) return Chip{QStringLiteral("+") + QString::number(s.deltaCorrect), Tone::success};
    if (s.deltaCorrect < 0) return Chip{QString::number(s.deltaCorrect), Tone::danger};
    if (s.wouldSaveSeconds > 0) return Chip{QStringLiteral("\u2212") + QString::number(s.wouldSaveSeconds) + QStringLiteral("s"), Tone::accent};
    return std::nullopt;
}

QString reAttemptNotice(const ReAttemptOption& o) {
    return o.label + QStringLiteral(" (") + QString::number(o.count) + QStringLiteral(") — coming in next release.");
}

// A key not listed gets the refresh icon, so a new kind of re-attempt still has a picture.
QString reAttemptIcon(const QString& key) {
    if (key == QLatin1String("wrong")) return QStringLiteral("close");
    if (key == QLatin1String("guessed")) return QStringLiteral("help_outline");
    if (key == QLatin1String("slow_correct")) return QStringLiteral("timer");
    if (key == QLatin1String("weak_topics")) return QStringLiteral("trending_down");
    return QStringLiteral("refresh");
}

}  // namespace mcq_analysis_figures
