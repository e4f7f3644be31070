/*
 * Answers whether a download may be cached, by weighing the battery hint against a storage budget.
 * canCache() asks readBatteryHint() first and currentBudget() second; each reuses a recent reading
 * and measures again when it is too old. Disk readings and the running total of cached bytes live
 * in the preferences, while the battery reading lives in this one shared object. Callers report
 * what they wrote or deleted, and those reports feed the next budget.
 */
#include "app/services/device/device_capacity_service.h"

#include "app/helpers/clock.h"
#include "app/services/device/device_log.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// A key that was never written reads as 0, which currentBudget() takes as "never measured" for the
// total size.
qint64 storedInt(const char* key) { return Preferences::instance().getInt(QLatin1String(key)).value_or(0); }

}  // namespace

DeviceCapacityService& DeviceCapacityService::instance() {
    static DeviceCapacityService service;
    return service;
}

std::optional<DiskSpace> DeviceCapacityService::measureDisk() {
    try {
        return DiskSpaceProbe::measure(AppSupportFolder::path());
    } catch (const std::exception& e) {
        qCDebug(lcDevice).noquote() << QStringLiteral("DeviceCapacity._measureDisk failed: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QCoro::Task<StorageBudget> DeviceCapacityService::currentBudget() {
    auto& prefs = Preferences::instance();
    qint64 freeBytes = storedInt(kFreeBytesKey);
    const qint64 totalBytes = storedInt(kTotalBytesKey);
    const qint64 checkedAt = storedInt(kCheckedAtKey);
    const qint64 now = Clock::nowMs();
    // A reading exactly 30,000 ms old is still used; at 30,001 ms the disk is measured again. When
    // measuring fails, the stored free space is used and the check time stays as it was, so the
    // next call tries again.
    if (totalBytes == 0 || now - checkedAt > kDiskCacheMs) {
        if (const std::optional<DiskSpace> disk = measureDisk()) {
            freeBytes = disk->freeBytes;
            prefs.setInt(QLatin1String(kFreeBytesKey), disk->freeBytes);
            prefs.setInt(QLatin1String(kTotalBytesKey), disk->totalBytes);
            prefs.setInt(QLatin1String(kCheckedAtKey), now);
        }
    }
    co_return StorageBudget::classify(freeBytes, cachedBytes());
}

QCoro::Task<bool> DeviceCapacityService::canCache(qint64 bytes) {
    auto hintTask = readBatteryHint();
    const BatteryHint battery = co_await std::move(hintTask);
    // Checked before the budget, so a critical battery refuses without a disk measurement.
    if (battery == BatteryHint::critical) co_return false;
    auto budgetTask = currentBudget();
    const StorageBudget budget = co_await std::move(budgetTask);
    if (budget.tier == StorageTier::critical) co_return false;
    // A low battery or tight storage alone does not refuse here; the two together do.
    if (battery == BatteryHint::low && budget.tier == StorageTier::tight) co_return false;
    if (bytes > budget.remainingBytes()) co_return false;
    // Keeps 200 MiB of the disk free: with 500 MiB free, 300 MiB may pass and one byte more may
    // not. Below 200 MiB the limit is negative, so even 0 bytes are refused.
    if (bytes > budget.freeBytes - kHeadroomBytes) co_return false;
    co_return true;
}

qint64 DeviceCapacityService::cachedBytes() const { return qMax<qint64>(0, storedInt(kCachedBytesKey)); }

void DeviceCapacityService::addToCachedBytes(qint64 delta) {
    // Read and write with nothing in between: no other report can slip into the gap.
    const qint64 next = cachedBytes() + delta;
    // Deletes can exceed what was counted: a total of 100 less 250 would be -150 and is stored as
    // 0.
    Preferences::instance().setInt(QLatin1String(kCachedBytesKey), next < 1 ? 0 : next);
}

QCoro::Task<void> DeviceCapacityService::recordCacheWrite(qint64 bytes) {
    if (bytes > 0) addToCachedBytes(bytes);
    co_return;
}

QCoro::Task<void> DeviceCapacityService::recordCacheDelete(qint64 bytes) {
    if (bytes > 0) addToCachedBytes(-bytes);
    co_return;
}

// The power state outranks the level, so 5% while charging is abundant. On battery, 14 is
// critical, 15 and 49 are low, and 50 is abundant; a negative level means it is not known.
BatteryHint DeviceCapacityService::hintFor(int level, const QString& state) {
    if (state == QLatin1String("charging") || state == QLatin1String("full") || state == QLatin1String("connectedNotCharging"))
        return BatteryHint::abundant;
    if (level < 0) return BatteryHint::unknown;
    if (level < 15) return BatteryHint::critical;
    if (level < 50) return BatteryHint::low;
    return BatteryHint::abundant;
}

QCoro::Task<BatteryHint> DeviceCapacityService::readBatteryHint() {
    const qint64 now = Clock::nowMs();
    // A level of -1 is never served from the cache, so a machine without a battery is asked again
    // on each call.
    if (now - lastBatteryReadMs_ < kBatteryCacheMs && lastBatteryLevel_ >= 0)
        co_return hintFor(lastBatteryLevel_, lastBatteryState_);
    try {
        const engine::MethodChannel battery(QString::fromLatin1(engine::channels::kBattery));
        auto levelTask = battery.invoke(QStringLiteral("getBatteryLevel"));
        const QVariant level = co_await std::move(levelTask);
        auto stateTask = battery.invoke(QStringLiteral("getBatteryState"));
        const QVariant state = co_await std::move(stateTask);
        // A machine without a battery answers no level: it counts as unknown (mains powered
        // machines usually report "unknown" as their state too).
        lastBatteryLevel_ = level.isValid() && !level.isNull() ? level.toInt() : -1;
        lastBatteryState_ = state.toString().isEmpty() ? QStringLiteral("unknown") : state.toString();
        // The clock is read again because the two replies may have taken time; the age counts from
        // their arrival.
        lastBatteryReadMs_ = Clock::nowMs();
        co_return hintFor(lastBatteryLevel_, lastBatteryState_);
    } catch (const std::exception& e) {
        qCDebug(lcDevice).noquote() << QStringLiteral("DeviceCapacity.readBatteryHint failed: ") + QString::fromUtf8(e.what());
        // The members are assigned only after both replies, so a failure on either leaves the
        // earlier reading whole.
        co_return BatteryHint::unknown;
    }
}

void DeviceCapacityService::resetForTesting() {
    lastBatteryLevel_ = -1;
    lastBatteryState_ = QStringLiteral("unknown");
    lastBatteryReadMs_ = 0;
}
