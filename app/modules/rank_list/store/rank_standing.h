#pragma once
// Where the student stands on a mock's leaderboard, as pure functions the rank list's cards and
// their tests share: the cohort's figures and the where-you-stand bar, the trend of the
// student's past attempts, and the score projected onto the 600-mark scale of the rank planner.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/mcq_exam_data.h"

class UserScore;
struct ImprovementMilestone;

namespace rank_standing {

// ---- cohort ---------------------------------------------------------------------------------
struct Cohort {
    qint64 participants = 0;
    qint64 lowest = 0;   // the smallest score (0 for no rows)
    qint64 top = 0;      // the largest score, never below 0
    qint64 average = 0;  // rounded, halves away from zero
};
Cohort cohortOf(const QList<UserScore>& rows);
// The bar shows for a positive own score on a cohort whose top is positive.
bool showsStandBar(std::optional<qint64> myScore, const Cohort& cohort);
// A score's place on the bar from 0 to the top: 0..1 (0 when the top is below 1).
double fraction(qint64 score, qint64 top);
// The bar's headline: "41% of top score" up to the average (a score level with it is not above
// it, so a field of one is "100% of top score"); "Above average · top 19%" above it. The "top"
// share is the student's place in the whole field (rank 305 of 1601 is the top 19%), the same
// place the rank and the participants beside it give, and never less than 1% (the first of 1601
// is in the top 1%, not the top 0%); without a rank it falls back to the distance from the top
// score, likewise at least 1%.
struct StandHeadline {
    QString text;
    bool aboveAverage = false;
};
StandHeadline standHeadline(qint64 myScore, qint64 average, qint64 top, qint64 rank = 0, qint64 participants = 0);

// ---- past attempts --------------------------------------------------------------------------
// The scored test-mode attempts (not practice, marks 0 or more), oldest first (by "createdAt" as text).
QList<mcq_exam_data::Attempt> scoredAttempts(const QList<mcq_exam_data::Attempt>& attempts);
// The trend of two or more attempts; nothing for fewer.
struct Trend {
    QList<double> values;
    double scaleTop = 1;  // the last attempt's total when 1 or more, else 1
    qint64 now = 0, previous = 0;
    QString header;       // "TREND · 3 attempts"
    QString change;       // "↑ 12 vs last", "↓ 4 vs last", or empty when unchanged
    bool rising = false;
    QString first;        // "first 40"
    QString last;         // "now 52/200"
};
std::optional<Trend> trendOf(const QList<mcq_exam_data::Attempt>& attempts);

// ---- improvement plan -----------------------------------------------------------------------
inline constexpr qint64 kPlannerScale = 600;
// A total other than the planner's 600 (and at least 1) is projected.
bool wasExtrapolated(qint64 totalMarks);
// The score on the 600-mark scale (rounded, halves away from zero); unchanged without a total.
qint64 extrapolatedScore(qint64 score, qint64 totalMarks);
// The muted line under the header.
QString explanation(bool extrapolated, qint64 referenceYear);
// A milestone's two lines: "+12 marks → score 320" and "+4 correct · 95.0%ile".
QString milestoneHeadline(const ImprovementMilestone& m);
QString milestoneDetail(const ImprovementMilestone& m);

}  // namespace rank_standing
