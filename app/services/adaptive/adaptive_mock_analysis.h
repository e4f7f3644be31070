#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the mock and MCQ analysis screens by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveMockAnalysis {
public:
    static const Json& config();
    static int initialCardBatch();
};
