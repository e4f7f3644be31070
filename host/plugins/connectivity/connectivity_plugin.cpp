/*
 * Reports which kinds of network connection are in use, on request and as events. Both paths end
 * in currentTypes(), which asks Qt's network information backend first and falls back to reading
 * the interfaces. The backend is loaded by the first check or the first listener, whichever comes
 * sooner. Once someone listens, watch() ties the backend's change signals to notify(), which sends
 * a list only if it differs from the last one sent.
 */
#include "host/plugins/connectivity/connectivity_plugin.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// On Linux the default backend is NetworkManager's, and asking for it loads every network
// information plug-in installed first (the GLib one brings GIO and half a dozen libraries with
// it, a megabyte and more). Where NetworkManager does not run that backend cannot load, so it is
// not asked for there: the interfaces are read, as after a failed load.
bool defaultBackendCanRun() {
#if defined(Q_OS_LINUX)
    const QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus the pointer stays null and the answer is false. A failed D-Bus query
    // also ends as false, because value() of an error reply is a default bool.
    const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    return daemon && daemon->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager")).value();
#else
    return true;
#endif
}

QNetworkInformation* information() {
    // The load is tried once per process, whatever its outcome, so the bus query and the log line
    // are not repeated at each check. Callers must expect null when no backend is loaded.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!defaultBackendCanRun() || !QNetworkInformation::loadDefaultBackend())
            qInfo().noquote() << "[connectivity] no network information backend; reading the interfaces";
    }
    return QNetworkInformation::instance();
}

QString interfaceType(const QNetworkInterface& iface) {
    switch (iface.type()) {
    case QNetworkInterface::Ethernet: return QStringLiteral("ethernet");
    case QNetworkInterface::Wifi: return QStringLiteral("wifi");
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216: return QStringLiteral("mobile");
    case QNetworkInterface::Ieee1394: return QStringLiteral("other");
    case QNetworkInterface::Virtual: return QStringLiteral("vpn");
    default: return QStringLiteral("other");
    }
}

QStringList fromInterfaces() {
    QStringList types;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        // An interface counts only if it is up, running, not loopback and has an address. Types
        // are listed once: two Ethernet adapters and one Wi-Fi adapter give "ethernet" and "wifi",
        // in the order the system lists them.
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack) || iface.addressEntries().isEmpty())
            continue;
        const QString type = interfaceType(iface);
        if (!types.contains(type)) types << type;
    }
    return types.isEmpty() ? QStringList{QStringLiteral("none")} : types;
}

QString mediumName(QNetworkInformation::TransportMedium medium) {
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet: return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::Cellular: return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::WiFi: return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Bluetooth: return QStringLiteral("bluetooth");
    default: return QStringLiteral("other");
    }
}

}  // namespace

QStringList ConnectivityPlugin::currentTypes() {
    QNetworkInformation* info = information();
    // Unknown reachability is no proof of being offline, so the interfaces decide. Past the
    // Disconnected test below, any other reachability counts as connected, even if it is only
    // local.
    if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown) return fromInterfaces();
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {QStringLiteral("none")};
    if (info->supports(QNetworkInformation::Feature::TransportMedium)) return {mediumName(info->transportMedium())};
    return fromInterfaces();
}

ConnectivityPlugin::ConnectivityPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kConnectivityEvents))) {
    MethodTable(QString::fromLatin1(engine::channels::kConnectivity))
        .on(QStringLiteral("check"), [](const engine::MethodCall&) { return QVariant(currentTypes()); })
        .install(registrar);
    // The backend loads on first use, not during start-up.
    connect(events_, &engine::EventStream::listening, this, [this](bool active) {
        if (active) watch();
    });
}

void ConnectivityPlugin::watch() {
    // The flag is not reset when listeners leave. Without it a second round of listening would
    // connect the signals again and run notify() twice for each change.
    if (watching_) return;
    watching_ = true;
    if (QNetworkInformation* info = information()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &ConnectivityPlugin::notify);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &ConnectivityPlugin::notify);
    }
}

void ConnectivityPlugin::registerWith(const engine::PluginRegistrar& registrar) { new ConnectivityPlugin(registrar); }

void ConnectivityPlugin::notify() {
    const QStringList types = currentTypes();
    // Reachability and medium can both signal for one change, and this drops the repeat.
    // currentTypes() never returns an empty list, so the first notification differs from the
    // initial last_ and is sent. The comparison also depends on order.
    if (types == last_) return;
    last_ = types;
    events_->send(types);
}

}  // namespace host::plugins
