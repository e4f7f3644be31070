#include <QCoreApplication>
#include <QDebug>
#include <QPixmapCache>
#include <QStringList>

#include "app/api_service/api_service_storage_services.h"
#include "app/core/network/network_service.h"
#include "app/helpers/clock.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/platform_brightness.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/onboarding/theme_picker_sheet.h"
#include "app/routes/route_table.h"
#include "app/services/adaptive/adaptive_image_config.h"
#include "app/services/adaptive/adaptive_storage.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/cleanup/cache_cleanup_service.h"
#include "app/services/cleanup/memory_manager.h"
#include "app/services/content_versions/content_versions_service.h"
#include "app/services/device/device_analytics.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/device/frame_telemetry_service.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/recovery/app_migration_service.h"
#include "app/services/recovery/background_sync_service.h"
#include "app/services/recovery/data_recovery_service.h"
#include "app/services/recovery/timer_task_scheduler.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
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
// low 100/50. Qt's pixmap cache is bounded by size only, so the entry count has no knob here.
void applyImageCacheLimits() {
    try {
        const int megabytes = AdaptiveImageConfig::maxCacheSizeMB();
        if (megabytes > 0) QPixmapCache::setCacheLimit(megabytes * 1024);
    } catch (const std::exception&) {
        // The cache keeps its defaults.
    }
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

// Starts `start` as its own task, its failure logged; nothing waits for it.
void startLogged(const QString& name, std::function<QCoro::Task<void>()> start) { logged(name, std::move(start)); }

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

QCoro::Task<void> initializeAnalyticsThenSync() {
    auto& analytics = OfflineAnalyticsService::instance();
    auto init = analytics.initialize();
    co_await std::move(init);
    auto sync = analytics.sync();
    co_await std::move(sync);
}

// Every report of the status "online" hands the study events and the pending drafts to the
// offline queue again, for the life of the process.
void replayStudyDataWhenOnline() {
    QObject::connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, QCoreApplication::instance(),
                     [](ConnectionStatus status) {
                         if (status != ConnectionStatus::online) return;
                         startLogged(QStringLiteral("OfflineAnalyticsService.sync"), []() -> QCoro::Task<void> {
                             auto sync = OfflineAnalyticsService::instance().sync();
                             co_await std::move(sync);
                         });
                         startLogged(QStringLiteral("DiscussionDraftService.postPending"), []() -> QCoro::Task<void> {
                             auto post = DiscussionDraftService::instance().postPending();
                             co_await std::move(post);
                         });
                     });
}

// Two seconds after the bootstrap started: the content-version check, which logs every module
// the server has moved on. Its errors end it silently.
QCoro::Task<void> checkContentVersions() {
    try {
        auto check = ContentVersionsService::instance().logDeltas();
        co_await std::move(check);
    } catch (...) {
    }
}

