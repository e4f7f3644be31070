#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// The kinds of notification the student can switch off; `alwaysShow` has no switch.
enum class NotificationCategory { dailyReview, streakRisk, liveClass, newContent, doubtReply, billing, shipment, alwaysShow };

// One switchable category: its preference key and its key in the server sync body.
struct APP_EXPORT NotificationSwitch {
    NotificationCategory category;
    const char* preferenceKey;
    const char* syncKey;
};

namespace notification_category {
// The seven switches, in the order of the sync body.
APP_EXPORT const QList<NotificationSwitch>& switches();
// "NotificationCategory.dailyReview" …
APP_EXPORT QString name(NotificationCategory category);
// The category of a push message's data ("category", any case); `alwaysShow` when unknown.
APP_EXPORT NotificationCategory fromData(const Json& data);
}  // namespace notification_category
