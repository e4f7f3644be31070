#include "app/models/create_video_note_history_model.h"

using namespace json_kit;

CreateVideoNoteHistoryModel CreateVideoNoteHistoryModel::fromJson(const Json& j) {
    expectObject(j, "CreateVideoNoteHistoryModel");
    CreateVideoNoteHistoryModel m;
    m.sId = text(j, "_id");
    m.id = integer(j, "id");
    m.v = integer(j, "__v");
    m.contentId = text(j, "content_id");
    m.userId = text(j, "user_id");
    m.contentType = text(j, "content_type");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    return m;
}

Json CreateVideoNoteHistoryModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["id"] = write(id);
    o["__v"] = write(v);
    o["content_id"] = write(contentId);
    o["user_id"] = write(userId);
    o["content_type"] = write(contentType);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    return o;
}
