/*
 * Maps one notification between JSON and its optional members. A single table pairs each member
 * with its key, and both the reader and the writer run over it, so adding a key means adding the
 * member and one row here.
 */
#include "app/models/notification_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kNotificationListModelFields = std::make_tuple(
    field(&NotificationListModel::sId, "_id"),
    field(&NotificationListModel::notificationType, "notification_type"),
    field(&NotificationListModel::notification, "notification"),
    field(&NotificationListModel::createdAt, "createdAt"),
    field(&NotificationListModel::updatedAt, "updatedAt"),
    field(&NotificationListModel::title, "title"));

NotificationListModel NotificationListModel::fromJson(const Json& json) {
    return model_fields::readFields<NotificationListModel>(json, kNotificationListModelFields);
}

Json NotificationListModel::toJson() const { return model_fields::write(*this, kNotificationListModelFields); }
