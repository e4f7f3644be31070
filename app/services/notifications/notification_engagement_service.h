#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QSet>

#include "app/services/platform/platform_http.h"

// Tells the platform that a notification was shown ("opened") or tapped ("clicked"), at most
// once per notification and run: an id is marked before its report is sent, so a failed or
// skipped report is not repeated.
class APP_EXPORT NotificationEngagementService : public QObject {
    Q_OBJECT
public:
    explicit NotificationEngagementService(PlatformHttp http, QObject* parent = nullptr);

    // POST "/user/notification/track-open" {"queue_item_id"}.
    QCoro::Task<void> trackOpen(QString queueItemId);
    // POST "/user/notification/track-click" with the queue item id, or with the inbox item's
    // log id when the notification came from the inbox.
    QCoro::Task<void> trackClick(QString queueItemId);
    QCoro::Task<void> trackInboxClick(QString notificationLogId);

private:
    QCoro::Task<void> post(QString path, Json body);

    PlatformHttp http_;
    QSet<QString> opened_;
    QSet<QString> clicked_;
};
