#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>

#include "app/services/platform/platform_http.h"

// One notification the platform sent to the student.
struct APP_EXPORT NotificationItem {
    QString id;
    QString title;
    QString body;
    QString type;
    QString category = QStringLiteral("info");
    QString deepLink;
    QString actionLabel;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> openedAt;  // none: never opened
    QString queueItemId;

    // Throws json_kit::ModelReadError when a text field holds anything but text or null.
    static NotificationItem fromJson(const Json& json);
};

// One page of the inbox and the student's unread count over the whole inbox.
struct APP_EXPORT NotificationInboxPage {
    QList<NotificationItem> items;
    int unreadCount = 0;
    // True when the page was read from the platform: an empty inbox is not a failure.
    bool loaded = false;

    static NotificationInboxPage fromJson(const Json& data);
    static NotificationInboxPage empty() { return {}; }
};

// The client of the platform's notification inbox: one page of notifications, mark all read,
// and the unread count for the bell.
class APP_EXPORT NotificationInboxService : public QObject {
    Q_OBJECT
public:
    explicit NotificationInboxService(PlatformHttp http, QObject* parent = nullptr);

    // GET "/user/notifications?limit=…&offset=0&category=…"; an unloaded empty page on any failure.
    QCoro::Task<NotificationInboxPage> fetch(int limit, QString category = QStringLiteral("all"));
    // The unread count from a one-item page (0 when it could not be read).
    QCoro::Task<int> refreshUnreadCount();
    // POST "/user/notification/mark-all-read"; the count becomes 0 once it was sent.
    QCoro::Task<void> markAllRead();
    int lastUnreadCount() const { return unread_; }
    // Sign-out: the count of the student who left goes back to 0.
    void forgetAccount() { publish(0); }

signals:
    // The unread count of every page read and of every successful mark-all-read (queued).
    void unreadCountChanged(int count);

private:
    void publish(int count);

    PlatformHttp http_;
    int unread_ = 0;
};
