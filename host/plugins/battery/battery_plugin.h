#pragma once
#include <QObject>
#include <QTimer>

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Battery information (sysfs on Linux, the power status on Windows).
//
// Channel "pelskora/battery":
//   getBatteryLevel {}      -> int percent 0..100, or null when the machine has no battery
//                              or does not tell
//   getBatteryState {}      -> "charging" | "discharging" | "full" | "connectedNotCharging" | "unknown"
//                              ("unknown" also when there is no battery)
//   isInBatterySaveMode {}  -> false (no desktop power-saver signal is read)
// Event channel "pelskora/battery/events": the state text whenever it changes, checked every
// 30 s while someone listens.
class BatteryPlugin : public QObject {
    Q_OBJECT
public:
    explicit BatteryPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static QString currentState();

private:
    void poll();
    engine::EventStream* events_;
    QTimer timer_;
    QString lastState_;
};

}  // namespace host::plugins
