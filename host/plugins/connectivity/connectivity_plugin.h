#pragma once
#include <QObject>
#include <QStringList>

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Connectivity information from QNetworkInformation; where the system has no network
// information backend, from the network interfaces that are up.
//
// Channel "pelskora/connectivity":
//   check {}   -> list of texts: any of "wifi", "ethernet", "mobile", "bluetooth", "vpn",
//                 "other", or exactly ["none"] when offline
// Event channel "pelskora/connectivity/events": the same list whenever it changes.
class ConnectivityPlugin : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static QStringList currentTypes();

private:
    void notify();
    void watch();
    bool watching_ = false;
    engine::EventStream* events_;
    QStringList last_;
};

}  // namespace host::plugins
