#pragma once
#include <optional>

namespace host {

// One reading of the machine's battery. A machine without a battery has no reading.
struct BatteryReading {
    enum class State { Unknown, Charging, Discharging, Full, ConnectedNotCharging };
    int percent = -1;  // 0..100, -1 when the system does not tell
    State state = State::Unknown;
};

// The platform's reading (sysfs on Linux, the power status on Windows); none without a battery.
std::optional<BatteryReading> ReadBattery();

}  // namespace host
