/*
 * Reads and writes a chapter of the notes library key by key, and gives access to two entries of
 * its thumbnail record. The thumbnail is kept as raw JSON when reading, looked into only when an
 * accessor is called, and not written.
 */
#include "app/models/notes_topic_category_model.h"

#include "app/models/json_kit_ext.h"

// Uses the strict readers for all keys but the last, so a text in "position" fails the read. Each
// key is repeated in toJson, and a change to one must be made in the other.
NotesTopicCategoryModel NotesTopicCategoryModel::fromJson(const Json& json) {
    NotesTopicCategoryModel m;
    m.sId = json_kit::text(json, "_id");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.categoryId = json_kit::text(json, "category_id");
    m.position = json_kit::integer(json, "position");
    m.id = json_kit::integer(json, "id");
    m.v = json_kit::integer(json, "__v");
    m.topicCount = json_kit::integer(json, "topicCount");
    m.Notes = json_kit::integer(json, "Notes");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.description = json_kit::text(json, "description");
    m.sid = json_kit::text(json, "sid");
    m.pdfCount = json_kit::integer(json, "pdfCount");
    m.completPdfCount = json_kit::integer(json, "completPdfCount");
    m.progressCount = json_kit::integer(json, "progressCount");
    m.notStart = json_kit::integer(json, "notStart");
    m.bookmarkPdfCount = json_kit::integer(json, "bookmarkPdfCount");
    m.priorityLabel = json_kit::text(json, "priority_label");
    m.priorityColor = json_kit::text(json, "priority_color");
    // Read leniently, so a thumbnail that is no object costs only the picture data and not the
    // whole chapter.
    m.thumbnail = json_kit::lenientMap(json, "thumbnail");
    return m;
}

// After a write and a read the thumbnail is gone, and both accessors below return null even if the
// first record had values.
Json NotesTopicCategoryModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["subcategory_name"] = json_kit::write(subcategoryName);
    out["category_id"] = json_kit::write(categoryId);
    out["position"] = json_kit::write(position);
    out["id"] = json_kit::write(id);
    out["__v"] = json_kit::write(v);
    out["topicCount"] = json_kit::write(topicCount);
    out["Notes"] = json_kit::write(Notes);
    out["topic_id"] = json_kit::write(topicId);
    out["topic_name"] = json_kit::write(topicName);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["description"] = json_kit::write(description);
    out["sid"] = json_kit::write(sid);
    out["pdfCount"] = json_kit::write(pdfCount);
    out["completPdfCount"] = json_kit::write(completPdfCount);
    out["progressCount"] = json_kit::write(progressCount);
    out["notStart"] = json_kit::write(notStart);
    out["bookmarkPdfCount"] = json_kit::write(bookmarkPdfCount);
    out["priority_label"] = json_kit::write(priorityLabel);
    out["priority_color"] = json_kit::write(priorityColor);
    return out;
}

// The entry is checked here and not in fromJson, so a number under "dominant_color" passes the
// read and fails on this call. Callers need to expect that failure as well as a null result.
std::optional<QString> NotesTopicCategoryModel::aiDominantColor() const {
    return json_kit::optionalTextEntry(thumbnail, "dominant_color");
}

std::optional<QString> NotesTopicCategoryModel::aiThumbnailLandscape() const {
    return json_kit::optionalTextEntry(thumbnail, "landscape_small_url");
}
