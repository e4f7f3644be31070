#pragma once
#include "app/models/json_kit.h"

// Tuning of the mock and MCQ analysis screens by performance tier: `config` is the current tier's map.
class AdaptiveMockAnalysis {
public:
    static const Json& config();
    static int initialCardBatch();
};
