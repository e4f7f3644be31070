#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"
#include "app/services/device/device_performance.h"

// One feature's tuning values: a constant map for each performance tier. The tier is read at
// every call, so a tier override shows at the next read.
struct APP_EXPORT AdaptiveTable {
    Json low;
    Json medium;
    Json high;

    const Json& current() const { return pickByTier(DevicePerformance::tier(), low, medium, high); }
    // The integer under `key` of the current tier's map (0 when it is not an integer).
    int currentInt(const char* key) const;
};
