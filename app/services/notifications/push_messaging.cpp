/*
 * Converts in-app pushes into the common message form and hands messages to listening screens
 * through two signals. Each deliver method first looks for a listener, because emitting a signal
 * doesn't tell whether anyone received it.
 */
#include "app/services/notifications/push_messaging.h"

#include <QMetaMethod>

#include "app/services/socket/discussion_live_event.h"

QT_IMPL_METATYPE_EXTERN(PushMessage)

QString PushNotification::imageUrl() const {
    if (!androidImageUrl.isEmpty()) return androidImageUrl;
    if (!appleImageUrl.isEmpty()) return appleImageUrl;
    return webImageUrl;
}

PushMessage PushMessage::fromInAppPush(const InAppPushMessage& push) {
    PushMessage message;
    PushNotification notification;
    notification.title = push.title;
    notification.body = push.body;
    // Filling the Android field is enough, since imageUrl() looks there first.
    notification.androidImageUrl = push.imageUrl;
    message.notification = notification;
    message.data = Json{{"type", push.type.toStdString()}, {"deep_link", push.deepLink.toStdString()}};
    return message;
}

// Registering the type at run time lets messages travel through queued signal connections.
PushMessaging::PushMessaging(QObject* parent) : QObject(parent) { qRegisterMetaType<PushMessage>(); }

bool PushMessaging::deliverForeground(const PushMessage& message) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&PushMessaging::foregroundMessage))) return false;
    emit foregroundMessage(message);
    return true;
}

bool PushMessaging::deliverOpened(const PushMessage& message) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&PushMessaging::messageOpened))) return false;
    emit messageOpened(message);
    return true;
}
