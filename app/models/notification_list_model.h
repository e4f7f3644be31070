/*
 * Holds a notification as optional texts, filled by fromJson and written by toJson. Both
 * timestamps stay as the text received, with no date parsing.
 */
#pragma once
#include "app/core/app_export.h"
// One in-app notification.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT NotificationListModel {
    std::optional<QString> sId;
    std::optional<QString> notificationType;
    std::optional<QString> notification;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> title;

    static NotificationListModel fromJson(const Json& json);
    Json toJson() const;
};
