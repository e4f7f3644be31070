#include "app/modules/custom_module_hub/store/hub_card_rules.h"

HubCardRules HubCardRules::from(const std::optional<CustomModuleInsightResponse>& insight, const std::optional<RegeneratePreview>& preview,
                                qsizetype weakSpots, qsizetype related) {
    HubCardRules r;
    const bool ok = insight && insight->ok;
    r.regenerateBanner = preview && preview->ok && preview->canRegenerate;
    // A reading of a module never sat would be invented: it needs an attempt behind it.
    r.aiInsight = ok && !insight->insight.summary.trimmed().isEmpty() && insight->attemptsTotal > 0;
    r.weakSpots = weakSpots > 0;
    r.related = related > 0;
    r.topicAccuracy = insight && !insight->topicBreakdown.isEmpty();
    // One score is a point, not a trend.
    r.trajectory = insight && insight->scoreTrajectory.size() >= 2;
    // Any reply object, a refusal included: the filters do not depend on the AI reading.
    r.reattemptCta = insight.has_value();
    r.errorHint = !ok;
    return r;
}
