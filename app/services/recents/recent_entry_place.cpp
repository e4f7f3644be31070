/*
 * Carries the ids and names that place a recent entry in the topic tree to and from JSON, using
 * the strict field helpers.
 */
#include "app/services/recents/recent_entry_place.h"

#include "app/services/recents/recent_entry_json.h"

// Qualified: json_kit has readers and writers of the same names.
namespace entry_json = recent_entry_json;

// A value of the wrong type throws midway, leaving the earlier fields already replaced.
void RecentEntryPlace::readPlace(const Json& object) {
    topicId = entry_json::optText(object, "topicId");
    topicName = entry_json::optText(object, "topicName");
    subcategoryId = entry_json::optText(object, "subcategoryId");
    subcategoryName = entry_json::optText(object, "subcategoryName");
    categoryId = entry_json::optText(object, "categoryId");
    categoryName = entry_json::optText(object, "categoryName");
}

// Absent fields are written as null, and other keys of the object stay untouched. The key names
// must match those in readPlace(), or a stored place comes back empty.
void RecentEntryPlace::writePlace(Json& object) const {
    object["topicId"] = entry_json::write(topicId);
    object["topicName"] = entry_json::write(topicName);
    object["subcategoryId"] = entry_json::write(subcategoryId);
    object["subcategoryName"] = entry_json::write(subcategoryName);
    object["categoryId"] = entry_json::write(categoryId);
    object["categoryName"] = entry_json::write(categoryName);
}
