/*
 * Answers battery queries with a fresh reading for each call and sends the charging state as
 * events while someone listens. The listening signal starts and stops a timer that drives poll(),
 * and lastState_ holds the last word sent so that only changes go out.
 */
#include "host/plugins/battery/battery_plugin.h"

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/platform/portable/battery_reading.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

QString stateName(BatteryReading::State state) {
    switch (state) {
    case BatteryReading::State::Charging: return QStringLiteral("charging");
    case BatteryReading::State::Discharging: return QStringLiteral("discharging");
    case BatteryReading::State::Full: return QStringLiteral("full");
    case BatteryReading::State::ConnectedNotCharging: return QStringLiteral("connectedNotCharging");
    default: return QStringLiteral("unknown");
    }
}

}  // namespace

QString BatteryPlugin::currentState() {
    // Without a reading the state is "unknown", the same word as for a state that stateName() does
    // not list.
    const auto reading = ReadBattery();
    return reading ? stateName(reading->state) : QStringLiteral("unknown");
}

BatteryPlugin::BatteryPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kBatteryEvents))) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kBattery))
        .on(QStringLiteral("getBatteryLevel"), [](const MethodCall&) {
            const auto reading = ReadBattery();
            // A negative percentage means the level is not known and answers null, while 0 is a
            // real level and is passed on.
            return reading && reading->percent >= 0 ? QVariant(reading->percent) : QVariant();
        })
        .on(QStringLiteral("getBatteryState"), [](const MethodCall&) { return QVariant(currentState()); })
        .on(QStringLiteral("isInBatterySaveMode"), [](const MethodCall&) { return QVariant(false); })
        .install(registrar);

    // The state is polled, so a change can reach the app up to about 30 seconds late.
    timer_.setInterval(30000);
    connect(&timer_, &QTimer::timeout, this, &BatteryPlugin::poll);
    connect(events_, &engine::EventStream::listening, this, [this](bool active) {
        if (!active) {
            timer_.stop();
            return;
        }
        // currentState() never gives an empty text, so clearing the last state makes the next poll
        // send. A new listener thus gets the current state at once instead of waiting for a
        // change.
        lastState_.clear();
        poll();
        timer_.start();
    });
}

void BatteryPlugin::registerWith(const engine::PluginRegistrar& registrar) { new BatteryPlugin(registrar); }

void BatteryPlugin::poll() {
    const QString state = currentState();
    // Readings of charging, charging and discharging in turn send two events, not three.
    if (state == lastState_) return;
    lastState_ = state;
    events_->send(state);
}

}  // namespace host::plugins
