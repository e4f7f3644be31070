/*
 * Registers the push token with the platform, one run at a time, and remembers what was registered
 * to avoid repeating it. sync guards the run with a flag and announces the result through
 * syncFinished, on which overlapping callers wait. syncInner gathers the values, compares them
 * with the state saved in the preferences and posts only when they differ. The state is saved
 * after a successful reply, so a failed attempt is made again at the next call.
 */
#include "app/services/notifications/fcm_token_sync_service.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QCryptographicHash>

#include "app/services/engagement/analytics_service.h"
#include "app/services/notifications/notifications_log.h"
#include "app/services/storage/preferences.h"

FcmTokenSyncService::FcmTokenSyncService(PlatformHttp http, Sources sources, QObject* parent)
    : QObject(parent), http_(std::move(http)), sources_(std::move(sources)) {}

QCoro::Task<bool> FcmTokenSyncService::sync() {
    if (inFlight_) {
        // The service may be destroyed during the wait; the pointer then reads null and the caller
        // gets false.
        QPointer<FcmTokenSyncService> self(this);
        SignalWait shared(this, &FcmTokenSyncService::syncFinished);
        bool registered = false;
        QObject::connect(this, &FcmTokenSyncService::syncFinished, &shared, [&registered](bool r) { registered = r; });
        const SignalWait::Outcome outcome = co_await shared;
        co_return self && outcome == SignalWait::Outcome::fired && registered;
    }
    // Nothing is awaited between the check above and this line, so a second call on the same
    // thread cannot slip in and start its own run.
    inFlight_ = true;
    bool result = false;
    try {
        auto inner = syncInner();
        result = co_await std::move(inner);
    } catch (const std::exception& e) {
        // Caught here so that the lines below still run; otherwise the flag would stay set and
        // later callers would wait for a signal that no run sends.
        qCDebug(lcNotifications).noquote() << "FcmTokenSyncService.sync failed: " + QString::fromUtf8(e.what());
    }
    // Cleared before the signal, so a listener that calls sync again starts a new run instead of
    // waiting for a signal already sent.
    inFlight_ = false;
    emit syncFinished(result);
    co_return result;
}

QCoro::Task<bool> FcmTokenSyncService::syncInner() {
    Preferences& prefs = http_.preferences();
    const QString token = http_.token();
    if (token.isEmpty()) {
        qCDebug(lcNotifications) << "FcmTokenSyncService: no JWT yet, skipping sync.";
        co_return false;
    }
    const QString pushToken = prefs.getString(QLatin1String(kPushTokenKey)).value_or(QString());
    if (pushToken.isEmpty()) {
        qCDebug(lcNotifications) << "FcmTokenSyncService: no FCM token yet.";
        co_return false;
    }
    // Calling an empty std::function throws, hence the test. Without a device id there is no
    // registration, whereas a missing version is sent as empty text.
    const QString deviceId = sources_.deviceId ? sources_.deviceId() : QString();
    if (deviceId.isEmpty()) {
        qCDebug(lcNotifications) << "FcmTokenSyncService: no device_id.";
        co_return false;
    }
    const QString version = sources_.appVersion ? sources_.appVersion() : QString();
    // A new sign-in registers again: the state holds a digest of the sign-in token (never the
    // token itself, which stays out of the preferences file).
    const QString session = QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    // Everything whose change must cause a new registration belongs here. The session digest, cut
    // to 16 hex digits, is compared locally and is not part of the body sent.
    const Json state{{"token", pushToken.toStdString()}, {"device_id", deviceId.toStdString()},
                     {"app_version", version.toStdString()}, {"platform", "windows"}, {"session", session.toStdString()}};
    const QString stateText = QString::fromStdString(state.dump());
    // Before the first registration nothing is stored, which equals no text, so the post goes out.
    if (prefs.getString(QLatin1String(kStateKey)) == stateText) {
        qCDebug(lcNotifications) << "FcmTokenSyncService: state unchanged, skipping POST.";
        co_return true;
    }
    const Json body{{"device_id", deviceId.toStdString()}, {"fcm_token", pushToken.toStdString()}, {"platform", "windows"},
                    {"app_version", version.toStdString()}};
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/user/device/register"), PlatformHttp::encode(body)));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (reply && reply->isSuccess()) {
            prefs.setString(QLatin1String(kStateKey), stateText);
            // A breadcrumb in the crash report: a crash after this knows the device could get pushes.
            AnalyticsService::crashLog(QStringLiteral("FCM token registered (status=%1)").arg(reply->statusCode));
            co_return true;
        }
        // Status 0 in the log means there was no reply at all.
        qCDebug(lcNotifications).noquote() << QStringLiteral("FcmTokenSyncService POST failed: %1 %2")
                                                  .arg(reply ? reply->statusCode : 0)
                                                  .arg(reply ? reply->bodyText().left(kLoggedBodyChars) : QString());
    } catch (const std::exception& e) {
        qCDebug(lcNotifications).noquote() << "FcmTokenSyncService POST exception: " + QString::fromUtf8(e.what());
    }
    co_return false;
}
