#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>

#include "app/services/platform/platform_http.h"

// Registers this installation's push token with the platform when the token, the device, the
// app version or the sign-in changed since the last registration that succeeded. Calls that
// come while a registration runs share its result.
class APP_EXPORT FcmTokenSyncService : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<QString()> deviceId;    // this installation's device id
        std::function<QString()> appVersion;  // the installed version
    };
    static constexpr const char* kPushTokenKey = "fcm_token_v1";
    static constexpr const char* kStateKey = "fcm_token_sync_state_v1";
    // A refused registration logs the server's answer, cut so that a page of HTML cannot flood
    // the log.
    static constexpr int kLoggedBodyChars = 500;

    FcmTokenSyncService(PlatformHttp http, Sources sources, QObject* parent = nullptr);

    // True when the platform holds the current registration (now or unchanged); never fails.
    QCoro::Task<bool> sync();

signals:
    void syncFinished(bool registered);

private:
    QCoro::Task<bool> syncInner();

    PlatformHttp http_;
    Sources sources_;
    bool inFlight_ = false;
};
