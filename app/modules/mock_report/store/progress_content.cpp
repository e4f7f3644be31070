/*
 * Derives the texts, colour meanings and chart numbers of the progress and score-arc cards from
 * the values passed in, with no state of its own. The arc is built in steps that depend on each
 * other: attempts are filtered, put in attempt order, and only then read for the first, last and
 * projected scores. The subtitle reads the finished arc, while bar heights and labels work from
 * single scores.
 */
#include "app/modules/mock_report/store/progress_content.h"

#include <algorithm>

#include "app/modules/mock_report/store/mock_report_figures.h"

namespace progress_content {

Trend trendOf(const QString& trend) {
    if (trend == QStringLiteral("improving")) return {QStringLiteral("IMPROVING"), QStringLiteral("trending_up"), Tone::green};
    if (trend == QStringLiteral("declining")) return {QStringLiteral("DECLINING"), QStringLiteral("trending_down"), Tone::red};
    if (trend == QStringLiteral("mixed")) return {QStringLiteral("MIXED"), QStringLiteral("swap_vert"), Tone::accent};
    return {QStringLiteral("STEADY"), QStringLiteral("trending_flat"), Tone::muted};
}

// Both lower bounds are inclusive: 70 is green, 69 and 50 take the accent, 49 is red.
Tone pctTone(std::optional<qint64> pct) {
    if (!pct) return Tone::muted;
    if (*pct >= 70) return Tone::green;
    if (*pct < 50) return Tone::red;
    return Tone::accent;
}

bool seriesShows(const std::optional<exam_insights::SeriesProgress>& p, bool compact) {
    if (!p || p->exams.isEmpty()) return false;
    return !compact || p->summary.attemptedCount >= 2;
}

QString seriesTitle(const exam_insights::SeriesProgressSummary& s) {
    return QStringLiteral("%1/%2 mocks · Avg %3%").arg(s.attemptedCount).arg(s.totalCount).arg(s.avgPct);
}

QList<Pill> seriesPills(const exam_insights::SeriesProgressSummary& s) {
    if (s.attemptedCount <= 0) return {};
    // Best stays in the list even without a name, with an empty value and no accent.
    QList<Pill> pills{{QStringLiteral("Avg score"), QString::number(s.avgPct) + QStringLiteral("%"), false, false},
                      {QStringLiteral("Best"), s.bestExamName, !s.bestExamName.isEmpty(), false}};
    // A weakest that is also the best says nothing new.
    if (!s.weakestExamName.isEmpty() && s.weakestExamName != s.bestExamName)
        pills.append({QStringLiteral("Weakest"), s.weakestExamName, false, true});
    return pills;
}

// Skipped questions count as seen. 4 answered of 20 is exactly 0.2 and passes, 3 of 20 does not.
// Testing seen first prevents a division by zero.
bool validAttempt(const exam_attempts_model::Attempt& a) {
    const qint64 seen = a.correctAnswers + a.incorrectAnswers + a.skippedAnswers;
    return seen > 0 && double(a.correctAnswers + a.incorrectAnswers) / double(seen) >= 0.2;
}

std::optional<ScoreArc> scoreArc(const QList<exam_attempts_model::Attempt>& attempts, qint64 maxMarks) {
    QList<exam_attempts_model::Attempt> valid;
    for (const auto& a : attempts)
        if (validAttempt(a)) valid.append(a);
    // The average step below divides by the count less one, so a single attempt must not get past
    // this point.
    if (valid.size() < 2) return std::nullopt;
    // Attempts that share a number keep their order from the input. The sort works on the filtered
    // copy, so the caller's list stays as it was.
    std::stable_sort(valid.begin(), valid.end(), [](const auto& a, const auto& b) { return a.isAttemptcount < b.isAttemptcount; });
    ScoreArc arc;
    for (const auto& a : valid) {
        arc.attemptNumbers.append(a.isAttemptcount);
        arc.scores.append(a.mymark);
    }
    // Without a usable maximum from the caller, the total of the earliest valid attempt stands in.
    arc.maxMarks = maxMarks >= 1 ? maxMarks : valid.first().totalMarks;
    const qint64 first = arc.scores.first();
    const qint64 last = arc.scores.last();
    arc.change = last - first;
    // Scores 100, 106 and 111 change by 11 over 2 steps; 5.5 rounds to 6, so the projection is 117
    // if the maximum allows it.
    arc.perAttempt = mock_report_figures::roundHalfAway(double(arc.change) / double(arc.scores.size() - 1));
    // clamp requires an upper bound that is not below the lower one; the inner max keeps that true
    // for a negative maximum.
    arc.projected = std::clamp<qint64>(last + arc.perAttempt, 0, std::max<qint64>(0, arc.maxMarks));
    // Only the latest three scores matter, however long the arc: 80, 120, 122, 121 has a spread of
    // 2 and counts as a plateau.
    if (arc.scores.size() >= 3) {
        const auto tail = arc.scores.mid(arc.scores.size() - 3);
        const qint64 spread = *std::max_element(tail.begin(), tail.end()) - *std::min_element(tail.begin(), tail.end());
        if (spread <= 3)
            arc.plateau = QStringLiteral("Your last 3 attempts are within %1 marks of each other — retaking alone has plateaued. Try a "
                                         "different study approach: re-read weak topics or practice unfamiliar question styles before "
                                         "the next attempt.")
                              .arg(spread);
    }
    return arc;
}

QString arcSubtitle(const ScoreArc& arc) {
    // Only a rise needs its sign added; a negative change prints its own minus.
    return (arc.change > 0 ? QStringLiteral("+") : QString()) +
           QStringLiteral("%1 marks across %2 attempts  ·  ~%3 / %4 projected").arg(arc.change).arg(arc.scores.size()).arg(arc.projected).arg(arc.maxMarks);
}

double barHeight(qint64 score, qint64 highest, double band) {
    if (score <= 0 || highest < 1) return 4;
    // In a band of 124, half of the highest score gives 50. Tiny shares stop at 4, so the bar
    // stays visible.
    return std::max(4.0, (band - 24) * double(score) / double(highest));
}

QString barLabel(qint64 attemptNumber, qint64 score, qint64 maxMarks) {
    // The cast drops the fraction instead of rounding: 129 of 200 is 64.5 and reads 64.
    const qint64 pct = maxMarks >= 1 ? qint64(double(score) * 100 / double(maxMarks)) : 0;
    return QStringLiteral("A%1  %2%").arg(attemptNumber).arg(pct);
}

}  // namespace progress_content
