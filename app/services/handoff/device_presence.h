#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <optional>
#include <QObject>
#include <functional>

#include "app/services/platform/platform_http.h"

class HandoffRegistry;

// One of the user's devices as the platform lists them.
struct APP_EXPORT HandoffDeviceRow {
    QString name;
    std::optional<QString> type;
    std::optional<QString> platform;
    std::optional<QDateTime> lastSeen;
    bool isCurrent = false;

    static HandoffDeviceRow fromJson(const Json& json);
    // The system as a sentence names it: this machine's own for the current row (every client
    // reports a desktop as "windows", so the list's value would misname a Linux or Mac), the
    // value's usual name for the others ("android" reads "Android", "ios" "iOS"); "?" for none.
    QString platformLabel() const;
    // "never", "now", then whole minutes, hours or days followed by "m ago", "h ago", "d ago".
    static QString agoLabel(const std::optional<QDateTime>& lastSeen, const QDateTime& now);
};

// This installation's presence: its handoff device id, the user's handoff switch, a heartbeat
// every 10 s while the program is in the foreground (with the activity of the current screen),
// a background signal when it leaves the foreground, and the 25 s offer check.
class APP_EXPORT DevicePresence : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kHeartbeatMs = 10'000;
    static constexpr qint64 kOfferCheckMs = 25'000;
    static constexpr qint64 kPostTimeoutMs = 3'000;
    static constexpr const char* kDeviceIdKey = "handoff_device_uuid";
    static constexpr const char* kEnabledKey = "handoff_enabled";

    enum class Lifecycle { resumed, inactive, paused, hidden, detached };

    struct Dependencies {
        HandoffRegistry* registry = nullptr;     // not owned
        std::function<QString()> deviceName;     // the computer's name
        std::function<void()> checkOffers;       // the detector's offer check
        // Hands the given reaction to the app's foreground/background changes; called once, by
        // `initialize`, so that no change reaches a presence without its identity.
        std::function<void(std::function<void(Lifecycle)>)> observeLifecycle;
        // The messaging service's push token now, or nothing when it has none.
        std::function<std::optional<QString>()> pushToken;
    };

    DevicePresence(PlatformHttp http, Dependencies deps, QObject* parent = nullptr);

    // Identity and switch; starts the heartbeat when the switch is on. Once per run.
    void initialize();
    void startHeartbeat();
    void stopHeartbeat();
    // A heartbeat now, when the heartbeat runs.
    void flushHeartbeatNow();
    QCoro::Task<void> setEnabled(bool on);
    void onLifecycle(Lifecycle state);

    bool isRunning() const { return running_; }
    bool isEnabled() const { return enabled_; }
    QString deviceId() const { return deviceId_; }
    // The stored switch ("handoff_enabled"), on when never set.
    bool storedEnabled() const;
    // The user's devices ("/devices/list", 5 s); nothing when signed out or on any failure.
    QCoro::Task<std::optional<QList<HandoffDeviceRow>>> listDevices();
    // The header the "/devices/" requests carry.
    HttpHeaders deviceHeader() const;

    // The heartbeat body of the current screen (null "handoff_state" when nothing is offered).
    Json heartbeatBody() const;

private:
    QCoro::Task<void> post(Json body);
    void tick(quint64 run);
    void offerTick(quint64 run);
    QCoro::Task<void> sendBackgroundSignal();
    QString resolveDeviceName() const;
    // Puts this device's id back whenever the preferences lose it.
    void keepDeviceId();

    PlatformHttp http_;
    Dependencies deps_;
    QString deviceId_;
    QString deviceName_ = QStringLiteral("Unknown device");
    bool enabled_ = true;
    bool initialised_ = false;
    bool running_ = false;
    quint64 run_ = 0;  // a timer of an earlier start does nothing
};
