/*
 * Reads the library's figures from a JSON object: a missing figure becomes 0, a decimal loses its
 * fraction and a value of another form throws, so no half-read set is returned.
 */
#include "app/services/flashcards/flashcard_stats.h"

#include "app/services/flashcards/flashcard_json.h"


FlashcardStats FlashcardStats::fromJson(const Json& json) {
    json_kit::expectObject(json, "FlashcardStats");
    FlashcardStats s;
    s.total = flashcard_json::wholeOr0(json, "total");
    s.mastered = flashcard_json::wholeOr0(json, "mastered");
    s.learning = flashcard_json::wholeOr0(json, "learning");
    s.newCount = flashcard_json::wholeOr0(json, "new_count");
    s.dueNow = flashcard_json::wholeOr0(json, "due_now");
    s.streakDays = flashcard_json::wholeOr0(json, "streak_days");
    s.masteryPct = flashcard_json::wholeOr0(json, "mastery_pct");
    return s;
}
