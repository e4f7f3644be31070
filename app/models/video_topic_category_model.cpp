/*
 * Converts a catalogue chapter to and from JSON with one compile-time table of member and key
 * pairs. fromJson fills a new model from the table and toJson walks the same table over an
 * existing one, which keeps the two directions in step.
 */
#include "app/models/video_topic_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The key set is close to the subject model's but not equal: there is no "total_duration_seconds"
// row here, so that value is not carried for a chapter. The member type comes with the pointer, so
// "id" is handled as an integer while "_id", "sid" and "topic_id" are text.
constexpr auto kVideoTopicCategoryModelFields = std::make_tuple(
    field(&VideoTopicCategoryModel::sId, "_id"),
    field(&VideoTopicCategoryModel::subcategoryId, "subcategory_id"),
    field(&VideoTopicCategoryModel::subcategoryName, "subcategory_name"),
    field(&VideoTopicCategoryModel::categoryId, "category_id"),
    field(&VideoTopicCategoryModel::position, "position"),
    field(&VideoTopicCategoryModel::id, "id"),
    field(&VideoTopicCategoryModel::v, "__v"),
    field(&VideoTopicCategoryModel::topicCount, "topicCount"),
    field(&VideoTopicCategoryModel::topic_id, "topic_id"),
    field(&VideoTopicCategoryModel::topicName, "topic_name"),
    field(&VideoTopicCategoryModel::createdAt, "created_at"),
    field(&VideoTopicCategoryModel::updatedAt, "updated_at"),
    field(&VideoTopicCategoryModel::description, "description"),
    field(&VideoTopicCategoryModel::sid, "sid"),
    field(&VideoTopicCategoryModel::video, "video"),
    field(&VideoTopicCategoryModel::videoCount, "videoCount"),
    field(&VideoTopicCategoryModel::completVideoCount, "completVideoCount"),
    field(&VideoTopicCategoryModel::progressCount, "progressCount"),
    field(&VideoTopicCategoryModel::completedVideoCount, "completedVideoCount"),
    field(&VideoTopicCategoryModel::notStart, "notStart"),
    field(&VideoTopicCategoryModel::bookmarkVideoCount, "bookmarkVideoCount"),
    field(&VideoTopicCategoryModel::priorityLabel, "priority_label"),
    field(&VideoTopicCategoryModel::priorityColor, "priority_color"));

VideoTopicCategoryModel VideoTopicCategoryModel::fromJson(const Json& json) {
    return model_fields::readFields<VideoTopicCategoryModel>(json, kVideoTopicCategoryModelFields);
}

// Const and built from the table alone, so a member without a row there is left out of the result.
Json VideoTopicCategoryModel::toJson() const { return model_fields::write(*this, kVideoTopicCategoryModelFields); }
