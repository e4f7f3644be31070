/*
 * Covers version migration, the background sync cycle, the timer that triggers it, and the
 * first-launch stamp and warm-ups after sign-in. Each fixture builds a world and then its service,
 * and work is handed in as small coroutines that note that they ran and fail on demand. Results
 * are read from preferences, log lines, status signals or recorded requests. The sync service is
 * tested against a fake scheduler that the test fires by hand, while the real timer scheduler is
 * driven by a clock that the test moves. Storage failures come from pointing the shared
 * preferences at a path that can't exist.
 */
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "app/api_service/api_service_storage_services.h"
#include "app/helpers/clock.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/recovery/app_migration_service.h"
#include "app/services/recovery/background_sync_service.h"
#include "app/services/recovery/data_recovery_service.h"
#include "app/services/recovery/timer_task_scheduler.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::LogCapture;
using storage_services_testing::ServicesWorld;
using storage_services_testing::writeFile;
using testing_support::awaitTask;

namespace {

Preferences& recoveryPrefs() { return Preferences::instance(); }

// Points the preferences at a file that cannot be written (its folder is a plain file), so
// every setter fails; the values already loaded stay readable.
void breakPreferences(const ServicesWorld& world) {
    // The obstacle is a plain file where a folder is needed, which holds whatever rights the test
    // process has; a read-only folder might not stop an administrator.
    const QString blocker = world.path() + QStringLiteral("/not-a-folder");
    writeFile(blocker, "x");
    // This redirects the shared instance, so a test that wants to see the real file again has to
    // open it again, as failuresKeepTheStoredVersion does.
    recoveryPrefs().open(blocker + QStringLiteral("/preferences.json"));
}

// A scheduler that records what it was given and lets the test fire its handlers.
class FakeScheduler : public BackgroundTaskScheduler {
public:
    void configure(const Settings& settings, TaskHandler onTask, TaskHandler onTimeout) override {
        // Counted before the refusal, so a failed attempt counts as well and a retry would show as
        // 2.
        ++configureCalls;
        // Throws before anything is kept: after a refusal the settings are still defaults and no
        // handlers are set.
        if (refuse) throw std::runtime_error("no scheduler here");
        given = settings;
        // The parameters have the same names as the members. Without this-> the handler would be
        // moved onto itself and the member would stay unset.
        this->onTask = std::move(onTask);
        this->onTimeout = std::move(onTimeout);
    }
    // Only records the id. It doesn't check that such a task was ever raised, so a test may report
    // any name.
    void finish(const QString& taskId) override { finished << taskId; }

    // Has to be set before the service initializes, since it is read only inside configure.
    bool refuse = false;
    int configureCalls = 0;
    Settings given;
    // Unset until configure has succeeded, so a test calls these only after initialize.
    TaskHandler onTask;
    TaskHandler onTimeout;
    QStringList finished;
};

}  // namespace

