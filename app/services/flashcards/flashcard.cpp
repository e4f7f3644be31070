#include "app/services/flashcards/flashcard.h"

#include "app/services/flashcards/flashcard_json.h"

using namespace flashcard_json;

Flashcard Flashcard::fromJson(const Json& json) {
    json_kit::expectObject(json, "Flashcard");
    Flashcard c;
    c.cardId = textOf(json, "card_id");
    c.cardType = textOr(json, "card_type", c.cardType);
    c.family = textOf(json, "family");
    c.deckId = textOf(json, "deck_id");
    c.deckLabel = textOf(json, "deck_label");
    c.topic = textOf(json, "topic");
    c.front = textOf(json, "front");
    c.back = textOf(json, "back");
    const Json& headers = json_kit::valueAt(json, "headers");
    if (!headers.is_null()) {
        if (!headers.is_array()) throw json_kit::ModelReadError("headers", "array", json_kit::kindName(headers));
        for (const Json& h : headers) c.headers << json_kit::textForm(h);
    }
    if (!json_kit::isAbsent(json, "rows")) c.rows = json_kit::valueAt(json, "rows");
    c.imageUrl = textOf(json, "image_url");
    if (!json_kit::isAbsent(json, "labels")) c.labels = json_kit::valueAt(json, "labels");
    c.mcqDisplayId = textOf(json, "mcq_display_id");
    c.pageNumber = whole(json, "page_number");
    c.timestamp = whole(json, "timestamp");
    const Json& progress = json_kit::valueAt(json, "progress");
    if (progress.is_object()) c.status = textOr(progress, "status", c.status);
    return c;
}
