#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

#include "app/core/module_declaration.h"
#include "app/core/module_registry.h"
#include "app/core/network/network_service.h"
#include "app/helpers/end_points.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/platform/app_bootstrap_service.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/disk_space_probe.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using storage_services_testing::writeFile;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

constexpr qint64 kMiB = 1024LL * 1024;

// The production registrations (every service area and module of the generated table) run on a
// fresh start-up sequence, as `main` runs them.
struct Wiring {
    StartupSteps steps;
    ModuleRegistry registry{steps};
    Wiring() { registerAllModules(registry); }

    QStringList backgroundNames() const {
        QStringList names;
        for (const StartupSteps::Background& entry : steps.postFirstFrame) names << entry.name;
        return names;
    }
    // Starts the background step of that name; a test fails when it is missing or empty.
    void startBackground(const QString& name) const {
        for (const StartupSteps::Background& entry : steps.postFirstFrame) {
            if (entry.name != name) continue;
            QVERIFY2(entry.start, qPrintable(name));
            entry.start();
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no background step ") + name));
    }
};

// The names of the stage 1 and 2 slots that the registrations filled (the shell's own slots,
// filled by `main` from the engine, are not part of the table).
QStringList filledSlots(const StartupSteps& s) {
    const QList<std::pair<const char*, bool>> entries{
        {"initBinding", bool(s.initBinding)},
        {"initWindowManager", bool(s.initWindowManager)},
        {"initPdfEngine", bool(s.initPdfEngine)},
        {"enableCryptography", bool(s.enableCryptography)},
        {"registerWalkthroughOverlay", bool(s.registerWalkthroughOverlay)},
        {"initSecondPdfEngine", bool(s.initSecondPdfEngine)},
        {"hydrateDeviceTierRules", bool(s.hydrateDeviceTierRules)},
        {"initDevicePerformance", bool(s.initDevicePerformance)},
        {"loadTextScale", bool(s.loadTextScale)},
        {"initBoxStore", bool(s.initBoxStore)},
        {"initSecureHive", bool(s.initSecureHive)},
        {"initHiveBoxes", bool(s.initHiveBoxes)},
        {"bootstrapMcqSessions", bool(s.bootstrapMcqSessions)},
        {"createMcqSessionSync", bool(s.createMcqSessionSync)},
        {"bootstrapPendingSubmissions", bool(s.bootstrapPendingSubmissions)},
        {"applyImageCacheLimits", bool(s.applyImageCacheLimits)},
        {"attachMemoryManager", bool(s.attachMemoryManager)},
        {"startFrameTelemetry", bool(s.startFrameTelemetry)},
        {"installStaleCachePurge", bool(s.installStaleCachePurge)},
        {"startOfflineQueueListener", bool(s.startOfflineQueueListener)},
        {"initFirebase", bool(s.initFirebase)},
        {"selectDatabaseFactory", bool(s.selectDatabaseFactory)},
        {"openAppDatabase", bool(s.openAppDatabase)},
        {"restoreEphemeralTheme", bool(s.restoreEphemeralTheme)},
        {"loadTheme", bool(s.loadTheme)},
        {"hydrateDebugOverlay", bool(s.hydrateDebugOverlay)},
        {"initFirebaseService", bool(s.initFirebaseService)},
        {"runRoot", bool(s.runRoot)},
    };
    QStringList names;
    for (const auto& [name, filled] : entries)
        if (filled) names << QString::fromLatin1(name);
    return names;
}

}  // namespace

