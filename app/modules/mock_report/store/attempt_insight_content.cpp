/*
 * Turns the insight service's answers into the texts, icons and tones that the cards draw, keeping
 * no state of its own. The checks on an optional answer (narrativeShows, predictionShows,
 * strategyShows) decide whether a card appears; the builders that take a plain reference rely on
 * such a check having been made first. Figures that are zero mostly count as absent, so their row,
 * pill or part is left out instead of being shown as 0.
 */
#include "app/modules/mock_report/store/attempt_insight_content.h"
#include "app/helpers/fmt.h"

#include <cmath>

using namespace exam_insights;

namespace attempt_insight_content {

bool narrativeShows(const std::optional<AttemptNarrative>& n) { return n && n->available && !n->narrativeText.trimmed().isEmpty(); }

// The parts are independent, so the separator stands only between those present. An accuracy of 0
// appears only beside a positive score: accuracy 0 with score 5 gives "0% accuracy · 5 marks",
// while 0 with 0 gives an empty line. A score below zero drops the marks but leaves a positive
// accuracy in place.
QString factsLine(const std::optional<AttemptNarrativeFacts>& f) {
    if (!f) return {};
    QStringList parts;
    if (f->accuracyPct > 0 || f->score > 0) parts << QString::number(f->accuracyPct) + QStringLiteral("% accuracy");
    if (f->score > 0) parts << QString::number(f->score) + QStringLiteral(" marks");
    // Both numbers are needed, as a rank without its cohort size cannot fill "of %2".
    if (f->rank > 0 && f->cohortSize > 0) parts << QStringLiteral("Rank #%1 of %2").arg(f->rank).arg(f->cohortSize);
    return parts.join(QStringLiteral(" · "));
}

QList<StatLine> sinceRows(const std::optional<RetakeRecommendation>& r) {
    if (!r || !r->available) return {};
    const qint64 a = r->mcqsAttemptedInTopics, k = r->mcqsCorrectInTopics, g = r->errorBookGraduated, rem = r->errorBookActiveRemaining,
                 d = r->readinessDeltaPp;
    QList<StatLine> rows;
    // The test also keeps the division below from dividing by zero. With 2 correct of 3 the row
    // reads 67%, where the pill built by activityStrip reads 66%.
    if (a > 0) {
        // Halves away from zero, like every rounded figure of the reports.
        const qint64 accuracy = std::llround(double(k) * 100.0 / double(a));
        rows.append({QStringLiteral("menu_book"), Tone::accent, QStringLiteral("%1 MCQs practised in this exam's topics").arg(a),
                     QStringLiteral("%1% accuracy (%2 correct)").arg(accuracy).arg(k)});
    }
    if (g > 0)
        rows.append({QStringLiteral("task_alt"), Tone::success, QStringLiteral("%1 error-book cards graduated").arg(g),
                     QStringLiteral("Mistakes you turned into reliable answers since")});
    if (rem > 0)
        rows.append({QStringLiteral("priority_high"), Tone::warning, QStringLiteral("%1 error-book cards still active").arg(rem),
                     QStringLiteral("Worth clearing before the next attempt")});
    // A change in either direction earns a row, and zero earns none, so the current readiness goes
    // unshown too. Only the plus is added by hand because a negative number brings its own sign: 4
    // gives "+4pp", -3 gives "-3pp".
    if (d != 0)
        rows.append({d > 0 ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), d > 0 ? Tone::success : Tone::danger,
                     QStringLiteral("Readiness ") + (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d) + QStringLiteral("pp"),
                     QStringLiteral("Now at %1% on this exam's topics").arg(r->currentReadinessPct)});
    return rows;
}

QString sinceTitle(qint64 attemptNumber) { return QStringLiteral("What you've practised since attempt ") + QString::number(attemptNumber); }

QString sinceSubtitle(const RetakeRecommendation& r) {
    // Zero days would read as "In the 0d since", so anything under one day gets the neutral line.
    if (r.lastAttemptDaysAgo < 1) return QStringLiteral("Activity in this exam's topics");
    return QStringLiteral("In the %1d since you finished").arg(r.lastAttemptDaysAgo);
}

