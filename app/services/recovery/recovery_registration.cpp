/*
 * Registers three background tasks with the module registry, which start the migration, prefetch,
 * sync, first-launch and cleanup work through startTask, each under its own name. The service
 * instances are reached only inside the lambdas, so building a task does not itself need them. The
 * second task also gives the background sync service its scheduler.
 */
#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/cleanup/cache_cleanup_service.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/recovery/app_migration_service.h"
#include "app/services/recovery/background_sync_service.h"
#include "app/services/recovery/data_recovery_service.h"
#include "app/services/recovery/timer_task_scheduler.h"

namespace recovery_registration {

void registerModule(ModuleRegistry& registry) {
    registry.addBackgroundTask(QStringLiteral("AppMigrationService.runIfNeeded"), [] {
        startTask(QStringLiteral("AppMigrationService.runIfNeeded"), [] { return AppMigrationService::instance().runIfNeeded(); });
    });
    registry.addBackgroundTask(QStringLiteral("MockPrefetchService / NotesPrefetchService / BackgroundSyncService.initialize"), [] {
        startTask(QStringLiteral("MockPrefetchService.initialize"), [] { return MockPrefetchService::instance().initialize(); });
        startTask(QStringLiteral("NotesPrefetchService.initialize"), [] { return NotesPrefetchService::instance().initialize(); });
        // The scheduler has to be set before initialize, which configures it. Its empty network
        // check means the connectivity monitor is asked, and the application object owns it as
        // parent, since the sync service keeps just a plain pointer.
        startTask(QStringLiteral("BackgroundSyncService.initialize"), [] {
            // No system service wakes a desktop app: the cycle runs on a timer while the program does.
            BackgroundSyncService::instance().setScheduler(new TimerTaskScheduler({}, QCoreApplication::instance()));
            return BackgroundSyncService::instance().initialize();
        });
    });
    registry.addBackgroundTask(QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded + CacheCleanupService.cleanupIfNeeded"), [] {
        startTask(QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded"),
                  [] { return DataRecoveryService::instance().stampFirstLaunchIfNeeded(); });
        // This wrapper awaits the cleanup and drops whatever it yields, leaving a void task. It
        // captures nothing, so no capture can vanish while it is suspended.
        startTask(QStringLiteral("CacheCleanupService.cleanupIfNeeded"), []() -> QCoro::Task<void> {
            auto cleanup = CacheCleanupService::instance().cleanupIfNeeded();
            co_await std::move(cleanup);
        });
    });
}

}  // namespace recovery_registration
