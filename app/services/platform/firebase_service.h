#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class Preferences;
namespace engine { class Messenger; }

// The guarded start of the platform clients: crash reporting, analytics, remote configuration,
// push messaging and performance tracing, each started on its own so that one that fails (the
// desktop host provides only the core and remote configuration) never stops the others. Only
// the first `initialize` does anything.
class APP_EXPORT FirebaseService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPushTokenKey = "fcm_token_v1";

    struct Parts {
        // Fetches and activates remote configuration (and lets the skin follow it).
        std::function<QCoro::Task<void>()> remoteConfig;
        std::function<QString()> appVersion;
        // Prepares the notification channels once notifications are allowed (not waited for).
        std::function<void()> notificationChannels;
    };

    FirebaseService(Parts parts, Preferences* preferences = nullptr, engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    QCoro::Task<void> initialize();
    bool isInitialised() const { return initialised_; }
    // The installed version read at start; nothing when it could not be read.
    std::optional<QString> appVersion() const { return appVersion_; }
    // The latest push token, or nothing.
    std::optional<QString> fcmToken() const;
    // The parts that failed to start, by name (for the developer log and tests).
    QStringList failedParts() const { return failed_; }

private:
    QCoro::Task<void> guarded(QString name, std::function<QCoro::Task<void>()> part);
    QCoro::Task<void> switchOn(QString channel, QString method);

    Parts parts_;
    Preferences* preferences_;
    engine::Messenger* messenger_;
    bool initialised_ = false;
    std::optional<QString> appVersion_;
    QStringList failed_;
};
