/*
 * Works out the figures and finished texts for the student's standing, trend and projected score,
 * keeping no state. cohortOf() condenses the merit rows into the average, top and participants
 * that standHeadline() takes as plain numbers. trendOf() neither filters nor sorts: it takes the
 * last entry as the latest, an order scoredAttempts() provides.
 */
#include "app/modules/rank_list/store/rank_standing.h"

#include <algorithm>
#include <cmath>

#include "app/models/user_score.h"
#include "app/services/mock/rank_insights.h"

namespace rank_standing {

Cohort cohortOf(const QList<UserScore>& rows) {
    Cohort c;
    // The row count is the least it can be; a row's totalAttempters can only raise it. 50 rows
    // that report 1601 give 1601.
    c.participants = rows.size();
    if (rows.isEmpty()) return c;
    // A large field's list holds its best and the student's own place: the participants are
    // everyone who sat the paper, as its series card and its report count them.
    for (const UserScore& r : rows)
        if (r.totalAttempters) c.participants = std::max(c.participants, *r.totalAttempters);
    // Starts from a real score, since a start at 0 would stay below a field of 40 and 70. The top
    // does start at 0.
    c.lowest = rows.first().score;
    double sum = 0;
    for (const UserScore& r : rows) {
        c.lowest = std::min(c.lowest, r.score);
        c.top = std::max(c.top, r.score);
        sum += double(r.score);
    }
    // Serves only when no row carries fieldAverage; if several do, the last one wins.
    c.average = qint64(std::round(sum / double(rows.size())));
    // ... and its average is the whole field's, the one the paper's page shows.
    for (const UserScore& r : rows)
        if (r.fieldAverage) c.average = *r.fieldAverage;
    return c;
}

bool showsStandBar(std::optional<qint64> myScore, const Cohort& cohort) { return myScore && *myScore > 0 && cohort.top > 0; }

double fraction(qint64 score, qint64 top) {
    if (top < 1) return 0;
    return std::clamp(double(score) / double(top), 0.0, 1.0);
}

StandHeadline standHeadline(qint64 myScore, qint64 average, qint64 top, qint64 rank, qint64 participants) {
    const double f = fraction(myScore, top);
    if (myScore <= average) return {QString::number(qint64(std::round(100 * f))) + QStringLiteral("% of top score"), false};
    // The rank is used only if it fits the field, which also rules out a zero divisor. Without it,
    // 150 of a top 200 gives 100 − 75, "top 25%".
    const double share = rank >= 1 && participants >= rank ? 100.0 * double(rank) / double(participants) : 100 - 100 * f;
    const qint64 place = std::max<qint64>(1, qint64(std::round(share)));
    return {QStringLiteral("Above average · top ") + QString::number(place) + QStringLiteral("%"), true};
}

QList<mcq_exam_data::Attempt> scoredAttempts(const QList<mcq_exam_data::Attempt>& attempts) {
    QList<mcq_exam_data::Attempt> kept;
    for (const auto& a : attempts)
        // An attempt left before its submission has no mark yet: it is no point of the trend.
        if (!a.isPracticeMode && !a.isExit && a.mymark >= 0) kept << a;
    // A stable sort keeps attempts with equal createdAt in the order they came.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
    return kept;
}

std::optional<Trend> trendOf(const QList<mcq_exam_data::Attempt>& attempts) {
    if (attempts.size() < 2) return std::nullopt;
    Trend t;
    for (const auto& a : attempts) t.values << double(a.mymark);
    t.scaleTop = attempts.last().totalMarks >= 1 ? double(attempts.last().totalMarks) : 1.0;
    t.now = qint64(t.values.last());
    t.previous = qint64(t.values[t.values.size() - 2]);
    t.header = QStringLiteral("TREND · %1 attempts").arg(attempts.size());
    // Only the last two attempts are compared: 40, 64, 52 gives −12, shown as "↓ 12 vs last". The
    // arrow carries the sign, so the number is written without it.
    const qint64 delta = t.now - t.previous;
    t.rising = delta >= 1;
    if (delta != 0) t.change = (t.rising ? QStringLiteral("↑ ") : QStringLiteral("↓ ")) + QString::number(std::abs(delta)) + QStringLiteral(" vs last");
    t.first = QStringLiteral("first ") + QString::number(qint64(t.values.first()));
    t.last = QStringLiteral("now ") + QString::number(t.now) + QStringLiteral("/") + QString::number(qint64(t.scaleTop));
    return t;
}

bool wasExtrapolated(qint64 totalMarks) { return totalMarks >= 1 && totalMarks != kPlannerScale; }

qint64 extrapolatedScore(qint64 score, qint64 totalMarks) {
    if (totalMarks <= 0) return score;
    // Divides as doubles to keep the fraction: 45 of 70 becomes 385.7 and then 386.
    return qint64(std::round(double(score) / double(totalMarks) * double(kPlannerScale)));
}

QString explanation(bool extrapolated, qint64 referenceYear) {
    // The year plays no part for a projected score; otherwise a year below 1 is left out together
    // with its blank.
    if (extrapolated) return QStringLiteral("Each step shows extra marks on the projected scale.");
    return QStringLiteral("Project your next mock score against the ") +
           (referenceYear >= 1 ? QString::number(referenceYear) + QStringLiteral(" ") : QString()) +
           QStringLiteral("cohort. Each step shows extra marks you'd need.");
}

QString milestoneHeadline(const ImprovementMilestone& m) {
    return QStringLiteral("+%1 marks → score ").arg(m.marksGap) + QString::number(m.scoreNeeded);
}

QString milestoneDetail(const ImprovementMilestone& m) {
    return QStringLiteral("+") + QString::number(m.extraCorrectNeeded) + QStringLiteral(" correct · ") + QString::number(m.targetPercentile, 'f', 1) +
           QStringLiteral("%ile");
}

}  // namespace rank_standing