// ---- exam insight cards -----------------------------------------------------------------------

bool predictionShows(const std::optional<ExamPrediction>& p) { return p && p->available && p->cohort.maxScore > 0; }

// The ranks are written as they come, so predictedRankShows has to be asked first. The trailing
// space belongs to the text and is part of what the caller draws.
QString predictedRankRange(const ExamPrediction& p) {
    return QStringLiteral("#%1–#%2 ").arg(p.predictedRankLow).arg(p.predictedRankHigh);
}

// The service sends rank 0 while the paper's results are not declared: there is no cohort to
// rank against yet, and "Rank #0–#0" would read as a real (and impossible) rank. The subtitle's
// rank half and the rank strip wait for a rank of 1 or more.
bool predictedRankShows(const ExamPrediction& p) { return p.predictedRankLow >= 1 && p.predictedRankHigh >= 1; }

QString predictionSubtitle(const ExamPrediction& p) {
    // Too little data wins over every figure: the score and rank ranges are not even read,
    // whatever they hold.
    if (p.insufficientData) return QStringLiteral("Practice more MCQs to predict");
    const QString score = QStringLiteral("%1–%2 / %3").arg(p.predictedScoreLow).arg(p.predictedScoreHigh).arg(p.cohort.maxScore);
    if (!predictedRankShows(p)) return score;
    return score + QStringLiteral("  ·  Rank #%1–#%2").arg(p.predictedRankLow).arg(p.predictedRankHigh);
}

QString predictionBasis(const ExamPrediction& p) {
    // Each arg call fills the lowest marker still open, so the three calls must keep this order.
    // The percent sign after a marker has no digit behind it and stays as plain text.
    return QStringLiteral("Based on your MCQ Bank accuracy on this exam's topics (%1%) and the cohort average (%2% across %3 students).")
        .arg(p.readinessPct)
        .arg(p.cohort.cohortAvgPct)
        .arg(p.cohort.totalAttempters);
}

bool strategyShows(const std::optional<ExamStrategy>& s) { return s && s->available && !s->strategyText.trimmed().isEmpty(); }

QString strategySubtitle(const ExamStrategy& s) { return QStringLiteral("Personalized for your readiness · %1%").arg(s.readinessPct); }

QString marks(qint64 n) { return QString::number(n) + (n == 1 ? QStringLiteral(" mark") : QStringLiteral(" marks")); }

// Whole hours drop the decimal, and other lengths from an hour up are rounded to one place.
// Rounding can still end on a whole number: 119 minutes is 1.98 hours and reads "2.0h", while 120
// reads "2h".
QString effortText(qint64 minutes) {
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("min");
    if (minutes % 60 == 0) return QString::number(minutes / 60) + QStringLiteral("h");
    return QString::number(double(minutes) / 60.0, 'f', 1) + QStringLiteral("h");
}

QString pathEyebrow(const RankImprovement& r) {
    return r.alreadyAtTop ? QStringLiteral("PATH TO TOP RANK") : QStringLiteral("PATH TO ") + r.targetLabel.toUpper();
}

QString pathTitle(const RankImprovement& r) {
    // The joins bind tighter than the conditional, so everything after the colon is the second
    // branch and the leader's title gets no gap text. A gap of 1 reads "+1 mark to" followed by
    // the target label.
    return r.alreadyAtTop ? QStringLiteral("You're leading the cohort") : QStringLiteral("+") + marks(r.targetMarksGap) + QStringLiteral(" to ") + r.targetLabel;
}

QString pathSubtitle(const RankImprovement& r) {
    QString line = QStringLiteral("Best so far: %1/%2").arg(r.currentBest).arg(r.maxScore);
    // The rank is optional and is dereferenced only after this test; without one, or for a leader,
    // the line ends after the best score.
    if (!r.alreadyAtTop && r.currentRank) line += QStringLiteral("  ·  Rank #") + QString::number(*r.currentRank);
    return line;
}

QString planDetail(const RankImprovementTopic& t) {
    return QStringLiteral("%1% → %2% · ~%3% of exam").arg(t.currentPct).arg(t.targetPct).arg(t.weightPct);
}

