#include "app/models/video_sub_category_model.h"

VideoSubCategoryModel VideoSubCategoryModel::fromJson(const Json& json) {
    VideoSubCategoryModel m;
    m.sId = json_kit::text(json, "_id");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.description = json_kit::text(json, "description");
    m.categoryId = json_kit::text(json, "category_id");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.video = json_kit::integer(json, "video");
    m.id = json_kit::integer(json, "id");
    m.position = json_kit::integer(json, "position");
    m.v = json_kit::integer(json, "__v");
    m.topicCount = json_kit::integer(json, "topicCount");
    m.videoCount = json_kit::integer(json, "videoCount");
    m.completVideoCount = json_kit::integer(json, "completVideoCount");
    m.sid = json_kit::text(json, "sid");
    m.progressCount = json_kit::integer(json, "progressCount");
    m.completedVideoCount = json_kit::integer(json, "completedVideoCount");
    m.notStart = json_kit::integer(json, "notStart");
    m.bookmarkVideoCount = json_kit::integer(json, "bookmarkVideoCount");
    m.totalDurationSeconds = json_kit::integer(json, "total_duration_seconds");
    m.priorityLabel = json_kit::text(json, "priority_label");
    m.priorityColor = json_kit::text(json, "priority_color");
    return m;
}

Json VideoSubCategoryModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["subcategory_name"] = json_kit::write(subcategoryName);
    out["topic_id"] = json_kit::write(topicId);
    out["topic_name"] = json_kit::write(topicName);
    out["description"] = json_kit::write(description);
    out["category_id"] = json_kit::write(categoryId);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["video"] = json_kit::write(video);
    out["id"] = json_kit::write(id);
    out["position"] = json_kit::write(position);
    out["__v"] = json_kit::write(v);
    out["topicCount"] = json_kit::write(topicCount);
    out["videoCount"] = json_kit::write(videoCount);
    out["completVideoCount"] = json_kit::write(completVideoCount);
    out["sid"] = json_kit::write(sid);
    out["progressCount"] = json_kit::write(progressCount);
    out["completedVideoCount"] = json_kit::write(completedVideoCount);
    out["notStart"] = json_kit::write(notStart);
    out["bookmarkVideoCount"] = json_kit::write(bookmarkVideoCount);
    out["total_duration_seconds"] = json_kit::write(totalDurationSeconds);
    out["priority_label"] = json_kit::write(priorityLabel);
    out["priority_color"] = json_kit::write(priorityColor);
    return out;
}
