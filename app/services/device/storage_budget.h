#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QtGlobal>

// How much room the disk has, as the offline settings show it ("Tier: COMFORTABLE").
enum class StorageTier { abundant, comfortable, tight, critical };
APP_EXPORT QString storageTierName(StorageTier tier);

// What the battery allows background downloads to do.
enum class BatteryHint { unknown, abundant, low, critical };

// The app's disk-cache allowance at one moment.
struct APP_EXPORT StorageBudget {
    StorageTier tier = StorageTier::tight;
    qint64 freeBytes = 0;       // free bytes at the last measurement
    qint64 appCachedBytes = 0;  // bytes the prefetchers report as cached
    qint64 budgetBytes = 0;     // bytes the app may keep cached on this tier

    // The budget left, never below 0.
    qint64 remainingBytes() const { return qMax<qint64>(0, budgetBytes - appCachedBytes); }

    // The tier and budget for a free-byte count (0 or less: never measured).
    static StorageBudget classify(qint64 freeBytes, qint64 appCachedBytes);
};
