#include "app/models/notification_list_model.h"

NotificationListModel NotificationListModel::fromJson(const Json& json) {
    NotificationListModel m;
    m.sId = json_kit::text(json, "_id");
    m.notificationType = json_kit::text(json, "notification_type");
    m.notification = json_kit::text(json, "notification");
    m.createdAt = json_kit::text(json, "createdAt");
    m.updatedAt = json_kit::text(json, "updatedAt");
    m.title = json_kit::text(json, "title");
    return m;
}

Json NotificationListModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["notification_type"] = json_kit::write(notificationType);
    out["notification"] = json_kit::write(notification);
    out["createdAt"] = json_kit::write(createdAt);
    out["updatedAt"] = json_kit::write(updatedAt);
    out["title"] = json_kit::write(title);
    return out;
}
