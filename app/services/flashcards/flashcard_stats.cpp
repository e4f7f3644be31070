#include "app/services/flashcards/flashcard_stats.h"

#include "app/services/flashcards/flashcard_json.h"

using namespace flashcard_json;

FlashcardStats FlashcardStats::fromJson(const Json& json) {
    json_kit::expectObject(json, "FlashcardStats");
    FlashcardStats s;
    s.total = wholeOr0(json, "total");
    s.mastered = wholeOr0(json, "mastered");
    s.learning = wholeOr0(json, "learning");
    s.newCount = wholeOr0(json, "new_count");
    s.dueNow = wholeOr0(json, "due_now");
    s.streakDays = wholeOr0(json, "streak_days");
    s.masteryPct = wholeOr0(json, "mastery_pct");
    return s;
}
