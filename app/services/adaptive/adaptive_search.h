#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the global search by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveSearch {
public:
    static const Json& config();
    static int debounceMs();
    static int resultsPerType();
};
