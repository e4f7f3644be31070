#pragma once
#include "app/core/app_export.h"
#include <QList>

#include "app/services/mock/rank_insights.h"

// What one more attempt of a paper can still gain, and so which of the rank-prediction
// service's steps (a leaderboard milestone, a report's tier) are worth offering: the service
// plans on its own scale and knows nothing of the paper, so a five-question paper would be told
// to get fifty more answers right. The leaderboard and the report both ask this one rule.
struct APP_EXPORT PaperReach {
    qint64 openQuestions = -1;  // the paper's questions not yet answered right; -1 not known
    qint64 fullMarks = -1;      // the most marks on the scale the score is on; -1 not known

    // A step asking for `extraCorrect` more right answers and a score of `scoreNeeded`: within
    // reach when it needs no more right answers than are open and no more than the full marks.
    bool allows(qint64 extraCorrect, qint64 scoreNeeded) const;
    // The milestones within reach, in the service's order.
    QList<ImprovementMilestone> milestones(const QList<ImprovementMilestone>& all) const;
    // The tiers within reach of `score`, in the service's order; one already achieved stays.
    QList<ReachableTier> tiers(const QList<ReachableTier>& all, double score) const;
};
