#include "app/services/platform/firebase_service.h"

#include <QPointer>
#include <QVariantMap>

#include "app/services/platform/platform_log.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

FirebaseService::FirebaseService(Parts parts, Preferences* preferences, engine::Messenger* messenger, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), preferences_(preferences), messenger_(messenger) {}

std::optional<QString> FirebaseService::fcmToken() const {
    return (preferences_ ? *preferences_ : Preferences::instance()).getString(QLatin1String(kPushTokenKey));
}

QCoro::Task<void> FirebaseService::guarded(QString name, std::function<QCoro::Task<void>()> part) {
    try {
        auto task = part();
        co_await std::move(task);
    } catch (const std::exception& e) {
        failed_.append(name);
        qCDebug(lcPlatform).noquote() << QStringLiteral("FirebaseService.") + name + QStringLiteral(" init failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> FirebaseService::switchOn(QString channel, QString method) {
    const engine::MethodChannel ch(channel, messenger_);
    auto call = ch.invoke(method, QVariantMap{{QStringLiteral("enabled"), true}});
    co_await std::move(call);
}

QCoro::Task<void> FirebaseService::initialize() {
    if (initialised_) co_return;
    initialised_ = true;
    const QString version = parts_.appVersion ? parts_.appVersion() : QString();
    if (!version.isEmpty()) appVersion_ = version;
    using engine::channels::kFirebaseAnalytics;
    using engine::channels::kFirebaseCrashlytics;
    using engine::channels::kFirebaseMessaging;
    using engine::channels::kFirebasePerformance;
    // All five start now and run side by side; each failure stays inside its own part.
    auto crash = guarded(QStringLiteral("crashlytics"), [this] { return switchOn(QLatin1String(kFirebaseCrashlytics), QStringLiteral("setCrashlyticsCollectionEnabled")); });
    auto analytics = guarded(QStringLiteral("analytics"), [this] { return switchOn(QLatin1String(kFirebaseAnalytics), QStringLiteral("setAnalyticsCollectionEnabled")); });
    auto config = guarded(QStringLiteral("remoteConfig"), [this]() -> QCoro::Task<void> {
        if (!parts_.remoteConfig) co_return;
        auto task = parts_.remoteConfig();
        co_await std::move(task);
    });
    // Without notification permission nothing of messaging is set up; the desktop has no
    // messaging client, so the push connection is opened by sign-in instead.
    auto messaging = guarded(QStringLiteral("messaging"), [this]() -> QCoro::Task<void> {
        QPointer<FirebaseService> self(this);
        auto permission = switchOn(QLatin1String(kFirebaseMessaging), QStringLiteral("requestPermission"));
        co_await std::move(permission);
        if (self && parts_.notificationChannels) parts_.notificationChannels();
    });
    auto performance = guarded(QStringLiteral("performance"), [this] { return switchOn(QLatin1String(kFirebasePerformance), QStringLiteral("setPerformanceCollectionEnabled")); });
    co_await std::move(crash);
    co_await std::move(analytics);
    co_await std::move(config);
    co_await std::move(messaging);
    co_await std::move(performance);
}