void scheduleContentVersionCheck() {
    constexpr qint64 kDelayMs = 2000;
    Clock::singleShot(kDelayMs, QCoreApplication::instance(), [] { checkContentVersions(); });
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
    // registerWalkthroughOverlay, loadTextScale, bootstrapMcqSessions, createMcqSessionSync and
    // bootstrapPendingSubmissions are filled by the services that provide them.
    s.hydrateDeviceTierRules = [] { return DeviceTierRulesService::instance().hydrateFromCache(); };
    s.initDevicePerformance = [] { return DevicePerformance::initialize(); };
    s.initBoxStore = []() -> QCoro::Task<void> {
        BoxStore::instance().setFolder(AppSupportFolder::path());
        co_return;
    };
    // The box key, the shared boxes and the notes database are made ready after the first frame
    // (stage 3, HiveBoxes.init reads the key first): the splash needs none of them, their users
    // open them on demand anyway, and the credential store is not loaded before the window shows.
    s.applyImageCacheLimits = &applyImageCacheLimits;
    s.attachMemoryManager = [] { MemoryManager::instance().attach(); };
    s.startFrameTelemetry = [] { FrameTelemetryService::instance().start(); };
    s.installStaleCachePurge = [] {
        OfflineQueue::setPurgeHook([]() -> QCoro::Task<int> { co_return CachedHttp::purgeStale(); });
    };
    // The queue's connectivity listener starts after the first frame (stage 3): listening loads the
    // host's network-information backend (D-Bus and a Qt plug-in), which the window need not wait for.

    // Stage 2.
    s.initFirebase = [] { return invokeChannel(QString::fromLatin1(engine::channels::kFirebaseCore), QStringLiteral("initializeApp")); };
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
        B{QStringLiteral("HiveBoxes.init + DbHelper.initDatabase"),
          [] {
              logged(QStringLiteral("HiveBoxes.init"), [] { return HiveBoxes::init(); });
              try {
                  AppDatabase::instance().database();
              } catch (const std::exception& e) {
                  qWarning().noquote() << QStringLiteral("[DB] DbHelper.initDatabase failed: ") + QString::fromUtf8(e.what());
              }
          }},
        B{QStringLiteral("OfflineQueue.startConnectivityListener"), [] { OfflineQueue::instance().startConnectivityListener(); }},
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
        B{QStringLiteral("DeviceAnalytics.report"),
          [] { startLogged(QStringLiteral("DeviceAnalytics.report"), [] { return DeviceAnalytics::report(); }); }},
        B{QStringLiteral("DeviceTierRulesService.refreshFromBackend"),
          [] {
              startLogged(QStringLiteral("DeviceTierRulesService.refreshFromBackend"),
                          [] { return DeviceTierRulesService::instance().refreshFromBackend(); });
          }},
        B{QStringLiteral("resolveAdaptiveStorage"), [] { resolveAdaptiveStorage(); }},
        B{QStringLiteral("OfflineAnalyticsService.initialize then sync"),
          [] { startLogged(QStringLiteral("OfflineAnalyticsService.initialize"), &initializeAnalyticsThenSync); }},
        B{QStringLiteral("DiscussionDraftService.initialize"),
          [] {
              startLogged(QStringLiteral("DiscussionDraftService.initialize"), [] { return DiscussionDraftService::instance().initialize(); });
          }},
        B{QStringLiteral("AppMigrationService.runIfNeeded"),
          [] { startLogged(QStringLiteral("AppMigrationService.runIfNeeded"), [] { return AppMigrationService::instance().runIfNeeded(); }); }},
        B{QStringLiteral("connection status online → OfflineAnalyticsService.sync + DiscussionDraftService.postPending"),
          &replayStudyDataWhenOnline},
        B{QStringLiteral("MockPrefetchService / NotesPrefetchService / BackgroundSyncService.initialize"),
          [] {
              startLogged(QStringLiteral("MockPrefetchService.initialize"), [] { return MockPrefetchService::instance().initialize(); });
              startLogged(QStringLiteral("NotesPrefetchService.initialize"), [] { return NotesPrefetchService::instance().initialize(); });
              startLogged(QStringLiteral("BackgroundSyncService.initialize"), [] {
                  // No system service wakes a desktop app: the cycle runs on a timer while the program does.
                  BackgroundSyncService::instance().setScheduler(new TimerTaskScheduler({}, QCoreApplication::instance()));
                  return BackgroundSyncService::instance().initialize();
              });
          }},
        B{QStringLiteral("content-version check after 2 s"), &scheduleContentVersionCheck},
        B{QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded + CacheCleanupService.cleanupIfNeeded"),
          [] {
              startLogged(QStringLiteral("DataRecoveryService.stampFirstLaunchIfNeeded"),
                          [] { return DataRecoveryService::instance().stampFirstLaunchIfNeeded(); });
              startLogged(QStringLiteral("CacheCleanupService.cleanupIfNeeded"), []() -> QCoro::Task<void> {
                  auto cleanup = CacheCleanupService::instance().cleanupIfNeeded();
                  co_await std::move(cleanup);
              });
          }},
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
    // The sign-in flows warm these lists through the recovery service; the calls live in the
    // API layer, which the services below it cannot reach.
    DataRecoveryService::instance().setWarmupTasks(storage_services::signInWarmups());
    AppStartup::main(productionSteps(engine));
    return 0;
}

}  // namespace app

extern "C" Q_DECL_EXPORT int pelskora_app_entry(engine::Engine* engine) {
    return engine ? app::main(*engine, engine->arguments()) : 1;
}
