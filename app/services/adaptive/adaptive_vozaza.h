#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the daily recall drill by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveVozaza {
public:
    static const Json& config();
    static int sessionSize();
    static int rapidFireTimerSeconds();
};
