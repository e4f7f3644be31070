#include "app/core/network/internet_store.h"

#include <QPointer>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/network/network_log.h"

InternetStore::InternetStore(QObject* parent) : QObject(parent) {}

void InternetStore::setConnectionStatus(bool connected) {
    if (connected == isConnected_) return;
    isConnected_ = connected;
    emit isConnectedChanged(connected);
}

QCoro::Task<void> InternetStore::checkConnectionStatus() {
    QPointer<InternetStore> self(this);
    auto query = ConnectivityMonitor::instance().checkConnectivity();
    const QStringList kinds = co_await std::move(query);
    if (!self) co_return;
    setConnectionStatus(!kinds.contains(QStringLiteral("none")));
    qCDebug(lcNetwork).noquote() << QStringLiteral("connectivityResult:") + QLatin1Char('[') + kinds.join(QStringLiteral(", ")) +
                              QLatin1Char(']');
}

QString InternetStore::toString() const {
    return QStringLiteral("isConnected: ") + (isConnected_ ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral("\n    ");
}
