#pragma once
#include "app/core/app_export.h"
#include <QString>

// How capable the machine is; the order matters (a lower value is a weaker machine).
enum class PerformanceTier { low, medium, high };

// "low", "medium", "high".
APP_EXPORT QString performanceTierName(PerformanceTier tier);
// "PerformanceTier.low", … (the form the start-up log prints).
APP_EXPORT QString performanceTierQualifiedName(PerformanceTier tier);
// The tier named by `name`, or nothing for any other text.
APP_EXPORT bool performanceTierFromName(const QString& name, PerformanceTier* tier);

// One value per tier, looked up by the tier's index: index 2 and above is the high value, 1 the
// medium value, 0 the low value. Every per-tier table of the app reads through it.
template <typename T>
constexpr const T& pickByTier(PerformanceTier tier, const T& low, const T& medium, const T& high) {
    const int index = static_cast<int>(tier);
    if (index >= 2) return high;
    if (index == 1) return medium;
    return low;
}
