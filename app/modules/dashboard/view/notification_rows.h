#pragma once
#include "app/core/app_export.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/notification_list_model.h"

// What one row of the notification list shows, and the order of the rows.
struct APP_EXPORT NotificationRow {
    QString text;
    // "Today at 09:05 AM" or "14/12/2026 11:40 PM"; empty when the time is missing or unreadable.
    QString timeLine;
    std::optional<QDateTime> createdAt;

    static NotificationRow from(const NotificationListModel& model, const QDate& today);
    // The rows newest first; rows without a readable time go last, in the server's order.
    static QList<NotificationRow> listFrom(const QList<NotificationListModel>& models, const QDate& today);

    // The time as written by the server: a time with "Z" or an offset is shown on the UTC
    // clock, one without on the clock it was written in (no conversion to local time).
    static std::optional<QDateTime> parseTime(const QString& iso);
    static QString formatTimeLine(const QDateTime& time, const QDate& today);
};

// Which body the notification screen shows, chosen in this order: placeholders while the home
// store loads anything, the "all caught up" state for an empty list, the offline page when the
// connection is gone (stale rows are not shown offline), else the list.
enum class NotificationsBody { placeholder, empty, offline, list };
APP_EXPORT NotificationsBody notificationsBody(bool isLoading, bool listEmpty, bool isConnected);
