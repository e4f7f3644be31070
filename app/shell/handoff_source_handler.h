#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "app/models/json_kit.h"

class DevicePresence;
class InAppPushSocketService;
struct InAppPushMessage;

// The device whose session another device took over hears of it as a "handoff_accepted"
// message. On the desktop such messages arrive over the app's push connection, which reaches
// every device of the account: a message naming another source device is not for this one.
class APP_EXPORT HandoffSourceHandler : public QObject {
    Q_OBJECT
public:
    HandoffSourceHandler(InAppPushSocketService* socket, DevicePresence* presence, std::function<void(const QVariantMap&)> onTaken,
                         QObject* parent = nullptr);

    // Subscribes to the push connection; later calls do nothing.
    void initialize();
    bool isInitialised() const { return initialised_; }

    // A message saying a session moved: never shown as a notification card.
    static bool isTakenMessage(const Json& data);
    // Runs the taken reaction when the message is one and concerns this device.
    void handle(const Json& data);

private:
    void onPush(const InAppPushMessage& push);

    InAppPushSocketService* socket_;
    DevicePresence* presence_;
    std::function<void(const QVariantMap&)> onTaken_;
    bool initialised_ = false;
};