// App version bookkeeping and the migration status protocol.
class AppMigrationServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<AppMigrationService> service_;

    // The version is held by the lambda, not by the coroutine it starts, so the lambda has to live
    // until the value is read. That happens at once, as nothing in it suspends.
    void useVersion(const QString& version) {
        service_->setVersionSource([version]() -> QCoro::Task<QString> { co_return version; });
    }
    // Reads the preference on every call, so it shows what is held now and not what the service
    // believes.
    std::optional<QString> storedVersion() const { return recoveryPrefs().getString(QString::fromLatin1(AppMigrationService::kVersionKey)); }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        service_ = std::make_unique<AppMigrationService>();
        // The running version for every test here, unless the test installs another source.
        useVersion(QStringLiteral("2.4.0"));
    }
    void cleanup() {
        service_.reset();
        world_.reset();
    }

    // With nothing registered a change only moves the stored version; the same version again
    // writes nothing.
    void versionMovesOncePerChange() {
        // Both spies are attached after the fixture is set up, so they count only what runIfNeeded
        // causes.
        QSignalSpy writes(&recoveryPrefs(), &Preferences::changed);
        QSignalSpy status(service_.get(), &AppMigrationService::statusChanged);
        awaitTask(service_->runIfNeeded());
        QCOMPARE(storedVersion(), std::optional<QString>(QStringLiteral("2.4.0")));
        // Exactly one write, the version itself; any extra bookkeeping would raise the count.
        QCOMPARE(writes.count(), 1);
        // Now the stored and the running version are both 2.4.0, so there is nothing to move.
        awaitTask(service_->runIfNeeded());
        QCOMPARE(writes.count(), 1);
        // Neither call published anything, not even the one that changed the version: a status
        // appears only when there are migrations to run.
        QCOMPARE(status.count(), 0);
        QCOMPARE(service_->status(), MigrationStatus{});
    }

    // Applying migrations run in order between a "running" and a "completed" status that name
    // both versions; one that does not apply is not run.
    void applyingMigrationsRunInOrderAndPublishTheirProgress() {
        // Makes this start an update from 2.3.1 to the running 2.4.0.
        recoveryPrefs().setString(QString::fromLatin1(AppMigrationService::kVersionKey), QStringLiteral("2.3.1"));
        QStringList ran;
        QStringList seenFrom;
        // Each result owns its name but refers to the list in this test's frame. The service keeps
        // these until cleanup, so the migrations mustn't run again after the test body has
        // returned.
        const auto step = [&ran](QString name) {
            return [&ran, name]() -> QCoro::Task<void> {
                ran << name;
                co_return;
            };
        };
        // The condition also notes the version it was asked about. A single "2.3.1" in seenFrom
        // means that it was asked once, not once for counting and again for running.
        service_->registerMigration({QStringLiteral("a"), [&](const QString& from, const QString&) { seenFrom << from; return true; }, step(QStringLiteral("a"))});
        service_->registerMigration({QStringLiteral("b"), [](const QString&, const QString&) { return false; }, step(QStringLiteral("b"))});
        service_->registerMigration({QStringLiteral("c"), [](const QString&, const QString&) { return true; }, step(QStringLiteral("c"))});
        // Collected as typed values so their fields can be compared directly. The connection ends
        // when cleanup destroys the service.
        QList<MigrationStatus> published;
        connect(service_.get(), &AppMigrationService::statusChanged, this, [&](const MigrationStatus& s) { published << s; });

        awaitTask(service_->runIfNeeded());

        QCOMPARE(ran, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(seenFrom, QStringList{QStringLiteral("2.3.1")});
        // One status before and one after, with none between the migrations, so done goes straight
        // from 0 to 2.
        QCOMPARE(published.size(), 2);
        QCOMPARE(published[0].phase, MigrationPhase::running);
        QCOMPARE(published[0].fromVersion, QStringLiteral("2.3.1"));
        QCOMPARE(published[0].toVersion, QStringLiteral("2.4.0"));
        QCOMPARE(published[0].done, 0);
        // The total counts the migrations that apply, a and c, and not the three registered.
        QCOMPARE(published[0].total, 2);
        QCOMPARE(published[1].phase, MigrationPhase::completed);
        QCOMPARE(published[1].done, 2);
        QCOMPARE(published[1].total, 2);
        QCOMPARE(storedVersion(), std::optional<QString>(QStringLiteral("2.4.0")));
    }

    // A failing migration, an unreadable version or an unwritable preference is logged and keeps
    // the stored version, so the check repeats at the next start.
    void failuresKeepTheStoredVersion_data() {
        QTest::addColumn<QString>("failure");
        // The second column is only a key that selects the arrangement in the test below; it never
        // reaches the service.
        QTest::newRow("migration throws") << "migration";
        QTest::newRow("no version") << "version";
        QTest::newRow("preference not written") << "preferences";
    }
    void failuresKeepTheStoredVersion() {
        QFETCH(QString, failure);
        // Has to come first: once the preferences are broken, this setter would fail too.
        recoveryPrefs().setString(QString::fromLatin1(AppMigrationService::kVersionKey), QStringLiteral("2.3.1"));
        if (failure == QLatin1String("migration"))
            service_->registerMigration({QStringLiteral("boom"), [](const QString&, const QString&) { return true; },
                                         []() -> QCoro::Task<void> {
                                             // The co_return below is never reached, but it makes
                                             // the lambda a coroutine. The exception therefore
                                             // travels in the task and surfaces where the
                                             // migration is awaited, as with a real one that fails
                                             // midway.
                                             throw std::runtime_error("table missing");
                                             co_return;
                                         }});
        if (failure == QLatin1String("version"))
            service_->setVersionSource([]() -> QCoro::Task<QString> {
                // The same arrangement: the failure arrives through the awaited task, not from the
                // call that creates it.
                throw std::runtime_error("no package info");
                co_return QString();
            });
        if (failure == QLatin1String("preferences")) breakPreferences(*world_);
        LogCapture log(QStringLiteral("AppMigrationService"));
        // Has to return normally in all three rows. The failure shows only as the single log line
        // checked next.
        awaitTask(service_->runIfNeeded());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("AppMigrationService.runIfNeeded outer error: ")));
        if (failure != QLatin1String("preferences")) {
            QCOMPARE(storedVersion(), std::optional<QString>(QStringLiteral("2.3.1")));
        } else {
            // The preferences still point at the path that can't be written. Opening the proper
            // file again shows what was really kept on disk and not what was left in memory.
            recoveryPrefs().open(world_->appSupport() + QStringLiteral("/preferences.json"));
            QCOMPARE(storedVersion(), std::optional<QString>(QStringLiteral("2.3.1")));
        }
    }
};

