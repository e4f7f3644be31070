#include "host/platform/portable/battery_reading.h"
#include "host/platform/windows/win32_host.h"

namespace host {

std::optional<BatteryReading> ReadBattery() {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) return std::nullopt;
    // 128 = no system battery, 255 = unknown status.
    if (status.BatteryFlag == 128 || status.BatteryFlag == 255) return std::nullopt;
    BatteryReading reading;
    reading.percent = status.BatteryLifePercent <= 100 ? status.BatteryLifePercent : -1;
    if (status.BatteryFlag & 8) {
        reading.state = BatteryReading::State::Charging;
    } else if (status.ACLineStatus == 1) {
        reading.state = reading.percent == 100 ? BatteryReading::State::Full : BatteryReading::State::ConnectedNotCharging;
    } else if (status.ACLineStatus == 0) {
        reading.state = BatteryReading::State::Discharging;
    }
    return reading;
}

}  // namespace host
