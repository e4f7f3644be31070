/*
 * Starts five platform clients side by side and carries push messages from the messaging channel
 * to the callbacks supplied in the service's parts. Initialisation reads the app version first,
 * then runs the parts through a wrapper that records a failure by name instead of passing it on.
 * Messaging goes on only after permission is granted; from then on channel events are sorted by
 * kind into the foreground, opened, background and token paths. Those paths share the callbacks,
 * and the coroutines that touch the service after a wait check a guarded pointer first, because it
 * may be destroyed meanwhile.
 */
#include "app/services/platform/firebase_service.h"

#include <QJsonDocument>
#include <QPointer>
#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/services/platform/analytics_route_observer.h"
#include "app/services/platform/crash_hooks.h"
#include "app/services/platform/crash_reporter.h"
#include "app/services/platform/platform_log.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

// Nested maps and lists become compact JSON, since a plain toString would give empty text for
// them: a map with a = 1 becomes {"a":1}, while the number 5 becomes "5".
QString variantText(const QVariant& value) {
    const auto type = value.metaType().id();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList || type == QMetaType::QVariantHash)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

}  // namespace

FirebaseService::FirebaseService(Parts parts, Preferences* preferences, engine::Messenger* messenger, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), preferences_(preferences), messenger_(messenger) {}

namespace {

// The service whose analytics client receives the screen views.
QPointer<FirebaseService>& analyticsTarget() {
    static QPointer<FirebaseService> target;
    return target;
}

}  // namespace

// The observer is created once and captures no service. It looks up the shared target at each
// screen view, so the service that called this last receives the views, and a destroyed one reads
// as null.
AnalyticsRouteObserver* FirebaseService::analyticsObserver() {
    analyticsTarget() = this;
    static auto* observer = new AnalyticsRouteObserver([](const QString& screenName) {
        FirebaseService* service = analyticsTarget();
        if (!service) return;
        // The channel is built before the task starts, so the sending itself no longer needs the
        // service.
        const engine::MethodChannel ch(QLatin1String(engine::channels::kFirebaseAnalytics), service->messenger_);
        startTask(QStringLiteral("FirebaseAnalytics.logScreenView"), [ch, screenName]() -> QCoro::Task<void> {
            try {
                auto sent = ch.invoke(QStringLiteral("logScreenView"), QVariantMap{{QStringLiteral("screenName"), screenName}});
                co_await std::move(sent);
            } catch (const std::exception&) {
                // No analytics on this platform: the screen view is dropped.
            }
        });
    });
    return observer;
}

Preferences& FirebaseService::prefs() const { return preferences_ ? *preferences_ : Preferences::instance(); }

std::optional<QString> FirebaseService::fcmToken() const {
    return prefs().getString(QLatin1String(kPushTokenKey));
}

// A notification that is absent or null leaves the message's notification unset, which is how the
// foreground path recognises a data-only message and shows no card. A notification lacking a title
// or body still counts, with empty text in its place.
PushMessage FirebaseService::messageFrom(const QVariant& value) {
    const QVariantMap map = value.toMap();
    PushMessage message;
    if (map.contains(QStringLiteral("notification")) && !map.value(QStringLiteral("notification")).isNull()) {
        const QVariantMap n = map.value(QStringLiteral("notification")).toMap();
        PushNotification notification;
        notification.title = n.value(QStringLiteral("title")).toString();
        notification.body = n.value(QStringLiteral("body")).toString();
        notification.androidImageUrl = n.value(QStringLiteral("imageUrl")).toString();
        message.notification = notification;
    }
    const QVariantMap data = map.value(QStringLiteral("data")).toMap();
    for (auto it = data.cbegin(); it != data.cend(); ++it) message.data[it.key().toStdString()] = variantText(it.value()).toStdString();
    return message;
}

// The key is looked up only after the data is known to be an object holding it, so callers can
// test for empty text instead of handling a missing key.
QString FirebaseService::dataText(const PushMessage& message, const char* key) {
    if (!message.data.is_object() || !message.data.contains(key)) return QString();
    return json_kit::textForm(message.data.at(key));
}

