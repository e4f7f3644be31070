#include <QPixmapCache>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/models/json_kit.h"
#include "app/services/adaptive/adaptive_image_config.h"
#include "app/services/adaptive/adaptive_storage.h"
#include "app/services/prefetch/notes_prefetch_service.h"

namespace adaptive_registration {

namespace {

// Image cache limits of the device tier (entries, megabytes): high 500/200, medium 200/100,
// low 100/50. Qt's pixmap cache is bounded by size only, so the entry count has no knob here.
void applyImageCacheLimits() {
    try {
        const int megabytes = AdaptiveImageConfig::maxCacheSizeMB();
        if (megabytes > 0) QPixmapCache::setCacheLimit(megabytes * 1024);
    } catch (const std::exception&) {
        // The cache keeps its defaults.
    }
}

// The notes prefetch window from the storage policy ("notes_cache_chapters", 5 when absent or
// null); anything unreadable leaves the window as it is.
QCoro::Task<void> resolveAdaptiveStorage() {
    try {
        auto configTask = AdaptiveStorage::getConfig();
        const Json config = co_await std::move(configTask);
        const Json& chapters = json_kit::valueAt(config, "notes_cache_chapters");
        if (chapters.is_null()) {
            NotesPrefetchService::setPrefetchWindow(NotesPrefetchService::kDefaultWindow);
        } else if (chapters.is_number_integer()) {
            NotesPrefetchService::setPrefetchWindow(static_cast<int>(qBound<qint64>(qint64(-1), chapters.get<qint64>(), qint64(1000))));
        }
    } catch (const std::exception&) {
    }
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.startup().applyImageCacheLimits = &applyImageCacheLimits;
    registry.addBackgroundTask(QStringLiteral("resolveAdaptiveStorage"),
                               [] { startTask(QStringLiteral("resolveAdaptiveStorage"), &resolveAdaptiveStorage); });
}

}  // namespace adaptive_registration
