/*
 * Each tracker ignores an empty or already marked id, marks a new one, and passes a one-field JSON
 * body to the shared post. That step needs a token and turns an exception into a debug line, so
 * reporting doesn't disturb the caller. Opens and clicks are remembered in separate sets, so one
 * notification can report both.
 */
#include "app/services/notifications/notification_engagement_service.h"

#include "app/services/notifications/notifications_log.h"

NotificationEngagementService::NotificationEngagementService(PlatformHttp http, QObject* parent)
    : QObject(parent), http_(std::move(http)) {}

QCoro::Task<void> NotificationEngagementService::trackOpen(QString queueItemId) {
    if (queueItemId.isEmpty() || opened_.contains(queueItemId)) co_return;
    // Marked before the first suspension: a second call with the same id returns above even while
    // the request is still in flight.
    opened_.insert(queueItemId);
    auto task = post(QStringLiteral("/user/notification/track-open"), Json{{"queue_item_id", queueItemId.toStdString()}});
    co_await std::move(task);
}

QCoro::Task<void> NotificationEngagementService::trackClick(QString queueItemId) {
    if (queueItemId.isEmpty() || clicked_.contains(queueItemId)) co_return;
    clicked_.insert(queueItemId);
    auto task = post(QStringLiteral("/user/notification/track-click"), Json{{"queue_item_id", queueItemId.toStdString()}});
    co_await std::move(task);
}

QCoro::Task<void> NotificationEngagementService::trackInboxClick(QString notificationLogId) {
    if (notificationLogId.isEmpty() || clicked_.contains(notificationLogId)) co_return;
    // Inbox log ids go into the same set as queue ids; only the body's field name differs.
    clicked_.insert(notificationLogId);
    auto task = post(QStringLiteral("/user/notification/track-click"),
                     Json{{"notification_log_id", notificationLogId.toStdString()}});
    co_await std::move(task);
}

QCoro::Task<void> NotificationEngagementService::post(QString path, Json body) {
    if (http_.token().isEmpty()) co_return;
    try {
        // The reply isn't inspected, so only an exception is logged as a failure.
        auto send = http_.send(PlatformRequest::post(path, PlatformHttp::encode(body)));
        co_await std::move(send);
    } catch (const std::exception& e) {
        qCDebug(lcNotifications).noquote() << "NotificationEngagementService POST " + path + " failed: " + QString::fromUtf8(e.what());
    }
}
