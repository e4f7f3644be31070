#include "app/core/network/network_service.h"

#include <QNetworkInformation>
#include <memory>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/network/network_backend_probe.h"
#include "app/core/network/network_log.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/resilient_future.h"

QT_IMPL_METATYPE_EXTERN(NetworkSnapshot)

QString connectionStatusText(ConnectionStatus status) {
    switch (status) {
    case ConnectionStatus::online: return QStringLiteral("ConnectionStatus.online");
    case ConnectionStatus::degraded: return QStringLiteral("ConnectionStatus.degraded");
    case ConnectionStatus::offline: return QStringLiteral("ConnectionStatus.offline");
    }
    return {};
}

NetworkService& NetworkService::instance() {
    static NetworkService* service = new NetworkService();
    return *service;
}

NetworkService::NetworkService(QObject* parent) : QObject(parent) {
    connectivity_ = [] { return ConnectivityMonitor::instance().checkConnectivity(); };
    reachability_ = &NetworkService::defaultReachability;
}

NetworkService::~NetworkService() = default;

// The operating system's own verdict on internet reachability; it sends nothing itself. Without a
// backend that can run there is no verdict.
QCoro::Task<bool> NetworkService::defaultReachability() {
    static const bool loaded = NetworkBackendProbe::defaultBackendCanRun() && QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    co_return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

QCoro::Task<void> NetworkService::initialize() {
    auto first = measure();
    co_await std::move(first);
    auto& monitor = ConnectivityMonitor::instance();
    connect(&monitor, &ConnectivityMonitor::changed, this, &NetworkService::onConnectivityChanged);
    monitor.startListening();
    scheduleNext();
}

QCoro::Task<NetworkSnapshot> NetworkService::recheck() {
    QPointer<NetworkService> self(this);
    auto run = measure();
    co_await std::move(run);
    co_return self ? self->snapshot() : NetworkSnapshot{};
}

void NetworkService::onConnectivityChanged(const QStringList& kinds) {
    if (lastReport_ && *lastReport_ == kinds) return;  // repeated equal reports are dropped
    lastReport_ = kinds;
    auto run = measure();  // not awaited: the measurement publishes its own result
    Q_UNUSED(run);
}

QCoro::Task<NetworkService::Ping> NetworkService::pingApi() {
    Ping ping;
    const auto taken = std::make_shared<bool>(false);
    try {
        const QUrl url(EndPoints::api(QStringLiteral("/ping")));
        if (!url.isValid()) co_return ping;
        HttpRequest request{"GET", url, {}, {}};
        request.onSent = [taken] { *taken = true; };
        auto start = [request] { return HttpTransport::current().start(request); };
        auto send = ResilientFuture::sendOnce(start, kProbeTimeoutMs);
        const HttpReply reply = co_await std::move(send);
        ping.reached = reply.isSuccess();
    } catch (const TimeOutFailure&) {
        ping.timedOut = true;
    } catch (const std::exception&) {
    }
    ping.taken = *taken;
    co_return ping;
}

QCoro::Task<ConnectionStatus> NetworkService::judge(qint64& latencyMs) {
    // Copies: the service may be gone by the time a step resumes.
    const ReachabilityCheck reachability = reachability_;
    auto query = connectivity_();
    const QStringList kinds = co_await std::move(query);
    if (ConnectivityMonitor::isOffline(kinds)) co_return ConnectionStatus::offline;
    const qint64 started = Clock::nowMs();
    auto probe = pingApi();
    const Ping ping = co_await std::move(probe);
    latencyMs = Clock::nowMs() - started;
    if (ping.reached) co_return latencyMs <= kOnlineLatencyLimitMs ? ConnectionStatus::online : ConnectionStatus::degraded;
    // The API host has the ping and has not answered it yet: the network carried the request, so
    // the server is there, only slow. That is no reason to tell the student they are offline,
    // whatever the operating system can say about the internet (a desktop without a network
    // daemon has no verdict at all).
    if (ping.timedOut && ping.taken) co_return ConnectionStatus::degraded;
    auto check = reachability();
    const bool internet = co_await std::move(check);
    co_return internet ? ConnectionStatus::degraded : ConnectionStatus::offline;
}

QCoro::Task<void> NetworkService::measure() {
    QPointer<NetworkService> self(this);
    qint64 latency = -1;
    ConnectionStatus status = ConnectionStatus::offline;
    try {
        auto task = judge(latency);
        status = co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcNetwork).noquote() << "[network] measurement failed:" << e.what();
        status = ConnectionStatus::offline;
    }
    if (!self) co_return;
    lastLatencyMs_ = latency;
    lastMeasuredAt_ = Clock::now();
    if (status != status_) {
        status_ = status;
        emit connectionStatusChanged(status);
    }
    emit snapshotTaken(NetworkSnapshot{status_});
    scheduleNext();
}

void NetworkService::scheduleNext() {
    const qint64 delay = status_ == ConnectionStatus::online     ? kOnlineIntervalMs
                         : status_ == ConnectionStatus::degraded ? kDegradedIntervalMs
                                                                 : kOfflineIntervalMs;
    timerContext_ = std::make_unique<QObject>();
    Clock::singleShot(delay, timerContext_.get(), [this] {
        auto run = measure();
        Q_UNUSED(run);
    });
}
