#include <QDebug>
#include <QPixmapCache>
#include <QStringList>

#include "app/core/network/network_service.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/platform_brightness.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/onboarding/theme_picker_sheet.h"
#include "app/routes/route_table.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "app/services/sync/sync_engine.h"
#include "app/shell/app_startup.h"
#include "app/shell/debug_overlay.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/gallery_page.h"
#include "app/shell/kit_shell_hooks.h"
#include "app/shell/my_app.h"
#include "app/shell/navigator.h"
#include "app/shell/remote_skin_sync.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/method_channel.h"

namespace app {

namespace {

// Image cache limits of the device tier (entries, megabytes): high 500/200, medium 200/100,
// low 100/50. The desktop counts as high until a saved override says otherwise.
void applyImageCacheLimits() {
    constexpr int kHighTierMegabytes = 200;
    QPixmapCache::setCacheLimit(kHighTierMegabytes * 1024);
}

QCoro::Task<void> invokeChannel(QString channel, QString method, QVariant args = {}) {
    const engine::MethodChannel ch(channel);
    auto task = ch.invoke(std::move(method), std::move(args));
    co_await std::move(task);
}

// Starts a task and logs its failure; nothing waits for it.
QCoro::Task<void> logged(QString name, std::function<QCoro::Task<void>()> start) {
    try {
        auto task = start();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning().noquote() << name + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
    }
}

void openGallery(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    auto route = std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new GalleryPage; });
    nav->push(route);
}

StartupSteps productionSteps(engine::Engine& engine) {
    StartupSteps s;
    QPointer<engine::EngineView> view = engine.view();
    s.view = [view]() -> QWidget* { return view.data(); };

    // Stage 1.
    s.initWindowManager = [] { return invokeChannel(QString::fromLatin1(engine::channels::kWindowManager), QStringLiteral("ensureInitialized")); };
    // PDF engines and cryptography need no start of their own here: QtPdf lives in the host's
    // PDF plug-in and OpenSSL initialises itself.
    // registerWalkthroughOverlay, hydrateDeviceTierRules, initDevicePerformance, loadTextScale,
    // bootstrapMcqSessions, createMcqSessionSync, bootstrapPendingSubmissions,
    // attachMemoryManager and startFrameTelemetry are filled by the services that provide them.
    s.initBoxStore = []() -> QCoro::Task<void> {
        BoxStore::instance().setFolder(AppSupportFolder::path());
        co_return;
    };
    s.initSecureHive = [] { return SecureHive::init(); };
    s.initHiveBoxes = [] { return HiveBoxes::init(); };
    s.applyImageCacheLimits = &applyImageCacheLimits;
    s.installStaleCachePurge = [] {
        OfflineQueue::setPurgeHook([]() -> QCoro::Task<int> { co_return CachedHttp::purgeStale(); });
    };
    s.startOfflineQueueListener = [] { OfflineQueue::instance().startConnectivityListener(); };

    // Stage 2.
    s.initFirebase = [] { return invokeChannel(QString::fromLatin1(engine::channels::kFirebaseCore), QStringLiteral("initializeApp")); };
    s.openAppDatabase = []() -> QCoro::Task<void> {
        AppDatabase::instance().database();
        co_return;
    };
    s.restoreEphemeralTheme = [] { return ThemePickerSheet::restoreEphemeralIfNeeded(); };
    s.loadTheme = [] { return ThemeManager::loadTheme(); };
    s.hydrateDebugOverlay = [] { return DebugOverlayController::instance().hydrate(); };
    s.initFirebaseService = [] { return RemoteSkinSync::instance().start(); };
    s.runRoot = [view] {
        if (view) view->setContent(new MyApp);
    };

    // Stage 3, in order. Entries without a start belong to services that later work adds.
    using B = StartupSteps::Background;
    s.postFirstFrame = {
        B{QStringLiteral("UpdateManager.bootstrap"), {}},
        B{QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"),
          [] { logged(QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"), [] { return SecureTokenStore::instance().migrateLegacyTokensIfNeeded(); }); }},
        // Pending "exam_batch_save" rows were reported saved to the exam: they are replayed with
        // the rest instead of being deleted.
        B{QStringLiteral("OfflineQueue.flush"),
          [] {
              logged(QStringLiteral("OfflineQueue.flush"), []() -> QCoro::Task<void> {
                  auto flush = OfflineQueue::instance().flush();
                  co_await std::move(flush);
              });
          }},
        B{QStringLiteral("SyncEngine.init"),
          [] { logged(QStringLiteral("SyncEngine.init"), [] { return SyncEngine::instance().init(); }); }},
        B{QStringLiteral("NetworkService.initialize"),
          [] { logged(QStringLiteral("NetworkService.initialize"), [] { return NetworkService::instance().initialize(); }); }},
        B{QStringLiteral("DeviceAnalytics.report"), {}},
        B{QStringLiteral("DeviceTierRulesService.refreshFromBackend"), {}},
        B{QStringLiteral("resolveAdaptiveStorage"), {}},
        B{QStringLiteral("OfflineAnalyticsService.initialize then sync"), {}},
        B{QStringLiteral("DiscussionDraftService.initialize"), {}},
        B{QStringLiteral("AppMigrationService.runIfNeeded"), {}},
        B{QStringLiteral("connection status online → OfflineAnalyticsService.sync + DiscussionDraftService.postPending"), {}},
        B{QStringLiteral("MockPrefetchService / NotesPrefetchService / BackgroundSyncService.initialize"), {}},
        B{QStringLiteral("content-version check after 2 s"), {}},
        B{QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded + CacheCleanupService.cleanupIfNeeded"), {}},
        B{QStringLiteral("FcmTokenSyncService.sync"), {}},
    };
    return s;
}

}  // namespace

// Start-up of the app module. Runs on the UI thread once the host has registered its plug-ins;
// the entry-point arguments are not read (links arrive through the app-links plug-in).
int main(engine::Engine& engine, const QStringList& args) {
    Q_UNUSED(args);
    AppFonts::load();
    PlatformBrightness::instance().watchApplication();
    app_routes::installRouteTable();
    DebugOverlay::setGalleryOpener(&openGallery);
    installKitShellHooks();
    installUpdateGate();
    AppStartup::main(productionSteps(engine));
    return 0;
}

}  // namespace app

extern "C" Q_DECL_EXPORT int pelskora_app_entry(engine::Engine* engine) {
    return engine ? app::main(*engine, engine->arguments()) : 1;
}