// The sync cycle and the scheduler it is registered with.
class BackgroundSyncServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<BackgroundSyncService> service_;
    QStringList ran_;

    // The failure text picks the moment. "before" throws without leaving a name in ran_, "after"
    // records the name, waits and then throws, and anything else succeeds, so ran_ tells the first
    // two apart.
    BackgroundSyncService::Step step(const QString& name, const QString& failure = QString()) {
        return [this, name, failure]() -> QCoro::Task<void> {
            if (failure == QLatin1String("before")) throw std::runtime_error("thrown before the step started");
            ran_ << name;
            // The wait keeps a cycle open after the call that started it has returned.
            // scheduledTasksRunTheCycle depends on that to see that a task isn't reported finished
            // too early.
            auto pause = Clock::sleep(100);  // a step that takes time
            co_await pause;
            if (failure == QLatin1String("after")) throw std::runtime_error("step failed");
        };
    }
    // Replaces all four steps of the service's cycle, so no real queue, upload or download is
    // involved in tests that call it.
    void useSteps(const QString& firstFailure = QString()) {
        auto& cycle = service_->cycle();
        cycle.flushOfflineQueue = step(QStringLiteral("flush"), firstFailure);
        // The second step joins in only for "after", so that two steps in a row fail. With
        // "before" the first step fails alone.
        cycle.uploadStudyEvents = step(QStringLiteral("events"), firstFailure == QLatin1String("after") ? QStringLiteral("after") : QString());
        cycle.postDrafts = step(QStringLiteral("drafts"));
        cycle.prefetchNotes = step(QStringLiteral("notes"));
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        service_ = std::make_unique<BackgroundSyncService>();
        ran_.clear();
    }
    void cleanup() {
        service_.reset();
        world_.reset();
    }

    // Every step runs in order whatever the ones before it did, also a step that throws before
    // it has started.
    void aCycleRunsEveryStepInOrder_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("ran");
        const QStringList all{"flush", "events", "drafts", "notes"};
        QTest::newRow("all succeed") << QString() << all;
        QTest::newRow("steps fail after starting") << "after" << all;
        // "flush" is absent because it threw before noting its name; the three after it still ran.
        QTest::newRow("first throws before starting") << "before" << QStringList{"events", "drafts", "notes"};
    }
    void aCycleRunsEveryStepInOrder() {
        QFETCH(QString, failure);
        QFETCH(QStringList, ran);
        useSteps(failure);
        LogCapture log(QStringLiteral("[BackgroundSync]"));
        // Returns when the whole cycle has ended, so ran_ is complete here without any further
        // waiting.
        awaitTask(service_->scheduleOneShot());
        QCOMPARE(ran_, ran);
        // A failing step doesn't stop the cycle and isn't reported under this prefix either.
        QVERIFY(log.lines().isEmpty());
    }

    // The study events a cycle hands to the offline queue go out in that cycle: nothing of the
    // background's own is left waiting there (the banner's "1 action waiting to sync").
    void aCycleSendsTheStudyEventsItHandsOver() {
        // Both are shared instances that outlive the test, so entries from another test could
        // spoil the counts below.
        OfflineQueue::instance().resetForTesting();
        OfflineAnalyticsService::instance().resetForTesting();
        // A failed QCOMPARE returns from the function at once. The guard still runs then, so
        // nothing is left over for later tests.
        const auto reset = qScopeGuard([] {
            OfflineQueue::instance().resetForTesting();
            OfflineAnalyticsService::instance().resetForTesting();
        });
        // Sign-in and the user id are in place before the session is recorded and the cycle sends
        // it.
        world_->signIn();
        recoveryPrefs().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        const QString batch = ServicesWorld::apiPath(QStringLiteral("/analytics/batch"));
        world_->net().on("POST", batch, testing_support::FakeTransport::Answer::json(200, R"({"success":true,"accepted":1})"));
        // Started two minutes ago and ended one minute ago, the session lasts 60 seconds and lies
        // wholly in the past.
        const QDateTime start = Clock::now().addSecs(-120);
        awaitTask(OfflineAnalyticsService::instance().recordSession(QStringLiteral("q-card-001"), QStringLiteral("mcq_practice"), start,
                                                                   start.addSecs(60), Json::object()));
        // Emptying these two leaves the queue flush and the event upload as the service set them
        // up, so the request counted below belongs to the path under test.
        service_->cycle().postDrafts = {};
        service_->cycle().prefetchNotes = {};
        awaitTask(service_->scheduleOneShot());
        // The flush step comes before the event step, so that first flush can't have sent events
        // queued after it. One request and an empty queue mean the events went out later in the
        // same cycle, and only once.
        QCOMPARE(world_->net().count("POST", batch), 1);
        QCOMPARE(OfflineQueue::instance().pendingCount(), 0);
    }

    // The scheduler is configured once with the task settings; its task runs one cycle and is
    // reported finished, a time-out is logged and reported finished too.
    void scheduledTasksRunTheCycle() {
        FakeScheduler scheduler;
        service_->setScheduler(&scheduler);
        useSteps();
        awaitTask(service_->initialize());
        // A repeated call, which must not configure the scheduler a second time.
        awaitTask(service_->initialize());
        QCOMPARE(scheduler.configureCalls, 1);
        // TimerTaskSchedulerTest uses these same settings: its minutes are worked out from the
        // interval of 15, and its choice of connections from the unmetered rule.
        QCOMPARE(scheduler.given.minimumIntervalMinutes, 15);
        QVERIFY(!scheduler.given.stopOnTerminate);
        QVERIFY(scheduler.given.startOnBoot);
        QVERIFY(scheduler.given.enableHeadless);
        QVERIFY(scheduler.given.requiresUnmeteredNetwork);
        QVERIFY(scheduler.given.requiresBatteryNotLow);
        QVERIFY(!scheduler.given.requiresCharging && !scheduler.given.requiresStorageNotLow && !scheduler.given.requiresDeviceIdle);

        // Returns while the first step is still in its wait, so the cycle is open when the next
        // line looks.
        scheduler.onTask(QStringLiteral("fetch-1"));
        QVERIFY(scheduler.finished.isEmpty());  // not before the cycle has ended
        // Keeps the event loop turning until the id has been reported, or fails when the time
        // allowed runs out.
        QTRY_COMPARE(scheduler.finished, QStringList{QStringLiteral("fetch-1")});
        QCOMPARE(ran_.size(), 4);

        LogCapture log(QStringLiteral("[BackgroundSync]"));
        // No event loop runs between this call and the checks, so both the log line and the finish
        // report have to be made inside the handler.
        scheduler.onTimeout(QStringLiteral("fetch-2"));
        QCOMPARE(log.lines(), QStringList{QStringLiteral("[BackgroundSync] task fetch-2 timed out")});
        QCOMPARE(scheduler.finished.last(), QStringLiteral("fetch-2"));
    }

    // Without a usable scheduler the failure is logged once and never retried in this process.
    void aSchedulerThatCannotBeConfiguredIsTriedOnce() {
        FakeScheduler scheduler;
        // Set before initialize, which is where the scheduler gets configured.
        scheduler.refuse = true;
        service_->setScheduler(&scheduler);
        LogCapture log(QStringLiteral("[BackgroundSync]"));
        awaitTask(service_->initialize());
        awaitTask(service_->initialize());
        QCOMPARE(scheduler.configureCalls, 1);
        // True even though configuring failed: it says that the attempt was made, which is what
        // keeps the second initialize from trying again.
        QVERIFY(service_->isConfigured());
        QCOMPARE(log.lines(), QStringList{QStringLiteral("[BackgroundSync] initialize failed: no scheduler here")});
    }
};

