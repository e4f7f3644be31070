/*
 * Reads the device tier on each call: 0 ms on low, otherwise 250 with blur, 200 without.
 */
#include "app/modules/challenges/store/adaptive_challenge.h"

#include "app/services/device/device_performance.h"

bool AdaptiveChallenge::isLow() { return DevicePerformance::tier() == PerformanceTier::low; }

qint64 AdaptiveChallenge::transition() {
    if (isLow()) return 0;
    return DevicePerformance::enableBlur() ? 250 : 200;
}
