/*
 * Reads one flashcard from a JSON object, keeping the struct's own defaults where a type or status
 * is missing. Texts are taken leniently from any value, whereas numbers and the header list must
 * have the right form or the whole card fails.
 */
#include "app/services/flashcards/flashcard.h"

#include "app/services/flashcards/flashcard_json.h"


Flashcard Flashcard::fromJson(const Json& json) {
    json_kit::expectObject(json, "Flashcard");
    Flashcard c;
    c.cardId = flashcard_json::textOf(json, "card_id");
    c.cardType = flashcard_json::textOr(json, "card_type", c.cardType);
    c.family = flashcard_json::textOf(json, "family");
    c.deckId = flashcard_json::textOf(json, "deck_id");
    c.deckLabel = flashcard_json::textOf(json, "deck_label");
    c.topic = flashcard_json::textOf(json, "topic");
    c.front = flashcard_json::textOf(json, "front");
    c.back = flashcard_json::textOf(json, "back");
    const Json& headers = json_kit::valueAt(json, "headers");
    if (!headers.is_null()) {
        // Null leaves the header list empty; another kind than an array throws, since a table card
        // could not be laid out from it.
        if (!headers.is_array()) throw json_kit::ModelReadError("headers", "array", json_kit::kindName(headers));
        for (const Json& h : headers) c.headers << json_kit::textForm(h);
    }
    if (!json_kit::isAbsent(json, "rows")) c.rows = json_kit::valueAt(json, "rows");
    c.imageUrl = flashcard_json::textOf(json, "image_url");
    if (!json_kit::isAbsent(json, "labels")) c.labels = json_kit::valueAt(json, "labels");
    c.mcqDisplayId = flashcard_json::textOf(json, "mcq_display_id");
    c.pageNumber = flashcard_json::whole(json, "page_number");
    // A decimal is cut, so 75.9 becomes second 75.
    c.timestamp = flashcard_json::whole(json, "timestamp");
    const Json& progress = json_kit::valueAt(json, "progress");
    // Unlike the headers, a progress value that is not an object is passed over and the card stays
    // "new".
    if (progress.is_object()) c.status = flashcard_json::textOr(progress, "status", c.status);
    return c;
}
