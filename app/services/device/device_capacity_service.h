#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/services/device/disk_space_probe.h"
#include "app/services/device/storage_budget.h"

// Decides whether a background download may add bytes to the app's disk cache: a running total
// of what the prefetchers cached ("cap.app_cached_bytes"), the free disk space (measured at most
// every 30 s) and the battery (read at most every 60 s).
//
// The running total is changed by one synchronous read-modify-write per report, so reports
// that overlap (several downloads finishing together) can never lose one another's bytes.
class APP_EXPORT DeviceCapacityService {
public:
    static constexpr const char* kFreeBytesKey = "cap.last_disk_free_bytes";
    static constexpr const char* kTotalBytesKey = "cap.last_disk_total_bytes";
    static constexpr const char* kCheckedAtKey = "cap.last_checked_at";
    static constexpr const char* kCachedBytesKey = "cap.app_cached_bytes";
    static constexpr qint64 kDiskCacheMs = 30'000;
    static constexpr qint64 kBatteryCacheMs = 60'000;
    static constexpr qint64 kHeadroomBytes = 200LL * 1024 * 1024;

    static DeviceCapacityService& instance();

    QCoro::Task<StorageBudget> currentBudget();
    QCoro::Task<bool> canCache(qint64 bytes);
    // Adjust the running total; counts of 0 or below are ignored; the total never goes below 0.
    QCoro::Task<void> recordCacheWrite(qint64 bytes);
    QCoro::Task<void> recordCacheDelete(qint64 bytes);
    QCoro::Task<BatteryHint> readBatteryHint();
    // The running total as stored.
    qint64 cachedBytes() const;

    // Forgets the battery reading (tests).
    void resetForTesting();

private:
    DeviceCapacityService() = default;
    std::optional<DiskSpace> measureDisk();
    void addToCachedBytes(qint64 delta);
    static BatteryHint hintFor(int level, const QString& state);

    int lastBatteryLevel_ = -1;
    QString lastBatteryState_ = QStringLiteral("unknown");
    qint64 lastBatteryReadMs_ = 0;
};
