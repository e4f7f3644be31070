/*
 * Reads the battery's charge and state from the small text files the Linux kernel keeps for each
 * power supply. The supply folders are walked in name order, and the first battery not marked
 * absent gives the reading. When none matches, the result is an empty optional.
 */
#include <QDir>
#include <QFile>

#include "host/platform/portable/battery_reading.h"

namespace host {

namespace {

QString readLine(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty text, so callers handle it like any other
    // unexpected value.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

BatteryReading::State stateFrom(const QString& status) {
    if (status == QLatin1String("Charging")) return BatteryReading::State::Charging;
    if (status == QLatin1String("Discharging")) return BatteryReading::State::Discharging;
    if (status == QLatin1String("Full")) return BatteryReading::State::Full;
    if (status == QLatin1String("Not charging")) return BatteryReading::State::ConnectedNotCharging;
    return BatteryReading::State::Unknown;
}

}  // namespace

// The first supply of type "Battery" under /sys/class/power_supply (the folder can be moved
// with PELSKORA_POWER_SUPPLY_DIR for tests).
std::optional<BatteryReading> ReadBattery() {
    const QByteArray override = qgetenv("PELSKORA_POWER_SUPPLY_DIR");
    const QDir root(override.isEmpty() ? QStringLiteral("/sys/class/power_supply") : QString::fromLocal8Bit(override));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString dir = root.filePath(name);
        if (readLine(dir + QStringLiteral("/type")) != QLatin1String("Battery")) continue;
        // Only an explicit "0" skips the battery; one without this file counts as present.
        if (readLine(dir + QStringLiteral("/present")) == QLatin1String("0")) continue;
        BatteryReading reading;
        bool ok = false;
        const int capacity = readLine(dir + QStringLiteral("/capacity")).toInt(&ok);
        // -1 means the charge is unknown, while a number out of range is clamped, so 104 becomes
        // 100.
        reading.percent = ok ? qBound(0, capacity, 100) : -1;
        reading.state = stateFrom(readLine(dir + QStringLiteral("/status")));
        return reading;
    }
    return std::nullopt;
}

}  // namespace host
