/*
 * Maps a lecture category and its progress counts to and from JSON. A single table pairs every
 * member with its key and is handed to both the reader and the writer, so a new member needs an
 * entry there and nothing else in these functions.
 */
#include "app/models/video_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// Keys mix two styles, such as "category_id" and "progressCount", and must stay exactly as
// spelled. Member names do not always follow the key: topicName belongs to "topic_name", whereas
// topic_id has the same name as its key.
constexpr auto kVideoCategoryModelFields = std::make_tuple(
    field(&VideoCategoryModel::sId, "_id"),
    field(&VideoCategoryModel::categoryId, "category_id"),
    field(&VideoCategoryModel::categoryName, "category_name"),
    field(&VideoCategoryModel::createdAt, "created_at"),
    field(&VideoCategoryModel::updatedAt, "updated_at"),
    field(&VideoCategoryModel::subcategory, "subcategory"),
    field(&VideoCategoryModel::video, "video"),
    field(&VideoCategoryModel::sid, "sid"),
    field(&VideoCategoryModel::description, "description"),
    field(&VideoCategoryModel::subcategoryId, "subcategory_id"),
    field(&VideoCategoryModel::subcategory_name, "subcategory_name"),
    field(&VideoCategoryModel::topic_id, "topic_id"),
    field(&VideoCategoryModel::topicName, "topic_name"),
    field(&VideoCategoryModel::progressCount, "progressCount"),
    field(&VideoCategoryModel::completedVideoCount, "completedVideoCount"),
    field(&VideoCategoryModel::notStart, "notStart"),
    field(&VideoCategoryModel::bookmarkVideoCount, "bookmarkVideoCount"),
    field(&VideoCategoryModel::totalDurationSeconds, "total_duration_seconds"),
    field(&VideoCategoryModel::priorityLabel, "priority_label"),
    field(&VideoCategoryModel::priorityColor, "priority_color"));

VideoCategoryModel VideoCategoryModel::fromJson(const Json& json) {
    return model_fields::readFields<VideoCategoryModel>(json, kVideoCategoryModelFields);
}

Json VideoCategoryModel::toJson() const { return model_fields::write(*this, kVideoCategoryModelFields); }
