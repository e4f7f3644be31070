#include "app/services/recents/recent_entry_place.h"

#include "app/services/recents/recent_entry_json.h"

using namespace recent_entry_json;

void RecentEntryPlace::readPlace(const Json& object) {
    topicId = optText(object, "topicId");
    topicName = optText(object, "topicName");
    subcategoryId = optText(object, "subcategoryId");
    subcategoryName = optText(object, "subcategoryName");
    categoryId = optText(object, "categoryId");
    categoryName = optText(object, "categoryName");
}

void RecentEntryPlace::writePlace(Json& object) const {
    object["topicId"] = write(topicId);
    object["topicName"] = write(topicName);
    object["subcategoryId"] = write(subcategoryId);
    object["subcategoryName"] = write(subcategoryName);
    object["categoryId"] = write(categoryId);
    object["categoryName"] = write(categoryName);
}
