/*
 * Maps a completed lecture's history record to and from JSON, with one table of members and keys
 * driving both methods.
 */
#include "app/models/create_video_history_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The time keys here are "createdAt" and "updatedAt", not the "created_at" form used by other
// models, so entries cannot be copied between tables unchecked.
constexpr auto kCreateVideoHistoryModelFields = std::make_tuple(
    field(&CreateVideoHistoryModel::sId, "_id"),
    field(&CreateVideoHistoryModel::contentId, "content_id"),
    field(&CreateVideoHistoryModel::userId, "user_id"),
    field(&CreateVideoHistoryModel::createdAt, "createdAt"),
    field(&CreateVideoHistoryModel::updatedAt, "updatedAt"),
    field(&CreateVideoHistoryModel::id, "id"),
    field(&CreateVideoHistoryModel::v, "__v"));

CreateVideoHistoryModel CreateVideoHistoryModel::fromJson(const Json& json) {
    return model_fields::readFields<CreateVideoHistoryModel>(json, kCreateVideoHistoryModelFields);
}

Json CreateVideoHistoryModel::toJson() const { return model_fields::write(*this, kCreateVideoHistoryModelFields); }
