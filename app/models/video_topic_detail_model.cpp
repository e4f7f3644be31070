/*
 * Moves a single lecture's detail record between JSON and its struct through one table of members
 * and keys, used unchanged for both reading and writing.
 */
#include "app/models/video_topic_detail_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The keys differ from those of VideoTopicModel, the list's form of a lecture: the name comes from
// "topic_name" rather than "topic", and there are no rows for "videoFiles", "downloadVideo" or
// "hlsLink". Code that needs those has to take them from the list model. "isfeatured" and
// "Pdfcontents" break the usual casing and must be kept letter for letter.
constexpr auto kVideoTopicDetailModelFields = std::make_tuple(
    field(&VideoTopicDetailModel::topicName, "topic_name"),
    field(&VideoTopicDetailModel::sId, "_id"),
    field(&VideoTopicDetailModel::id, "id"),
    field(&VideoTopicDetailModel::v, "__v"),
    field(&VideoTopicDetailModel::subcategoryId, "subcategory_id"),
    field(&VideoTopicDetailModel::title, "title"),
    field(&VideoTopicDetailModel::topicId, "topic_id"),
    field(&VideoTopicDetailModel::description, "description"),
    field(&VideoTopicDetailModel::createdAt, "created_at"),
    field(&VideoTopicDetailModel::updatedAt, "updated_at"),
    field(&VideoTopicDetailModel::sid, "sid"),
    field(&VideoTopicDetailModel::contentId, "content_id"),
    field(&VideoTopicDetailModel::contentType, "content_type"),
    field(&VideoTopicDetailModel::videoUrl, "video_url"),
    field(&VideoTopicDetailModel::contentUrl, "content_url"),
    field(&VideoTopicDetailModel::isCompleted, "isCompleted"),
    field(&VideoTopicDetailModel::isfeatured, "isfeatured"),
    field(&VideoTopicDetailModel::Pdfcontents, "Pdfcontents"),
    field(&VideoTopicDetailModel::duration, "duration"),
    field(&VideoTopicDetailModel::thumbnail, "thumbnail"),
    field(&VideoTopicDetailModel::isBookmark, "isBookmark"));

VideoTopicDetailModel VideoTopicDetailModel::fromJson(const Json& json) {
    return model_fields::readFields<VideoTopicDetailModel>(json, kVideoTopicDetailModelFields);
}

// Writes through the same rows that fromJson reads, so a lecture's keys are the same in both
// directions.
Json VideoTopicDetailModel::toJson() const { return model_fields::write(*this, kVideoTopicDetailModelFields); }
