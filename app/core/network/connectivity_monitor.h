#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QCoroTask>

namespace engine {
class EventChannel;
}

// The platform's connectivity report, through the host's connectivity plug-in: a list of
// active connection kinds ("wifi", "ethernet", "mobile", "vpn", "other", …), where "none" means
// no connection. One instance per process, shared by every listener.
class APP_EXPORT ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    static ConnectivityMonitor& instance();

    // The current list; throws engine::ChannelError when the plug-in cannot answer.
    QCoro::Task<QStringList> checkConnectivity();
    // Starts listening to the plug-in's change events (once); changes arrive as `changed`.
    void startListening();

    // True when the list holds no usable connection: empty or all "none".
    static bool isOffline(const QStringList& kinds);
    // True when the list holds an unmetered connection: Wi-Fi or Ethernet.
    static bool isUnmetered(const QStringList& kinds);

signals:
    void changed(const QStringList& kinds);

private:
    ConnectivityMonitor() = default;
    QPointer<engine::EventChannel> events_;
};
