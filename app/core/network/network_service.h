#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

// How usable the network is.
enum class ConnectionStatus { online, degraded, offline };
// "ConnectionStatus.online", …
APP_EXPORT QString connectionStatusText(ConnectionStatus status);

// The status at the moment a measurement finished.
struct APP_EXPORT NetworkSnapshot {
    ConnectionStatus status = ConnectionStatus::offline;
    bool operator==(const NetworkSnapshot&) const = default;
};

// The process-wide judge of the network: the platform's connectivity report combined with a
// timed GET of the API's "/ping". Publishes online (ping within 1.5 s), degraded (slow ping, a
// ping the API took but did not answer in time, or no ping but the internet is reachable) or
// offline, and measures again after 60 s / 30 s / 15 s by status, on every connectivity change
// and on request. No error ever leaves it.
class APP_EXPORT NetworkService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kProbeTimeoutMs = 5'000;
    static constexpr qint64 kOnlineLatencyLimitMs = 1'500;
    static constexpr qint64 kOnlineIntervalMs = 60'000;
    static constexpr qint64 kDegradedIntervalMs = 30'000;
    static constexpr qint64 kOfflineIntervalMs = 15'000;

    // Seams: the platform's connectivity list, and the general reachability check.
    using ConnectivityQuery = std::function<QCoro::Task<QStringList>()>;
    using ReachabilityCheck = std::function<QCoro::Task<bool>()>;

    static NetworkService& instance();
    // Tests build their own; production uses `instance()`.
    explicit NetworkService(QObject* parent = nullptr);
    ~NetworkService() override;

    // Measures once (awaited), subscribes to connectivity changes and starts the timer chain.
    QCoro::Task<void> initialize();
    NetworkSnapshot snapshot() const { return NetworkSnapshot{status_}; }
    // Measures now, then gives the snapshot.
    QCoro::Task<NetworkSnapshot> recheck();

    ConnectionStatus status() const { return status_; }
    qint64 lastLatencyMs() const { return lastLatencyMs_; }
    QDateTime lastMeasuredAt() const { return lastMeasuredAt_; }

    void setConnectivityQuery(ConnectivityQuery query) { connectivity_ = std::move(query); }
    void setReachabilityCheck(ReachabilityCheck check) { reachability_ = std::move(check); }
    // Feeds one platform connectivity report (the change listener; tests).
    void onConnectivityChanged(const QStringList& kinds);

signals:
    // Only on a change of status (the status stream).
    void connectionStatusChanged(ConnectionStatus status);
    // After every measurement (the snapshot stream).
    void snapshotTaken(NetworkSnapshot snapshot);

private:
    QCoro::Task<void> measure();
    QCoro::Task<ConnectionStatus> judge(qint64& latencyMs);
    struct Ping {
        bool reached = false;  // a 2xx reply within the time-out
        bool taken = false;    // the request reached the API host, whatever came of it
        bool timedOut = false;
    };
    QCoro::Task<Ping> pingApi();
    void scheduleNext();
    static QCoro::Task<bool> defaultReachability();

    ConnectivityQuery connectivity_;
    ReachabilityCheck reachability_;
    ConnectionStatus status_ = ConnectionStatus::offline;
    qint64 lastLatencyMs_ = -1;
    QDateTime lastMeasuredAt_ = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    std::optional<QStringList> lastReport_;
    std::unique_ptr<QObject> timerContext_;  // deleting it cancels the pending measurement
};

QT_DECL_METATYPE_EXTERN(NetworkSnapshot, APP_EXPORT)
