/*
 * On Linux, asks the system D-Bus whether NetworkManager's service name is registered, and takes a
 * bus that is not connected as no; elsewhere it answers yes.
 */
#include "app/core/network/network_backend_probe.h"

#include <QtGlobal>
#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

bool NetworkBackendProbe::defaultBackendCanRun() {
#if defined(Q_OS_LINUX)
    const QDBusConnection bus = QDBusConnection::systemBus();
    const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    return daemon && daemon->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager")).value();
#else
    return true;
#endif
}
