#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Tuning of the recall-card decks by performance tier: `config` is the current tier's map.
class APP_EXPORT AdaptiveFlashcards {
public:
    static const Json& config();
    static int deckLoadSize();
};