// The match is exact and case-sensitive. An empty or unfamiliar value falls through to the last
// return, so the card always has a title, an icon and a tone.
RetakeCall retakeCall(const QString& recommendation) {
    if (recommendation == QLatin1String("retake_now")) return {QStringLiteral("Retake now"), QStringLiteral("play_circle_filled"), RetakeCall::Tone::green};
    if (recommendation == QLatin1String("practice_more"))
        return {QStringLiteral("Practice first, then retake"), QStringLiteral("school"), RetakeCall::Tone::amber};
    if (recommendation == QLatin1String("wait")) return {QStringLiteral("Wait a few days"), QStringLiteral("schedule"), RetakeCall::Tone::muted};
    return {QStringLiteral("Mixed signals"), QStringLiteral("lightbulb_outline"), RetakeCall::Tone::accent};
}

QString retakeSubtitle(const RetakeRecommendation& r) {
    return r.lastAttemptDaysAgo >= 1 ? QStringLiteral("Last attempt %1d ago").arg(r.lastAttemptDaysAgo) : QString();
}

QList<ActivityPill> activityStrip(const RetakeRecommendation& r) {
    QList<ActivityPill> pills;
    if (r.lastAttemptDaysAgo > 0) pills.append({QStringLiteral("event"), QStringLiteral("Last attempt %1d ago").arg(r.lastAttemptDaysAgo)});
    // Truncated here, unlike the rounded share of the since-this-attempt card.
    if (const qint64 a = r.mcqsAttemptedInTopics; a > 0)
        pills.append({QStringLiteral("quiz"), QStringLiteral("+%1 MCQs · %2%").arg(a).arg(r.mcqsCorrectInTopics * 100 / a)});
    if (r.errorBookGraduated > 0)
        pills.append({QStringLiteral("check_circle_outline"), QStringLiteral("%1 errors resolved").arg(r.errorBookGraduated)});
    if (r.errorBookActiveRemaining > 0) pills.append({QStringLiteral("warning_amber"), QStringLiteral("%1 active errors").arg(r.errorBookActiveRemaining)});
    if (const qint64 d = r.readinessDeltaPp; d != 0)
        pills.append({d > 0 ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
                      QStringLiteral("Readiness ") + (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d) + QStringLiteral("pp")});
    return pills;
}

// Derived from activityStrip so that the texts and the pills with icons cannot differ in wording,
// order or conditions.
QStringList activityPills(const RetakeRecommendation& r) {
    QStringList texts;
    for (const ActivityPill& pill : activityStrip(r)) texts << pill.text;
    return texts;
}

// Compares the middle of the predicted range with the last score. For 120 to 130 out of 200 and a
// last accuracy of 62%, the middle is 125, the last score 124, and the comparison reads "(+1 marks
// vs your last score)".
RetakeStrip retakeStrip(const RetakeRecommendation& r) {
    RetakeStrip strip;
    const qint64 low = r.predictedRetakeScoreLow, high = r.predictedRetakeScoreHigh, max = r.lastAttemptMaxScore;
    // Returning here leaves the strip at its defaults, hidden with both texts empty. A low end of
    // 0 is accepted as long as the high end is positive.
    if (max <= 0 || high <= 0) return strip;
    strip.shows = true;
    // Halves away from zero, like every rounded figure of the reports.
    const qint64 middle = std::llround(double(low + high) / 2.0);
    // The last score is worked out from the accuracy percentage and the maximum, not read from the
    // answer, so the difference is only as fine as that percentage.
    const qint64 last = std::llround(double(r.lastAttemptAccuracyPct) * double(max) / 100.0);
    const qint64 diff = middle - last;
    strip.range = QStringLiteral("%1–%2 / %3 ").arg(low).arg(high).arg(max);
    // Both sides are already rounded, so "similar" means equal to the whole mark. A negative
    // difference prints its own minus sign.
    if (diff == 0) strip.comparison = QStringLiteral("(similar to your last score)");
    else strip.comparison = QStringLiteral("(") + (diff > 0 ? QStringLiteral("+") : QString()) + QString::number(diff) + QStringLiteral(" marks vs your last score)");
    return strip;
}

}  // namespace attempt_insight_content
