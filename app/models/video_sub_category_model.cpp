/*
 * Carries one catalogue subject between JSON and its struct by way of a single constexpr table
 * that pairs member pointers with JSON keys. Reading and writing both hand that table to the
 * shared model_fields helpers, so neither direction spells a key of its own.
 */
#include "app/models/video_sub_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A member travels only if it has a row here; one added to the struct alone compiles but is
// neither read nor written. Key spelling mixes styles ("topic_name" beside "topicCount") and must
// stay exact. sId ("_id") and sid ("sid") are both text, so swapping their keys would still
// compile and cross the two ids.
constexpr auto kVideoSubCategoryModelFields = std::make_tuple(
    field(&VideoSubCategoryModel::sId, "_id"),
    field(&VideoSubCategoryModel::subcategoryId, "subcategory_id"),
    field(&VideoSubCategoryModel::subcategoryName, "subcategory_name"),
    field(&VideoSubCategoryModel::topicId, "topic_id"),
    field(&VideoSubCategoryModel::topicName, "topic_name"),
    field(&VideoSubCategoryModel::description, "description"),
    field(&VideoSubCategoryModel::categoryId, "category_id"),
    field(&VideoSubCategoryModel::createdAt, "created_at"),
    field(&VideoSubCategoryModel::updatedAt, "updated_at"),
    field(&VideoSubCategoryModel::video, "video"),
    field(&VideoSubCategoryModel::id, "id"),
    field(&VideoSubCategoryModel::position, "position"),
    field(&VideoSubCategoryModel::v, "__v"),
    field(&VideoSubCategoryModel::topicCount, "topicCount"),
    field(&VideoSubCategoryModel::videoCount, "videoCount"),
    field(&VideoSubCategoryModel::completVideoCount, "completVideoCount"),
    field(&VideoSubCategoryModel::sid, "sid"),
    field(&VideoSubCategoryModel::progressCount, "progressCount"),
    field(&VideoSubCategoryModel::completedVideoCount, "completedVideoCount"),
    field(&VideoSubCategoryModel::notStart, "notStart"),
    field(&VideoSubCategoryModel::bookmarkVideoCount, "bookmarkVideoCount"),
    field(&VideoSubCategoryModel::totalDurationSeconds, "total_duration_seconds"),
    field(&VideoSubCategoryModel::priorityLabel, "priority_label"),
    field(&VideoSubCategoryModel::priorityColor, "priority_color"));

VideoSubCategoryModel VideoSubCategoryModel::fromJson(const Json& json) {
    return model_fields::readFields<VideoSubCategoryModel>(json, kVideoSubCategoryModelFields);
}

// Shares the table with fromJson, so renaming a key there changes both directions together.
Json VideoSubCategoryModel::toJson() const { return model_fields::write(*this, kVideoSubCategoryModelFields); }
