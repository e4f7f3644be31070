#include "app/models/video_topic_detail_model.h"

VideoTopicDetailModel VideoTopicDetailModel::fromJson(const Json& json) {
    VideoTopicDetailModel m;
    m.topicName = json_kit::text(json, "topic_name");
    m.sId = json_kit::text(json, "_id");
    m.id = json_kit::integer(json, "id");
    m.v = json_kit::integer(json, "__v");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.title = json_kit::text(json, "title");
    m.topicId = json_kit::text(json, "topic_id");
    m.description = json_kit::text(json, "description");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.sid = json_kit::text(json, "sid");
    m.contentId = json_kit::text(json, "content_id");
    m.contentType = json_kit::text(json, "content_type");
    m.videoUrl = json_kit::text(json, "video_url");
    m.contentUrl = json_kit::text(json, "content_url");
    m.isCompleted = json_kit::boolean(json, "isCompleted");
    m.isfeatured = json_kit::boolean(json, "isfeatured");
    m.Pdfcontents = json_kit::text(json, "Pdfcontents");
    m.duration = json_kit::integer(json, "duration");
    m.thumbnail = json_kit::text(json, "thumbnail");
    m.isBookmark = json_kit::boolean(json, "isBookmark");
    return m;
}

Json VideoTopicDetailModel::toJson() const {
    Json out = Json::object();
    out["topic_name"] = json_kit::write(topicName);
    out["_id"] = json_kit::write(sId);
    out["id"] = json_kit::write(id);
    out["__v"] = json_kit::write(v);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["title"] = json_kit::write(title);
    out["topic_id"] = json_kit::write(topicId);
    out["description"] = json_kit::write(description);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["sid"] = json_kit::write(sid);
    out["content_id"] = json_kit::write(contentId);
    out["content_type"] = json_kit::write(contentType);
    out["video_url"] = json_kit::write(videoUrl);
    out["content_url"] = json_kit::write(contentUrl);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["isfeatured"] = json_kit::write(isfeatured);
    out["Pdfcontents"] = json_kit::write(Pdfcontents);
    out["duration"] = json_kit::write(duration);
    out["thumbnail"] = json_kit::write(thumbnail);
    out["isBookmark"] = json_kit::write(isBookmark);
    return out;
}
