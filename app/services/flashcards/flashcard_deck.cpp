#include "app/services/flashcards/flashcard_deck.h"

#include "app/services/flashcards/flashcard_json.h"

using namespace flashcard_json;

FlashcardDeck FlashcardDeck::fromJson(const Json& json) {
    json_kit::expectObject(json, "FlashcardDeck");
    FlashcardDeck d;
    d.deckId = textOf(json, "deck_id");
    d.family = textOf(json, "family");
    d.label = json_kit::isAbsent(json, "label") ? textOf(json, "topic") : textOf(json, "label");
    d.total = wholeOr0(json, "total");
    d.dueToday = wholeOr0(json, "due_today");
    d.masteryPct = wholeOr0(json, "mastery_pct");
    d.icon = textOf(json, "icon");
    d.description = textOf(json, "description");
    return d;
}
