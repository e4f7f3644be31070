#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the timed mock exam screens by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveMockExam {
public:
    static const Json& config();
    static int questionMapColumns();
};