// The part is taken by value so that the coroutine frame keeps the closure alive while its task is
// suspended; a part that is itself a coroutine lambda reads its captures from that closure. The
// try covers both creating the task and awaiting it. Only exceptions derived from std::exception
// are absorbed.
QCoro::Task<void> FirebaseService::guarded(QString name, std::function<QCoro::Task<void>()> part) {
    try {
        auto task = part();
        co_await std::move(task);
    } catch (const std::exception& e) {
        failed_.append(name);
        // The line ends at the error: a C++ exception carries no stack trace to append, and
        // what() already names the step that failed.
        qCDebug(lcPlatform).noquote() << QStringLiteral("FirebaseService.") + name + QStringLiteral(" init failed: ") + QString::fromUtf8(e.what());
    }
}

// Nothing is caught here: a failing call throws through to the part that asked, which ends there
// and is listed as failed by the guarded wrapper.
QCoro::Task<void> FirebaseService::switchOn(QString channel, QString method) {
    const engine::MethodChannel ch(channel, messenger_);
    auto call = ch.invoke(method, QVariantMap{{QStringLiteral("enabled"), true}});
    co_await std::move(call);
}

QCoro::Task<void> FirebaseService::initCrashlytics() {
    QPointer<FirebaseService> self(this);
    auto on = switchOn(QLatin1String(engine::channels::kFirebaseCrashlytics), QStringLiteral("setCrashlyticsCollectionEnabled"));
    co_await std::move(on);
    if (!self) co_return;
    // Only a crash reporter that answered gets the hooks: where it is missing, its part ends at
    // the first call, as the others do.
    CrashHooks::install(this, [reporter = CrashReporter(messenger_)](const QString& message, const QString& where, bool fatal) {
        // The hook holds its own copy of the reporter and does not reach through the service. The
        // fatal flag picks the reason text and is also passed on unchanged.
        const QString reason = fatal ? QStringLiteral("uncaught error") : QStringLiteral("framework error");
        startTask(QStringLiteral("CrashReporter.recordError"),
                  [reporter, message, where, reason, fatal] { return reporter.recordError(message, where, reason, fatal); });
    });
}

QCoro::Task<void> FirebaseService::initAnalytics() {
    QPointer<FirebaseService> self(this);
    auto on = switchOn(QLatin1String(engine::channels::kFirebaseAnalytics), QStringLiteral("setAnalyticsCollectionEnabled"));
    co_await std::move(on);
    if (!self) co_return;
    // Every event carries the version (when known) and the platform.
    QVariantMap params{{QStringLiteral("platform"), QStringLiteral("windows")}};
    // The version was read before this part started. With 2.1.0 the parameters are platform =
    // windows and app_version = 2.1.0; without a version only the platform is sent.
    if (appVersion_) params.insert(QStringLiteral("app_version"), *appVersion_);
    const engine::MethodChannel ch(QLatin1String(engine::channels::kFirebaseAnalytics), messenger_);
    auto defaults = ch.invoke(QStringLiteral("setDefaultEventParameters"), QVariantMap{{QStringLiteral("parameters"), params}});
    co_await std::move(defaults);
}

