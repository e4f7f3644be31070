#include "app/models/create_video_history_model.h"

CreateVideoHistoryModel CreateVideoHistoryModel::fromJson(const Json& json) {
    CreateVideoHistoryModel m;
    m.sId = json_kit::text(json, "_id");
    m.contentId = json_kit::text(json, "content_id");
    m.userId = json_kit::text(json, "user_id");
    m.createdAt = json_kit::text(json, "createdAt");
    m.updatedAt = json_kit::text(json, "updatedAt");
    m.id = json_kit::integer(json, "id");
    m.v = json_kit::integer(json, "__v");
    return m;
}

Json CreateVideoHistoryModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["content_id"] = json_kit::write(contentId);
    out["user_id"] = json_kit::write(userId);
    out["createdAt"] = json_kit::write(createdAt);
    out["updatedAt"] = json_kit::write(updatedAt);
    out["id"] = json_kit::write(id);
    out["__v"] = json_kit::write(v);
    return out;
}
