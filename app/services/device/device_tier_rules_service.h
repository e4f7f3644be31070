#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/services/device/device_tier_rules.h"

// Holds the current tier rule set: built-in, then the cached copy ("device_tier_rules_v1") at
// start, then whatever the backend publishes with a different version. Never fails: errors are
// logged with "[DeviceTierRules] " and the current set stays.
class APP_EXPORT DeviceTierRulesService {
public:
    static constexpr const char* kCacheKey = "device_tier_rules_v1";
    static constexpr qint64 kFetchTimeoutMs = 6'000;

    static DeviceTierRulesService& instance();

    const DeviceTierRules& rules() const { return rules_; }
    QCoro::Task<void> hydrateFromCache();
    QCoro::Task<void> refreshFromBackend();

    void resetForTesting() { rules_ = DeviceTierRules::defaults(); }

private:
    DeviceTierRulesService() = default;
    DeviceTierRules rules_ = DeviceTierRules::defaults();
};