// The order matters: permission, channels, event handler, launch message, token, topic, socket. A
// failure up to the launch message ends the part and marks it failed, whereas the token, topic and
// socket steps have their own handlers, so one of them failing does not stop the next.
QCoro::Task<void> FirebaseService::initMessaging() {
    QPointer<FirebaseService> self(this);
    const engine::MethodChannel ch(QLatin1String(engine::channels::kFirebaseMessaging), messenger_);
    auto ask = ch.invoke(QStringLiteral("requestPermission"), QVariantMap{{QStringLiteral("alert"), true},
                                                                          {QStringLiteral("badge"), true},
                                                                          {QStringLiteral("sound"), true},
                                                                          {QStringLiteral("announcement"), true}});
    const QString status = (co_await std::move(ask)).toMap().value(QStringLiteral("authorizationStatus")).toString();
    if (!self) co_return;
    // Without permission nothing of messaging is set up: no handlers, token, topic or socket.
    if (status != QLatin1String("authorized") && status != QLatin1String("provisional")) co_return;
    if (parts_.notificationChannels) parts_.notificationChannels();
    // Foreground, opened, background and token events all come over the one event channel.
    messagingEvents_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kFirebaseMessagingEvents), this, messenger_);
    // Connected before the next wait, so that a message arriving while the launch message is being
    // fetched still finds its handler.
    connect(messagingEvents_, &engine::EventChannel::event, this, &FirebaseService::onMessagingEvent);

    auto initial = ch.invoke(QStringLiteral("getInitialMessage"));
    const QVariant first = co_await std::move(initial);
    if (!self) co_return;
    // A message that launched the app takes the same path as one opened later: click tracked, then
    // routed as tapped. An empty map counts as no message.
    if (first.isValid() && !first.isNull() && !first.toMap().isEmpty()) onOpenedMessage(messageFrom(first));

    try {
        auto get = ch.invoke(QStringLiteral("getToken"));
        const QVariant token = co_await std::move(get);
        if (!self) co_return;
        if (token.isValid() && !token.isNull()) {
            auto stash = stashFcmToken(token.toString());
            co_await std::move(stash);
        }
        if (!self) co_return;
        // Token events are ignored until this point, so a refresh cannot be stored while the first
        // fetch is still under way. The flag is also set when the fetch gave no token, but stays
        // off when the fetch threw.
        tokenRefreshOn_ = true;
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("FCM token fetch failed: ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;

    try {
        auto topic = ch.invoke(QStringLiteral("subscribeToTopic"), QVariantMap{{QStringLiteral("topic"), QLatin1String(kAllUsersTopic)}});
        co_await std::move(topic);
    } catch (const std::exception&) {
    }
    // The socket comes last and is optional; without a callback the part simply ends as a success.
    if (!self || !parts_.messaging.connectPushSocket) co_return;
    try {
        auto socket = parts_.messaging.connectPushSocket();
        co_await std::move(socket);
    } catch (const std::exception&) {
    }
}

// Sorts an event by its kind. An unknown or missing kind is dropped silently, as is a token event
// that arrives before refreshes are switched on.
void FirebaseService::onMessagingEvent(const QVariant& value) {
    const QVariantMap event = value.toMap();
    const QString kind = event.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("message")) {
        onForegroundMessage(messageFrom(event.value(QStringLiteral("message"))));
    } else if (kind == QLatin1String("opened")) {
        onOpenedMessage(messageFrom(event.value(QStringLiteral("message"))));
    } else if (kind == QLatin1String("background")) {
        // This path waits for a channel call before routing, so it runs as a started task and the
        // event handler returns without waiting.
        startTask(QStringLiteral("firebaseMessagingBackgroundHandler"), onBackgroundMessage(messageFrom(event.value(QStringLiteral("message")))));
    } else if (kind == QLatin1String("token") && tokenRefreshOn_) {
        startTask(QStringLiteral("FirebaseService.stashFcmToken"), stashFcmToken(event.value(QStringLiteral("token")).toString()));
    }
}

void FirebaseService::onOpenedMessage(const PushMessage& message) {
    const Messaging& m = parts_.messaging;
    const QString queueItemId = dataText(message, "queue_item_id");
    // Tracking has its own try so that a tracker that throws cannot keep the opened message from
    // being routed.
    try {
        if (!queueItemId.isEmpty() && m.trackClick) m.trackClick(queueItemId);
    } catch (const std::exception&) {
    }
    if (m.route) m.route(message.data, true);
}

