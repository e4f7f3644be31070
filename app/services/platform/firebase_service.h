#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/services/notifications/push_messaging.h"

class AnalyticsRouteObserver;
class Preferences;
namespace engine {
class EventChannel;
class Messenger;
}  // namespace engine

// The guarded start of the platform clients: crash reporting, analytics, remote configuration,
// push messaging and performance tracing, each started on its own so that one that fails (the
// desktop host provides only the core and remote configuration) never stops the others. Only
// the first `initialize` does anything.
//
// Push messaging, once notifications are allowed: every message that arrives in use shows as the
// in-app card (not while a mock runs) and is tracked as opened; a message the student opened is
// tracked as clicked and routed; the push token is kept in the preferences for the registration.
class APP_EXPORT FirebaseService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPushTokenKey = "fcm_token_v1";
    static constexpr const char* kAllUsersTopic = "all_users";

    // The card a message shows while the app is in use.
    struct PushToast {
        QString title, body, type, deepLink, imageUrl, actionLabel;
        std::function<void()> onTap;  // reports the click; may be empty
    };

    // Where the messaging part hands each message and token.
    struct Messaging {
        std::function<bool()> mockInProgress;
        std::function<void(PushToast)> showToast;
        std::function<void(QString queueItemId)> trackOpen;
        std::function<void(QString queueItemId)> trackClick;
        // The push deep-link handler: routes an opened message, and one that asks for routing
        // in the foreground.
        std::function<void(const Json& data, bool tapped)> route;
        // Registers the token with the server when it changed (not waited for).
        std::function<void()> syncToken;
        std::function<QCoro::Task<void>()> connectPushSocket;
    };

    struct Parts {
        // Fetches and activates remote configuration (and lets the skin follow it).
        std::function<QCoro::Task<void>()> remoteConfig;
        std::function<QString()> appVersion;
        // Prepares the notification channels once notifications are allowed (not waited for).
        std::function<void()> notificationChannels;
        Messaging messaging = {};
    };

    FirebaseService(Parts parts, Preferences* preferences = nullptr, engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    QCoro::Task<void> initialize();
    bool isInitialised() const { return initialised_; }
    // The installed version read at start; nothing when it could not be read.
    std::optional<QString> appVersion() const { return appVersion_; }
    // The latest push token, or nothing.
    std::optional<QString> fcmToken() const;
    // The route observer that reports screen views to analytics through this service. It lives
    // for the process (navigators keep it); once its service is gone it reports nothing.
    AnalyticsRouteObserver* analyticsObserver();
    // The parts that failed to start, by name (for the developer log and tests).
    QStringList failedParts() const { return failed_; }

    // A message from the messaging channel's map ({"notification": {"title", "body"}, "data"}):
    // every data value as text.
    static PushMessage messageFrom(const QVariant& value);
    // A data value as text; "" when it is missing.
    static QString dataText(const PushMessage& message, const char* key);

    // The three message paths (the messaging channel's events lead here).
    void onForegroundMessage(const PushMessage& message);
    void onOpenedMessage(const PushMessage& message);
    // A message that arrived while the app was in the background: routed, never shown.
    QCoro::Task<void> onBackgroundMessage(PushMessage message);

private:
    Preferences& prefs() const;
    QCoro::Task<void> guarded(QString name, std::function<QCoro::Task<void>()> part);
    QCoro::Task<void> switchOn(QString channel, QString method);
    // Crash collection on, then the hooks that record framework errors and uncaught task errors.
    QCoro::Task<void> initCrashlytics();
    QCoro::Task<void> initAnalytics();
    QCoro::Task<void> initMessaging();
    void onMessagingEvent(const QVariant& value);
    QCoro::Task<void> stashFcmToken(QString token);

    Parts parts_;
    Preferences* preferences_;
    engine::Messenger* messenger_;
    bool initialised_ = false;
    bool tokenRefreshOn_ = false;
    std::optional<QString> appVersion_;
    QStringList failed_;
    QPointer<engine::EventChannel> messagingEvents_;
};
