/*
 * Keeps the latest connection kinds from two sources: one asynchronous check, which ends in keep,
 * and the monitor's change signal, which ends in take. subscribe starts both and works once;
 * cancel is final, and after it neither source alters the list.
 */
#include "app/modules/video_player/store/legacy_player_connectivity.h"

#include <QPointer>
#include <exception>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/modules/video_player/store/video_player_log.h"

namespace {

QCoro::Task<void> legacyConnectivityFirstCheck(QPointer<LegacyPlayerConnectivity> into) {
    QStringList kinds;
    try {
        auto check = ConnectivityMonitor::instance().checkConnectivity();
        kinds = co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER][NET] connectivity subscribe error: ") + QString::fromUtf8(e.what());
        co_return;
    }
    // The object may be destroyed while the check is awaited; the QPointer is then null and the
    // answer is dropped.
    if (into) into->keep(kinds);
}

}  // namespace

LegacyPlayerConnectivity::LegacyPlayerConnectivity(QObject* parent) : QObject(parent) {}

void LegacyPlayerConnectivity::subscribe() {
    if (subscribed_ || cancelled_) return;
    subscribed_ = true;
    startTask(QStringLiteral("video player connectivity check"), legacyConnectivityFirstCheck(QPointer<LegacyPlayerConnectivity>(this)));
    auto& monitor = ConnectivityMonitor::instance();
    // Connected before listening starts, so a change emitted during startListening is not missed.
    connect(&monitor, &ConnectivityMonitor::changed, this, &LegacyPlayerConnectivity::take);
    try {
        monitor.startListening();
    } catch (const std::exception& e) {
        qCDebug(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER][NET] connectivity subscribe error: ") + QString::fromUtf8(e.what());
    }
}

void LegacyPlayerConnectivity::cancel() {
    // disconnect stops only the feed; the flag also turns away a first check that is still under
    // way.
    cancelled_ = true;
    disconnect(&ConnectivityMonitor::instance(), nullptr, this, nullptr);
}

void LegacyPlayerConnectivity::keep(const QStringList& kinds) {
    if (!cancelled_) kinds_ = kinds;
}

void LegacyPlayerConnectivity::take(const QStringList& kinds) {
    // Lists compare in order, so the same kinds in another order count as a change.
    if (cancelled_ || kinds == kinds_) return;
    kinds_ = kinds;
    qCInfo(lcVideoPlayer).noquote() << QStringLiteral("[PLAYER][NET] connectivity=[") + kinds.join(QStringLiteral(", ")) + QLatin1Char(']');
}