// Shows the card, counts the open and then routes with tapped = false. An exception from the card
// or the tracking is logged and routing still follows; only a running mock skips it.
void FirebaseService::onForegroundMessage(const PushMessage& message) {
    const Messaging& m = parts_.messaging;
    const QString queueItemId = dataText(message, "queue_item_id");
    try {
        // A running mock is never interrupted: the open is counted and nothing else happens.
        if (m.mockInProgress && m.mockInProgress()) {
            if (!queueItemId.isEmpty() && m.trackOpen) m.trackOpen(queueItemId);
            // Returning here leaves the whole method, so neither the card nor the routing below is
            // reached.
            return;
        }
        if (message.notification && m.showToast) {
            PushToast toast{message.notification->title, message.notification->body, dataText(message, "type"),
                            dataText(message, "deep_link"), dataText(message, "image_url"), dataText(message, "action_label"), {}};
            // The tap handler copies the tracker and the id, so the card may outlive this message
            // and the service. Without an id it stays empty and a tap reports nothing.
            if (!queueItemId.isEmpty() && m.trackClick) toast.onTap = [track = m.trackClick, queueItemId] { track(queueItemId); };
            m.showToast(std::move(toast));
        }
        // Outside the card's condition, so a data-only message with an id is also counted as
        // opened.
        if (!queueItemId.isEmpty() && m.trackOpen) m.trackOpen(queueItemId);
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("Foreground toast render failed: ") + QString::fromUtf8(e.what());
    }
    if (m.route) m.route(message.data, false);
}

// The message is taken by value because the coroutine still needs it after the wait, when a
// caller's reference could be gone. A failed core start is ignored and routing goes ahead.
QCoro::Task<void> FirebaseService::onBackgroundMessage(PushMessage message) {
    QPointer<FirebaseService> self(this);
    try {
        const engine::MethodChannel core(QLatin1String(engine::channels::kFirebaseCore), messenger_);
        auto init = core.invoke(QStringLiteral("initializeCore"));
        co_await std::move(init);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    try {
        if (parts_.messaging.route) parts_.messaging.route(message.data, false);
    } catch (const std::exception&) {
    }
}

// Stores the token first, then logs, then asks for the server sync, so the sync callback runs with
// the new token already in the preferences. A 163-character token is logged as "FCM token stashed
// (len=163)". The service is checked again before the sync because the log call may have
// suspended.
QCoro::Task<void> FirebaseService::stashFcmToken(QString token) {
    QPointer<FirebaseService> self(this);
    try {
        prefs().setString(QLatin1String(kPushTokenKey), token);
        // Only the length is logged: the token itself is a credential of the device.
        const engine::MethodChannel crash(QLatin1String(engine::channels::kFirebaseCrashlytics), messenger_);
        auto log = crash.invoke(QStringLiteral("log"), QVariantMap{{QStringLiteral("message"), QStringLiteral("FCM token stashed (len=%1)").arg(token.size())}});
        try {
            co_await std::move(log);
        } catch (const std::exception&) {
            // Crash reporting may be missing on this platform; the token is stored all the same.
        }
        if (self && parts_.messaging.syncToken) parts_.messaging.syncToken();
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("FCM token stash failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> FirebaseService::initialize() {
    if (initialised_) co_return;
    // Set before anything can suspend, so a second call made during the start returns at once; it
    // does not wait for the parts to finish.
    initialised_ = true;
    try {
        // Must precede the parts, since analytics reads the version as it starts. Empty text and
        // an exception both leave it unset.
        const QString version = parts_.appVersion ? parts_.appVersion() : QString();
        if (!version.isEmpty()) appVersion_ = version;
    } catch (const std::exception&) {
        appVersion_.reset();
    }
    using engine::channels::kFirebasePerformance;
    // All five start now and run side by side; each failure stays inside its own part.
    auto crash = guarded(QStringLiteral("crashlytics"), [this] { return initCrashlytics(); });
    auto analytics = guarded(QStringLiteral("analytics"), [this] { return initAnalytics(); });
    auto config = guarded(QStringLiteral("remoteConfig"), [this]() -> QCoro::Task<void> {
        if (!parts_.remoteConfig) co_return;
        auto task = parts_.remoteConfig();
        co_await std::move(task);
    });
    auto messaging = guarded(QStringLiteral("messaging"), [this] { return initMessaging(); });
    auto performance = guarded(QStringLiteral("performance"), [this] { return switchOn(QLatin1String(kFirebasePerformance), QStringLiteral("setPerformanceCollectionEnabled")); });
    // The awaits only collect tasks that are already running, so their order does not affect the
    // start. The caller resumes once the slowest has ended.
    co_await std::move(crash);
    co_await std::move(analytics);
    co_await std::move(config);
    co_await std::move(messaging);
    co_await std::move(performance);
}
