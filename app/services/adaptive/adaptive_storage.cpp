/*
 * Works out the storage policy from the device tier and the free disk space. getConfig reads the
 * tier, awaits freeDiskMB, then returns either the low-disk map or a copy of the tier's map with a
 * warning flag added. A failed probe is logged and replaced by an assumed amount, so it does not
 * stop the policy from being made.
 */
#include "app/services/adaptive/adaptive_storage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/services/adaptive/adaptive_log.h"
#include "app/services/adaptive/adaptive_table.h"
#include "app/services/device/disk_space_probe.h"

namespace {

const AdaptiveTable& tiers() {
    static const AdaptiveTable table{
        Json{{"mcq_cache_modules", 3}, {"mock_prefetch_next", false}, {"notes_cache_chapters", 3}, {"video_download_quality", "360p"},
             {"max_video_downloads", 3}, {"hive_compact_threshold", 30}, {"clear_old_cache_days", 7}, {"aggressive_cleanup", false}},
        Json{{"mcq_cache_modules", 5}, {"mock_prefetch_next", true}, {"notes_cache_chapters", 5}, {"video_download_quality", "480p"},
             {"max_video_downloads", 5}, {"hive_compact_threshold", 50}, {"clear_old_cache_days", 14}, {"aggressive_cleanup", false}},
        Json{{"mcq_cache_modules", 10}, {"mock_prefetch_next", true}, {"notes_cache_chapters", 10}, {"video_download_quality", "720p"},
             {"max_video_downloads", 10}, {"hive_compact_threshold", 100}, {"clear_old_cache_days", 30}, {"aggressive_cleanup", false}},
    };
    return table;
}

// Has the same keys as the tier maps, so readers need no special case. It lowers the low tier's
// counts further (1 cached chapter instead of 3) and is the only map with aggressive_cleanup on.
const Json& lowDiskPolicy() {
    static const Json policy{{"mcq_cache_modules", 1},      {"mock_prefetch_next", false},     {"notes_cache_chapters", 1},
                             {"video_download_quality", "360p"}, {"max_video_downloads", 1}, {"hive_compact_threshold", 15},
                             {"clear_old_cache_days", 1},    {"aggressive_cleanup", true}};
    return policy;
}

// The documents folder, or the nearest folder above it that exists (a fresh account may not
// have one yet; it lives on the same volume).
QString existingDocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // freeDiskMB catches this and reports kUnknownFreeMb.
    if (folder.isEmpty()) throw std::runtime_error("no documents folder");
    QDir dir(folder);
    while (!dir.exists() && dir.cdUp()) {
    }
    return dir.absolutePath();
}

}  // namespace

QCoro::Task<qint64> AdaptiveStorage::freeDiskMB() {
    try {
        const std::optional<DiskSpace> disk = DiskSpaceProbe::measure(existingDocumentsFolder());
        if (!disk) throw std::runtime_error("volume not readable");
        // Whole megabytes, rounded down: one byte short of 200 MB gives 199 and so selects the
        // low-disk policy.
        co_return disk->freeBytes / (1024 * 1024);
    } catch (const std::exception& e) {
        qCDebug(lcAdaptive).noquote() << QStringLiteral("[AdaptiveStorage] free-space probe failed: ") + QString::fromUtf8(e.what());
        co_return kUnknownFreeMb;
    }
}

QCoro::Task<Json> AdaptiveStorage::getConfig() {
    const PerformanceTier tier = DevicePerformance::tier();
    auto probe = freeDiskMB();
    const qint64 freeMb = co_await std::move(probe);
    if (freeMb < kLowDiskMb) co_return lowDiskPolicy();
    // A copy, because the flag added below must not end up in the shared static table.
    Json policy = pickByTier(tier, tiers().low, tiers().medium, tiers().high);
    const qint64 warnBelow = pickByTier<qint64>(tier, 500, 300, 200);
    // With 350 MB free the low tier warns (below 500) and the medium tier does not (300 or more).
    // The low-disk map is returned earlier and lacks this key.
    policy["warn_low_storage"] = freeMb < warnBelow;
    co_return policy;
}