// The desktop's scheduler: one task per interval while the program runs, only on an unmetered
// connection when the settings ask for one, never two open at once, a time-out for a task that
// is not finished in time.
class TimerTaskSchedulerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    // The connection kinds reported to the scheduler. They are read afresh at each question, so a
    // test can change the network while a scheduler is running.
    QStringList kinds_;
    QStringList raised_;
    QStringList timedOut_;

    // The scheduler's callbacks write into this fixture's lists, so two schedulers alive at once
    // would mix their ids there.
    std::unique_ptr<TimerTaskScheduler> configured(BackgroundTaskScheduler::Settings settings) {
        auto scheduler = std::make_unique<TimerTaskScheduler>([this]() -> QCoro::Task<QStringList> {
            // A copy: a returned member would be moved out of the fixture.
            co_return QStringList(kinds_);
        });
        scheduler->configure(
            settings, [this](const QString& id) { raised_ << id; }, [this](const QString& id) { timedOut_ << id; });
        return scheduler;
    }
    // Moving the clock brings timers due. The network kinds are then asked for through a
    // coroutine, so pending events are processed before the caller checks what was raised. 15
    // minutes is 900,000 ms.
    void advanceMinutes(int minutes) {
        world_->clock().advance(qint64(minutes) * 60'000);
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        // Time moves only where a test moves it; the exact limits checked below, down to one
        // millisecond, depend on that.
        world_->clock().setAutoAdvance(false);
        // An unmetered kind by default, so a task is held back only in a test that changes this.
        kinds_ = QStringList{QStringLiteral("wifi")};
        raised_.clear();
        timedOut_.clear();
    }
    void cleanup() { world_.reset(); }

    void oneTaskPerIntervalOnAnUnmeteredNetwork() {
        auto scheduler = configured(BackgroundSyncService::taskSettings());
        // Nothing is raised at the start or at minute 14; the first task comes when the full 15
        // minutes have passed.
        advanceMinutes(14);
        QVERIFY(raised_.isEmpty());
        advanceMinutes(1);
        QCOMPARE(raised_, QStringList{QStringLiteral("sync-1")});
        // Without this report sync-1 would still be open, and the scheduler never has two open at
        // once.
        scheduler->finish(QStringLiteral("sync-1"));

        // At minute 30 the interval passes without a task, and no number is used up: the task at
        // minute 45 is sync-2, not sync-3.
        kinds_ = QStringList{QStringLiteral("mobile")};
        advanceMinutes(15);
        QCOMPARE(raised_.size(), 1);  // a metered connection waits for the next interval
        kinds_ = QStringList{QStringLiteral("ethernet")};
        advanceMinutes(15);
        QCOMPARE(raised_, (QStringList{QStringLiteral("sync-1"), QStringLiteral("sync-2")}));
        QVERIFY(timedOut_.isEmpty());

        BackgroundTaskScheduler::Settings anyNetwork = BackgroundSyncService::taskSettings();
        anyNetwork.requiresUnmeteredNetwork = false;
        kinds_ = QStringList{QStringLiteral("mobile")};
        raised_.clear();
        // A new scheduler counts from the beginning, so its first task is again sync-1; raised_
        // was emptied so that the two can't be confused.
        auto relaxed = configured(anyNetwork);
        // Both would write to the same list. With the first one gone, whatever is raised at the
        // next interval comes from the relaxed one.
        scheduler.reset();
        advanceMinutes(15);
        QCOMPARE(raised_, QStringList{QStringLiteral("sync-1")});
    }

    void anUnfinishedTaskTimesOutAndBlocksNoLaterOne() {
        auto scheduler = configured(BackgroundSyncService::taskSettings());
        advanceMinutes(15);
        QCOMPARE(scheduler->openTask(), QStringLiteral("sync-1"));
        // The limit runs from the moment the task was raised. One millisecond short of it nothing
        // happens, and the next millisecond brings the time-out while the clock is being moved,
        // without events being processed.
        world_->clock().advance(TimerTaskScheduler::kTaskTimeLimitMs - 1);
        QVERIFY(timedOut_.isEmpty());
        world_->clock().advance(1);
        QCOMPARE(timedOut_, QStringList{QStringLiteral("sync-1")});
        // The time-out itself closes the task; the scheduler doesn't wait for a finish report, so
        // a stuck task can't block the next interval.
        QVERIFY(scheduler->openTask().isEmpty());
        // sync-1 is already closed, so the report neither reopens it nor disturbs the numbering:
        // the next task is still sync-2.
        scheduler->finish(QStringLiteral("sync-1"));  // a late report changes nothing
        advanceMinutes(15);
        QCOMPARE(raised_, (QStringList{QStringLiteral("sync-1"), QStringLiteral("sync-2")}));
        // A further configure on this scheduler, here with empty handlers, is refused by throwing.
        QVERIFY_EXCEPTION_THROWN(scheduler->configure(BackgroundSyncService::taskSettings(), {}, {}), std::runtime_error);
    }
};

