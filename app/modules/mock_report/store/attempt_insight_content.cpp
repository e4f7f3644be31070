#include "app/modules/mock_report/store/attempt_insight_content.h"

#include <cmath>

using namespace exam_insights;

namespace attempt_insight_content {

bool narrativeShows(const std::optional<AttemptNarrative>& n) { return n && n->available && !n->narrativeText.trimmed().isEmpty(); }

QString factsLine(const std::optional<AttemptNarrativeFacts>& f) {
    if (!f) return {};
    QStringList parts;
    if (f->accuracyPct > 0 || f->score > 0) parts << QString::number(f->accuracyPct) + QStringLiteral("% accuracy");
    if (f->score > 0) parts << QString::number(f->score) + QStringLiteral(" marks");
    if (f->rank > 0 && f->cohortSize > 0) parts << QStringLiteral("Rank #%1 of %2").arg(f->rank).arg(f->cohortSize);
    return parts.join(QStringLiteral(" · "));
}

QList<StatLine> sinceRows(const std::optional<RetakeRecommendation>& r) {
    if (!r || !r->available) return {};
    const qint64 a = r->mcqsAttemptedInTopics, k = r->mcqsCorrectInTopics, g = r->errorBookGraduated, rem = r->errorBookActiveRemaining,
                 d = r->readinessDeltaPp;
    QList<StatLine> rows;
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
    if (d != 0)
        rows.append({d > 0 ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), d > 0 ? Tone::success : Tone::danger,
                     QStringLiteral("Readiness ") + (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d) + QStringLiteral("pp"),
                     QStringLiteral("Now at %1% on this exam's topics").arg(r->currentReadinessPct)});
    return rows;
}

QString sinceTitle(qint64 attemptNumber) { return QStringLiteral("What you've practised since attempt ") + QString::number(attemptNumber); }

QString sinceSubtitle(const RetakeRecommendation& r) {
    if (r.lastAttemptDaysAgo < 1) return QStringLiteral("Activity in this exam's topics");
    return QStringLiteral("In the %1d since you finished").arg(r.lastAttemptDaysAgo);
}

// ---- exam insight cards -----------------------------------------------------------------------

bool predictionShows(const std::optional<ExamPrediction>& p) { return p && p->available && p->cohort.maxScore > 0; }

QString predictedRankRange(const ExamPrediction& p) {
    return QStringLiteral("#%1–#%2 ").arg(p.predictedRankLow).arg(p.predictedRankHigh);
}

QString predictionSubtitle(const ExamPrediction& p) {
    if (p.insufficientData) return QStringLiteral("Practice more MCQs to predict");
    return QStringLiteral("%1–%2 / %3  ·  Rank #%4–#%5")
        .arg(p.predictedScoreLow)
        .arg(p.predictedScoreHigh)
        .arg(p.cohort.maxScore)
        .arg(p.predictedRankLow)
        .arg(p.predictedRankHigh);
}

QString predictionBasis(const ExamPrediction& p) {
    return QStringLiteral("Based on your MCQ Bank accuracy on this exam's topics (%1%) and the cohort average (%2% across %3 students).")
        .arg(p.readinessPct)
        .arg(p.cohort.cohortAvgPct)
        .arg(p.cohort.totalAttempters);
}

bool strategyShows(const std::optional<ExamStrategy>& s) { return s && s->available && !s->strategyText.trimmed().isEmpty(); }

QString strategySubtitle(const ExamStrategy& s) { return QStringLiteral("Personalized for your readiness · %1%").arg(s.readinessPct); }

}  // namespace attempt_insight_content
