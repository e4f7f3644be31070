#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The overall figures of the student's flashcard library; all 0 when the library has none.
struct APP_EXPORT FlashcardStats {
    int total = 0;
    int mastered = 0;
    int learning = 0;
    int newCount = 0;
    int dueNow = 0;
    int streakDays = 0;
    int masteryPct = 0;

    // Throws json_kit::ModelReadError when a figure holds something that is not a number.
    static FlashcardStats fromJson(const Json& json);
    bool operator==(const FlashcardStats&) const = default;
};
