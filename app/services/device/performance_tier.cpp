/*
 * Maps tiers to their text and back; parsing compares against performanceTierName, so the spelling
 * is kept in one place.
 */
#include "app/services/device/performance_tier.h"

QString performanceTierName(PerformanceTier tier) {
    switch (tier) {
    case PerformanceTier::low:
        return QStringLiteral("low");
    case PerformanceTier::medium:
        return QStringLiteral("medium");
    case PerformanceTier::high:
        return QStringLiteral("high");
    }
    // Reached only by a value cast from outside the three enumerators.
    return QStringLiteral("medium");
}

QString performanceTierQualifiedName(PerformanceTier tier) {
    return QStringLiteral("PerformanceTier.") + performanceTierName(tier);
}

// The match is case-sensitive, and on failure *tier keeps its value; tier may be null for a pure
// check.
bool performanceTierFromName(const QString& name, PerformanceTier* tier) {
    for (PerformanceTier candidate : {PerformanceTier::low, PerformanceTier::medium, PerformanceTier::high}) {
        if (name == performanceTierName(candidate)) {
            if (tier) *tier = candidate;
            return true;
        }
    }
    return false;
}