// The first-launch stamp and the warm-up after sign-in.
class DataRecoveryServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<DataRecoveryService> service_;
    // How often each warm-up was started, in the order of the task list.
    QList<int> calls_;

    // Ten warm-ups that end in reverse order; the named ones fail.
    void useWarmups(const QStringList& failing = {}) {
        static const QStringList names{"featured_list", "standard_list", "declaration", "mock_test_details", "continue_history",
                                       "home_history",  "offers",        "blogs",       "bookmarks_all",     "notifications"};
        // Sized before any task can run, because each task counts itself by its index.
        calls_ = QList<int>(names.size(), 0);
        QList<DataRecoveryService::WarmupTask> tasks;
        for (int i = 0; i < names.size(); ++i) {
            // Decided now and captured as a plain flag, since the list of failing names is only a
            // reference and may be gone when the task runs.
            const bool fails = failing.contains(names[i]);
            tasks.append({names[i], [this, i, fails]() -> QCoro::Task<void> {
                              // Counted before the wait, so a second run started while the first
                              // is still open would show as 2.
                              ++calls_[i];
                              // The first task waits 1000 ms and the tenth 100 ms, so started
                              // together they end in the opposite order to the list.
                              auto pause = Clock::sleep(100 * (10 - i));
                              co_await pause;
                              if (fails) throw std::runtime_error("HTTP 500");
                          }});
        }
        service_->setWarmupTasks(tasks);
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        service_ = std::make_unique<DataRecoveryService>();
    }
    void cleanup() {
        service_.reset();
        world_.reset();
    }

    void firstLaunchIsStampedOnce() {
        const QString key = QString::fromLatin1(DataRecoveryService::kFirstLaunchKey);
        // A fixed time in milliseconds makes the expected stamp an exact number.
        world_->clock().setNowMs(1'700'000'000'000);
        awaitTask(service_->stampFirstLaunchIfNeeded());
        QCOMPARE(recoveryPrefs().getInt(key), std::optional<qint64>(1'700'000'000'000));
        // The clock is now well past the stamp, so a second write would be seen as
        // 1,800,000,000,000.
        world_->clock().setNowMs(1'800'000'000'000);
        awaitTask(service_->stampFirstLaunchIfNeeded());
        QCOMPARE(recoveryPrefs().getInt(key), std::optional<qint64>(1'700'000'000'000));
    }

    // Two calls in a row share one run: each list is asked for once, both callers get the same
    // report in task order, and the bootstrap preferences are written at its end.
    void overlappingCallsShareOneWarmup() {
        useWarmups({QStringLiteral("offers"), QStringLiteral("standard_list")});
        auto first = service_->preloadAfterLogin();
        // Called before the first task is awaited, so it finds that run still open and joins it.
        auto second = service_->preloadAfterLogin();
        const RecoveryReport a = awaitTask(std::move(first));
        const RecoveryReport b = awaitTask(std::move(second));

        // Two calls, yet each warm-up was started once; separate runs would give 2.
        QCOMPARE(calls_, QList<int>(10, 1));
        QCOMPARE(a.results.size(), 10);
        QCOMPARE(a.successCount(), 8);
        QCOMPARE(a.failureCount(), 2);
        // The failures were named the other way round above. The report follows the task list,
        // where standard_list is at index 1 and offers at index 6, and not the order in which they
        // ended.
        QCOMPARE(a.failedNames(), (QStringList{QStringLiteral("standard_list"), QStringLiteral("offers")}));
        QCOMPARE(a.results.first().name, QStringLiteral("featured_list"));
        // The text includes the report's time, so equal texts also mean that both callers got the
        // report of one run.
        QCOMPARE(b.toString(), a.toString());
        QVERIFY(a.toString().startsWith(QStringLiteral("RecoveryReport(ok=8, fail=2, failed=[standard_list, offers], at=")));
        QCOMPARE(recoveryPrefs().getBool(QString::fromLatin1(DataRecoveryService::kBootstrappedKey)), std::optional<bool>(true));
        // Equal to the present clock, after the waits of the warm-ups, so it was written when the
        // run ended and not when it began.
        QCOMPARE(recoveryPrefs().getInt(QString::fromLatin1(DataRecoveryService::kLastWarmupKey)), std::optional<qint64>(Clock::nowMs()));

        // A later sign-in starts a new run.
        awaitTask(service_->preloadAfterLogin());
        QCOMPARE(calls_, QList<int>(10, 2));

        awaitTask(service_->clearBootstrapState());
        // The keys are removed rather than set to false or zero, so the state is the same as
        // before any warm-up.
        QVERIFY(!recoveryPrefs().contains(QString::fromLatin1(DataRecoveryService::kBootstrappedKey)));
        QVERIFY(!recoveryPrefs().contains(QString::fromLatin1(DataRecoveryService::kLastWarmupKey)));
    }

    // When the bookkeeping cannot be written the report has no results, and the failure reaches
    // callers of the bookkeeping itself.
    void unwritableBookkeepingGivesAnEmptyReport() {
        useWarmups();
        breakPreferences(*world_);
        // All ten warm-ups succeed here. The write after them fails, and that alone empties the
        // report; the counts at the end show that each one did run.
        const RecoveryReport report = awaitTask(service_->preloadAfterLogin());
        QVERIFY(report.results.isEmpty());
        // Even an empty report carries a time.
        QVERIFY(report.at.isValid());
        // Called directly, the bookkeeping passes its failure on, while preloadAfterLogin above
        // turned the same failure into a report.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(service_->markBootstrapped()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(service_->clearBootstrapState()));
        QCOMPARE(calls_, QList<int>(10, 1));
    }

    // The warm-ups the app installs: each row its place in the list, its name and the one list
    // it asks the server for. A refused call counts as a failed warm-up, not as an error.
    void signInWarmupsAskForTheirLists_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The position in this table is the index used below, so the rows have to stay in the
        // order in which the app installs the warm-ups.
        const QList<std::pair<const char*, const char*>> rows{
            {"featured_list", "/getFindFeatured"},        {"standard_list", "/getStanderd"},
            {"declaration", "/getDeclarationTest"},       {"mock_test_details", "/v3/getExamCount"},
            {"continue_history", "/getWatchingHistory"},  {"home_history", "/getHomePageHistory"},
            {"offers", "/Banner/getBanner"},              {"blogs", "/Blog/getAll"},
            {"bookmarks_all", "/getbookmarklist"},        {"notifications", "/getUsernotification"},
        };
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].first) << i << QString::fromLatin1(rows[i].first) << QString::fromLatin1(rows[i].second);
    }
    void signInWarmupsAskForTheirLists() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, path);
        world_->signIn();
        // Every request gets a 500 answer. The call is still recorded, which is all the path check
        // needs, and the warm-up has to fail.
        world_->net().setFallback(testing_support::FakeTransport::Answer::json(500, "{}"));
        const QList<DataRecoveryService::WarmupTask> tasks = storage_services::signInWarmups();
        QCOMPARE(tasks.size(), 10);
        QCOMPARE(tasks[index].name, name);
        // Installed alone, so the first request recorded can't come from another warm-up.
        service_->setWarmupTasks({tasks[index]});
        const RecoveryReport report = awaitTask(service_->preloadAfterLogin());
        // Ends the test here if nothing was asked for, before first() is used on an empty list.
        QVERIFY(!world_->net().requests.isEmpty());
        // Only the first request is fixed; whatever may follow a refused answer is left open.
        QCOMPARE(world_->net().requests.first().url.path(), ServicesWorld::apiPath(path));
        // The await above returned normally, so the server's refusal appears only as this one name
        // in the report.
        QCOMPARE(report.failedNames(), QStringList{name});
    }
};

REGISTER_TEST(AppMigrationServiceTest);
REGISTER_TEST(BackgroundSyncServiceTest);
REGISTER_TEST(TimerTaskSchedulerTest);
REGISTER_TEST(DataRecoveryServiceTest);
#include "recovery_test.moc"
