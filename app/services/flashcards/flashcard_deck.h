#pragma once
#include <QString>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// A deck of the student's flashcard library or of the smart decks.
struct APP_EXPORT FlashcardDeck {
    QString deckId;
    QString family;
    QString label;  // "label", else "topic"
    int total = 0;
    int dueToday = 0;
    int masteryPct = 0;
    QString icon;
    QString description;

    // Throws json_kit::ModelReadError when a count holds something that is not a number.
    static FlashcardDeck fromJson(const Json& json);
};
