#pragma once
#include <optional>

#include "app/services/custom_modules/module_hub_models.h"

// Which of the hub's cards below the practice block show, from what the loads brought in. A
// card that has nothing true to say is left out rather than drawn empty.
struct HubCardRules {
    bool regenerateBanner = false;
    bool aiInsight = false;
    bool weakSpots = false;
    bool related = false;
    bool topicAccuracy = false;
    bool trajectory = false;
    bool reattemptCta = false;
    bool errorHint = false;

    static HubCardRules from(const std::optional<CustomModuleInsightResponse>& insight, const std::optional<RegeneratePreview>& preview,
                             qsizetype weakSpots, qsizetype related);
};
