/*
 * Filters milestones and tiers through one test, in which a negative limit means unknown and
 * excludes nothing.
 */
#include "app/services/mock/paper_reach.h"

#include <cmath>

bool PaperReach::allows(qint64 extraCorrect, qint64 scoreNeeded) const {
    // With 5 open questions, 5 more right answers pass and 6 do not.
    if (openQuestions >= 0 && extraCorrect > openQuestions) return false;
    return fullMarks < 0 || scoreNeeded <= fullMarks;
}

QList<ImprovementMilestone> PaperReach::milestones(const QList<ImprovementMilestone>& all) const {
    QList<ImprovementMilestone> out;
    for (const ImprovementMilestone& m : all)
        if (allows(m.extraCorrectNeeded, m.scoreNeeded)) out << m;
    return out;
}

QList<ReachableTier> PaperReach::tiers(const QList<ReachableTier>& all, double score) const {
    QList<ReachableTier> out;
    // Rounded up to whole marks: 71.2 with a gap of 3 needs 75, not 74.
    for (const ReachableTier& t : all)
        if (t.status == QLatin1String("ACHIEVED") || allows(t.extraCorrect, qint64(std::ceil(score + t.gap)))) out << t;
    return out;
}
