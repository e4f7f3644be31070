/*
 * Reads a flashcard deck from a JSON object, with missing counts as 0 and missing texts as empty.
 */
#include "app/services/flashcards/flashcard_deck.h"

#include "app/services/flashcards/flashcard_json.h"


FlashcardDeck FlashcardDeck::fromJson(const Json& json) {
    json_kit::expectObject(json, "FlashcardDeck");
    FlashcardDeck d;
    d.deckId = flashcard_json::textOf(json, "deck_id");
    d.family = flashcard_json::textOf(json, "family");
    // The topic is used when "label" is absent; with both present, the label wins.
    d.label = json_kit::isAbsent(json, "label") ? flashcard_json::textOf(json, "topic") : flashcard_json::textOf(json, "label");
    d.total = flashcard_json::wholeOr0(json, "total");
    d.dueToday = flashcard_json::wholeOr0(json, "due_today");
    // A share of 66.7 is kept as 66.
    d.masteryPct = flashcard_json::wholeOr0(json, "mastery_pct");
    d.icon = flashcard_json::textOf(json, "icon");
    d.description = flashcard_json::textOf(json, "description");
    return d;
}
