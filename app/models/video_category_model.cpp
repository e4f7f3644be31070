#include "app/models/video_category_model.h"

VideoCategoryModel VideoCategoryModel::fromJson(const Json& json) {
    VideoCategoryModel m;
    m.sId = json_kit::text(json, "_id");
    m.categoryId = json_kit::text(json, "category_id");
    m.categoryName = json_kit::text(json, "category_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.subcategory = json_kit::integer(json, "subcategory");
    m.video = json_kit::integer(json, "video");
    m.sid = json_kit::text(json, "sid");
    m.description = json_kit::text(json, "description");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategory_name = json_kit::text(json, "subcategory_name");
    m.topic_id = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.progressCount = json_kit::integer(json, "progressCount");
    m.completedVideoCount = json_kit::integer(json, "completedVideoCount");
    m.notStart = json_kit::integer(json, "notStart");
    m.bookmarkVideoCount = json_kit::integer(json, "bookmarkVideoCount");
    m.totalDurationSeconds = json_kit::integer(json, "total_duration_seconds");
    m.priorityLabel = json_kit::text(json, "priority_label");
    m.priorityColor = json_kit::text(json, "priority_color");
    return m;
}

Json VideoCategoryModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["category_id"] = json_kit::write(categoryId);
    out["category_name"] = json_kit::write(categoryName);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["subcategory"] = json_kit::write(subcategory);
    out["video"] = json_kit::write(video);
    out["sid"] = json_kit::write(sid);
    out["description"] = json_kit::write(description);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["subcategory_name"] = json_kit::write(subcategory_name);
    out["topic_id"] = json_kit::write(topic_id);
    out["topic_name"] = json_kit::write(topicName);
    out["progressCount"] = json_kit::write(progressCount);
    out["completedVideoCount"] = json_kit::write(completedVideoCount);
    out["notStart"] = json_kit::write(notStart);
    out["bookmarkVideoCount"] = json_kit::write(bookmarkVideoCount);
    out["total_duration_seconds"] = json_kit::write(totalDurationSeconds);
    out["priority_label"] = json_kit::write(priorityLabel);
    out["priority_color"] = json_kit::write(priorityColor);
    return out;
}
