#pragma once
#include "app/core/app_export.h"
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct InAppPushMessage;

// The visible part of a push message.
struct APP_EXPORT PushNotification {
    QString title;
    QString body;
    QString androidImageUrl;
    QString appleImageUrl;
    QString webImageUrl;

    // The picture to show: the Android address, else the Apple one, else the web one.
    QString imageUrl() const;
};

// One push message: an optional notification and its data entries (a "category" among them).
// A data-only message has no notification and is never shown.
struct APP_EXPORT PushMessage {
    std::optional<PushNotification> notification;
    Json data = Json::object();

    // A push that arrived over the app's push connection (its picture serves every platform).
    static PushMessage fromInAppPush(const InAppPushMessage& push);
};
QT_DECL_METATYPE_EXTERN(PushMessage, APP_EXPORT)

// The app's source of push messages for screens that show them while they are open. The desktop
// has no system messaging client: messages come from the app's own push connection, and a
// desktop window needs no permission to show a dialog of its own, so the permission is always
// granted. Screens subscribe to the two streams for as long as they live.
class APP_EXPORT PushMessaging : public QObject {
    Q_OBJECT
public:
    enum class Authorization { authorized, denied };

    explicit PushMessaging(QObject* parent = nullptr);

    Authorization requestPermission() const { return Authorization::authorized; }

    // A message that arrived while the app is in front; false when no screen listens (the
    // caller then shows it its own way).
    bool deliverForeground(const PushMessage& message);
    // The student opened the notification of a message; false when no screen listens.
    bool deliverOpened(const PushMessage& message);

signals:
    void foregroundMessage(const PushMessage& message);
    void messageOpened(const PushMessage& message);
};
