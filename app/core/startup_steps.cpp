/*
 * Lists the background steps in the order they start after the first frame. The texts work as
 * keys: a module fills an entry by registering a task under the same name, as the network module
 * does. Position settles only when a step starts; none is awaited, so a step that needs an earlier
 * one's result cannot rely on standing below it.
 */
#include "app/core/startup_steps.h"

#include <QStringList>

QStringList standardBackgroundOrder() {
    // An entry that names several services is still one step, and its whole text, signs and arrows
    // included, is the key.
    return {
        QStringLiteral("HiveBoxes.init + DbHelper.initDatabase"),
        QStringLiteral("McqSessionPersistence.bootstrap + PendingSubmissionQueue.bootstrap"),
        QStringLiteral("OfflineQueue.startConnectivityListener"),
        QStringLiteral("UpdateManager.bootstrap"),
        QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"),
        QStringLiteral("OfflineQueue.flush"),
        QStringLiteral("SolutionAnnotationService.resumePending"),
        QStringLiteral("SyncEngine.init"),
        QStringLiteral("NetworkService.initialize"),
        QStringLiteral("DeviceAnalytics.report"),
        QStringLiteral("DeviceTierRulesService.refreshFromBackend"),
        QStringLiteral("resolveAdaptiveStorage"),
        QStringLiteral("OfflineAnalyticsService.initialize then sync"),
        QStringLiteral("DiscussionDraftService.initialize"),
        QStringLiteral("AppMigrationService.runIfNeeded"),
        QStringLiteral("connection status online → OfflineAnalyticsService.sync + DiscussionDraftService.postPending"),
        QStringLiteral("MockPrefetchService / NotesPrefetchService / BackgroundSyncService.initialize"),
        QStringLiteral("content-version check after 2 s"),
        QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded + CacheCleanupService.cleanupIfNeeded"),
        QStringLiteral("ExamRecoveryService.check"),
        QStringLiteral("FcmTokenSyncService.sync"),
        QStringLiteral("AppBootstrapService.start"),
    };
}