// The start-up wiring of the program as the module table builds it: which steps exist and in
// which order, and what the wired steps do once started.
class StartupWiringTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        OfflineQueue::instance().resetForTesting();
        DiskSpaceProbe::setReaderForTesting([](const QString&) { return std::optional<DiskSpace>(DiskSpace{50'000 * kMiB, 200'000 * kMiB}); });
    }
    void cleanup() {
        DiskSpaceProbe::setReaderForTesting({});
        DevicePerformance::resetForTesting();
        OfflineAnalyticsService::instance().resetForTesting();
        OfflineQueue::instance().resetForTesting();
        world_.reset();
    }

    // After the first frame the steps start in the standard order. The ones no registration fills
    // belong to subsystems that are not built yet; the stage 1 and 2 slots the services fill are
    // the storage, device, session-sync, image-cache, cache-purge and theme steps (the saved
    // sessions open after the first frame), and the platform services start the remote
    // configuration.
    void theTableFillsTheStartupSequence() {
        const Wiring wiring;
        QCOMPARE(wiring.backgroundNames(), standardBackgroundOrder());
        QCOMPARE(wiring.registry.unfilledBackgroundTasks(),
                 (QStringList{"ExamRecoveryService.check", "FcmTokenSyncService.sync"}));
        QCOMPARE(filledSlots(wiring.steps),
                 (QStringList{"hydrateDeviceTierRules", "initDevicePerformance", "initBoxStore",
                              "createMcqSessionSync",
                              "applyImageCacheLimits", "attachMemoryManager", "startFrameTelemetry", "installStaleCachePurge",
                              "restoreEphemeralTheme",
                              "initFirebaseService"}));
        QVERIFY(registeredModuleNames().contains(QStringLiteral("debug")));
        // The app's own start-up hook runs last after the first frame, and it has nothing to
        // wait for.
        QCOMPARE(wiring.backgroundNames().last(), QStringLiteral("AppBootstrapService.start"));
        wiring.startBackground(QStringLiteral("AppBootstrapService.start"));
        QVERIFY(AppBootstrapService::start().isReady());
    }

    // The start road holds the splash, sign-in, the dashboard shell and home with the cards a
    // signed-in start shows at once (the home's cards, the tutor's strip, the recall card) and
    // what they link; a module joins it only by a START mark or as a dependency of one.
    void theStartRoadHoldsTheFirstScreensOnly() {
        QStringList start;
        for (const ModuleDeclaration& module : declaredModules())
            if (module.onStartRoad) start << module.name;
        start.sort();
        QCOMPARE(start, (QStringList{"attempt_engine", "auth", "dashboard", "debug", "home_cards", "onboarding", "recall", "tutor",
                                     "whats_new"}));
    }

    // A module loaded on first use declares in its app_module() every route its registration
    // adds (a route it did not declare would open the empty page until something else loaded
    // it), fills no start-up step (the start-up has run by then) and registers the stores whose
    // lookup is declared to load it.
    void theModulesOffTheStartRoadDeclareWhatTheyRegister() {
        int offTheRoad = 0;
        for (const ModuleDeclaration& module : declaredModules()) {
            if (module.onStartRoad) continue;
            ++offTheRoad;
            StartupSteps steps;
            ModuleRegistry registry(steps);
            QVERIFY2(registerOneModule(module.name, registry), qPrintable(module.name));
            QStringList routes;
            for (const RouteRow& row : registry.routes()) routes << row.name;
            routes.sort();
            QStringList declared = module.routes;
            declared.sort();
            QVERIFY2(routes == declared, qPrintable(module.name + QStringLiteral(" registers ") + routes.join(QLatin1Char(' ')) +
                                                    QStringLiteral("; declares ") + declared.join(QLatin1Char(' '))));
            QVERIFY2(filledSlots(steps).isEmpty(), qPrintable(module.name));
            QCOMPARE(registry.unfilledBackgroundTasks().size(), steps.postFirstFrame.size());
            for (const QString& store : module.stores)
                QVERIFY2(registry.storeNames().contains(store), qPrintable(module.name + QStringLiteral(": ") + store));
        }
        QVERIFY(offTheRoad > 0);
    }

    // The notes prefetch window follows the storage policy of the device tier, and a nearly full
    // disk narrows it to one chapter.
    void thePrefetchWindowFollowsTheStoragePolicy_data() {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<qint64>("freeMb");
        QTest::addColumn<int>("window");
        QTest::newRow("low tier") << "low" << qint64(50'000) << 3;
        QTest::newRow("medium tier") << "medium" << qint64(50'000) << 5;
        QTest::newRow("high tier") << "high" << qint64(50'000) << 10;
        QTest::newRow("high tier, disk nearly full") << "high" << qint64(100) << 1;
    }
    void thePrefetchWindowFollowsTheStoragePolicy() {
        QFETCH(QString, tier);
        QFETCH(qint64, freeMb);
        QFETCH(int, window);
        DiskSpaceProbe::setReaderForTesting([freeMb](const QString&) { return std::optional<DiskSpace>(DiskSpace{freeMb * kMiB, 200'000 * kMiB}); });
        awaitTask(DevicePerformance::setOverride(tier));
        NotesPrefetchService::setPrefetchWindow(7);
        const Wiring wiring;
        wiring.startBackground(QStringLiteral("resolveAdaptiveStorage"));
        QTRY_COMPARE(NotesPrefetchService::resolveWindow(), window);
    }

    // A write queued while offline is sent once the connection comes back, through the listener
    // the first stage starts.
    void queuedWritesAreSentWhenTheConnectionReturns() {
        world_->signIn();
        const QString path = ServicesWorld::apiPath(QStringLiteral("/userAnswer/test"));
        world_->net().on("POST", path, Answer::json(201, R"({"success":true})"));
        OfflineQueue::instance().enqueue(QStringLiteral("answer:e1:q1"), QueuedMethod::post, QStringLiteral("answer"),
                                         QUrl(EndPoints::api(QStringLiteral("/userAnswer/test"))), Json{{"option", "B"}});
        const Wiring wiring;
        wiring.steps.installStaleCachePurge();
        wiring.startBackground(QStringLiteral("OfflineQueue.startConnectivityListener"));
        engine::EventStream* events = world_->messenger().eventStream(QString::fromLatin1(engine::channels::kConnectivityEvents));
        events->send(QStringList{QStringLiteral("none")});
        QCOMPARE(world_->net().count("POST", path), 0);
        events->send(QStringList{QStringLiteral("wifi")});
        QTRY_COMPARE(OfflineQueue::instance().pendingCount(), 0);
        QCOMPARE(world_->net().count("POST", path), 1);
    }

    // Study time recorded offline is handed to the request queue each time the connection status
    // turns online, for the life of the process, and sent right away: the queue's own replay at
    // start and on reconnection may already be over.
    void studyDataIsQueuedAndSentWhenTheStatusTurnsOnline() {
        world_->signIn();
        const QString path = ServicesWorld::apiPath(QStringLiteral("/analytics/batch"));
        world_->net().on("POST", path, Answer::json(200, R"({"success":true})"));
        auto& analytics = OfflineAnalyticsService::instance();
        awaitTask(analytics.initialize());
        const QDateTime start(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
        awaitTask(analytics.recordSession(QStringLiteral("q1"), QStringLiteral("mcq_practice"), start, start.addSecs(60), Json::object()));
        const Wiring wiring;
        wiring.startBackground(
            QStringLiteral("connection status online → OfflineAnalyticsService.sync + DiscussionDraftService.postPending"));
        emit NetworkService::instance().connectionStatusChanged(ConnectionStatus::offline);
        QCOMPARE(OfflineQueue::instance().listAll().size(), 0);
        emit NetworkService::instance().connectionStatusChanged(ConnectionStatus::online);
        QTRY_COMPARE(world_->net().count("POST", path), 1);
        QTRY_COMPARE(OfflineQueue::instance().pendingCount(), 0);
        QVERIFY(OfflineQueue::instance().listAll().isEmpty());
    }

    // Opening the database after the first frame moves what earlier versions left loose in the user's
    // Documents folder into the program's own folder; the user's own files stay.
    void openingTheDatabaseMovesEarlierFilesOutOfDocuments() {
        const QString legacy = world_->path() + QStringLiteral("/home/Documents");
        writeFile(legacy + QStringLiteral("/video_l2_360p.tmp.mp4"), "partial lecture");
        writeFile(legacy + QStringLiteral("/holiday.mp4"), "someone's video");
        const Wiring wiring;
        wiring.startBackground(QStringLiteral("HiveBoxes.init + DbHelper.initDatabase"));
        QTRY_VERIFY(QFile::exists(world_->documents() + QStringLiteral("/video_l2_360p.tmp.mp4")));
        QVERIFY(!QFile::exists(legacy + QStringLiteral("/video_l2_360p.tmp.mp4")));
        QVERIFY(QFile::exists(legacy + QStringLiteral("/holiday.mp4")));
    }
};

REGISTER_TEST(StartupWiringTest);

#include "startup_wiring_test.moc"
