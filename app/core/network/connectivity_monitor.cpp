#include "app/core/network/connectivity_monitor.h"

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

ConnectivityMonitor& ConnectivityMonitor::instance() {
    static ConnectivityMonitor* monitor = new ConnectivityMonitor();
    return *monitor;
}

QCoro::Task<QStringList> ConnectivityMonitor::checkConnectivity() {
    engine::MethodChannel channel(QString::fromLatin1(engine::channels::kConnectivity));
    auto task = channel.invoke(QStringLiteral("check"));
    const QVariant answer = co_await std::move(task);
    co_return answer.toStringList();
}

void ConnectivityMonitor::startListening() {
    if (events_) return;
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kConnectivityEvents), this);
    connect(events_, &engine::EventChannel::event, this,
            [this](const QVariant& value) { emit changed(value.toStringList()); });
}

bool ConnectivityMonitor::isUnmetered(const QStringList& kinds) {
    return kinds.contains(QStringLiteral("wifi")) || kinds.contains(QStringLiteral("ethernet"));
}

bool ConnectivityMonitor::isOffline(const QStringList& kinds) {
    for (const QString& kind : kinds) {
        if (kind != QLatin1String("none")) return false;
    }
    return true;
}
