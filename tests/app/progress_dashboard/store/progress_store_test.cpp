/*
 * Drives ProgressStore with fake loads on a virtual clock, so a 15 s bound passes without real
 * waiting. A test starts from quickSources(), swaps the loads it cares about, builds the store,
 * awaits load() or refresh(), then moves the clock and reads the getters. The load ends with the
 * details while the sections go on as tasks of their own, so a section's result may need settle()
 * or a clock advance before it is checked. ClockScope comes before the store in each test, because
 * the loads sleep on the clock it installs.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/progress/store/progress_store.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using progress_records::ActionPlan;
using progress_records::ActivitySummary;
using progress_records::MockTrajectory;
using progress_records::NotesCorrelation;
using progress_records::PeerSnapshot;
using progress_records::TopicMasterySummary;
using progress_records::UserStats;
using progress_records::WeeklySummary;
using progress_records::WeeklySummaryStatus;
using progress_records::WhatHelpsResult;

namespace {

// A load that answers `value` after `ms` of clock time (never, for a very long wait).
template <typename R>
QCoro::Task<R> storeTestAfter(qint64 ms, R value) {
    // With 0 ms the coroutine never suspends: a QCoro task starts running when it is called, so
    // the value is ready by the time the caller gets the task.
    if (ms > 0) co_await Clock::sleep(ms);
    co_return value;
}

// The details carry no value, so their load can only end or raise. The wait comes first: with 100
// ms and `fails` set, the error appears when the clock has moved 100 ms, not at the call.
QCoro::Task<void> storeTestDetails(qint64 ms, bool fails) {
    if (ms > 0) co_await Clock::sleep(ms);
    if (fails) throw std::runtime_error("offline page failed to open");
}

// In milliseconds, and finite: about 11.6 days of clock time. It counts as never because the tests
// move the clock by seconds at most, far below it.
constexpr qint64 kNever = 1'000'000'000;

// Takes the result type explicitly, since there is no argument to deduce it from; no value of it
// is ever returned.
template <typename R>
QCoro::Task<R> storeTestFails() {
    // The wait makes the error arrive after a suspension, as a real reply would. A test therefore
    // has to advance the clock by at least 1 ms before it can see the failure.
    co_await Clock::sleep(1);
    throw std::runtime_error("boom");
}

// Replaces the section of `key` with one that never answers (`fails` false) or raises.
void breakSection(ProgressSources& s, const QString& key, bool fails) {
    using namespace progress_records;
    // R is deduced from the member passed in, so one lambda serves sections with different result
    // types. The replacement loads capture nothing and stay valid after this function returns.
    const auto broken = [fails]<typename R>(ProgressSources::Load<R>& load) {
        if (fails) load = [] { return storeTestFails<R>(); };
        else load = [] { return storeTestAfter<R>(kNever, R{}); };
    };
    // The keys are the names the store logs and takes in health(). An unknown key changes nothing
    // here, and the details are left out because their load returns no value of type R.
    if (key == "user-stats") broken(s.stats);
    else if (key == "activity") broken(s.activity);
    else if (key == "weekly-summary") broken(s.weeklySummary);
    else if (key == "mock-trajectory") broken(s.mockTrajectory);
    else if (key == "topic-mastery") broken(s.topicMastery);
    else if (key == "peers") broken(s.peers);
    else if (key == "correlation") broken(s.correlation);
    else if (key == "action-plan") broken(s.actionPlan);
    else if (key == "what-helps") broken(s.whatHelps);
}

// Every section answers at once with a recognisable value unless a test changes it.
ProgressSources quickSources() {
    // refreshWeeklySummary stays unset: load() and refresh() run in these tests without it, and
    // the regenerate test supplies its own.
    ProgressSources s;
    s.details = [] { return storeTestDetails(0, false); };
    s.stats = [] { return storeTestAfter<UserStats>(0, UserStats{10, 70, 2, 1}); };
    s.activity = [] { return storeTestAfter<ActivitySummary>(0, ActivitySummary{{5, 30, 0, 1}, {}, {}, {}, 2}); };
    WeeklySummary ready;
    ready.status = WeeklySummaryStatus::ready;
    ready.headline = QStringLiteral("Good week");
    s.weeklySummary = [ready] { return storeTestAfter<WeeklySummary>(0, ready); };
    s.mockTrajectory = [] { return storeTestAfter<MockTrajectory>(0, MockTrajectory{{{50, 60}}, {}, std::nullopt}); };
    s.topicMastery = [] { return storeTestAfter<TopicMasterySummary>(0, TopicMasterySummary{{}, 3, {}}); };
    s.peers = [] { return storeTestAfter<PeerSnapshot>(0, PeerSnapshot{QStringLiteral("cohort"), 40, {}}); };
    s.correlation = [] { return storeTestAfter<NotesCorrelation>(0, NotesCorrelation{}); };
    s.actionPlan = [] { return storeTestAfter<ActionPlan>(0, ActionPlan{}); };
    s.whatHelps = [] { return storeTestAfter<WhatHelpsResult>(0, WhatHelpsResult{}); };
    return s;
}

// Installs its clock for one scope and takes it out again. Locals are destroyed in reverse order,
// so a store declared after it is gone before the clock is.
struct ClockScope {
    // Members are built before this body runs, so the address handed over is that of a finished
    // clock.
    ClockScope() { Clock::setSource(&clock); }
    ~ClockScope() { Clock::setSource(nullptr); }
    VirtualClock clock;
};

// Lets the started section tasks run to their first wait.
void settle() {
    // Several rounds, because work run in one may queue more for the next. The loop does not touch
    // the virtual clock, so a load that sleeps stays asleep.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

// The dashboard's ten parallel loads: each bounded alone, the error view only in its one case,
// and a refresh that never lets an older answer replace a newer one.
class ProgressStoreTest : public QObject {
    Q_OBJECT
private slots:
    void aStalledSectionTimesOutAlone() {
        ClockScope time;
        ProgressSources sources = quickSources();
        // The late value differs from the empty record, so the comparisons below would notice if
        // it were ever stored.
        sources.peers = [] { return storeTestAfter<PeerSnapshot>(kNever, PeerSnapshot{QStringLiteral("late"), 99, {}}); };
        ProgressStore store(sources);
        testing_support::awaitTask(store.load());
        settle();
        QCOMPARE(store.body(), ProgressStore::Body::sections);
        QCOMPARE(store.stats().questionsAttempted, 10);
        QVERIFY(store.statsLoaded() && store.activityLoaded() && store.weeklyLoaded());
        QCOMPARE(store.peers(), PeerSnapshot::empty());
        // With a bound of 15000 ms this stops at 14999, where the section is still waiting and
        // nothing may have been given up yet.
        time.clock.advance(ProgressStore::kTimeoutMs - 1);
        QCOMPARE(store.peers(), PeerSnapshot::empty());
        // The spy is attached after the other sections have reported, so it counts just the
        // signals of the last millisecond. The count is needed because the peers read as empty
        // both before and after the bound; the value alone would not show that the timeout
        // happened.
        QSignalSpy changed(&store, &ProgressStore::changed);
        time.clock.advance(1);
        QCOMPARE(changed.count(), 1);  // only the peers' fallback
        QCOMPARE(store.peers(), PeerSnapshot::empty());
    }

    // Each section names itself in the log by its key when it times out or raises; a raised
    // section keeps what it had and its loaded flag.
    void sectionLogLines_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("fails");
        // Nine keys with two rows each give 18 runs. The list has to match the keys breakSection()
        // knows; one missing there would leave its section healthy and no line to find.
        for (const char* key : {"user-stats", "activity", "weekly-summary", "mock-trajectory", "topic-mastery", "peers", "correlation", "action-plan",
                                "what-helps"}) {
            QTest::addRow("%s times out", key) << QString::fromLatin1(key) << false;
            QTest::addRow("%s raises", key) << QString::fromLatin1(key) << true;
        }
    }
    void sectionLogLines() {
        QFETCH(QString, key);
        QFETCH(bool, fails);
        ClockScope time;
        ProgressSources sources = quickSources();
        breakSection(sources, key, fails);
        // Set up before the store exists, so no line the store writes can come too early to be
        // caught.
        storage_services_testing::LogCapture log(QStringLiteral("[Progress] "));
        ProgressStore store(sources);
        testing_support::awaitTask(store.load());
        // One advance serves both cases: the raising load wakes after 1 ms and the stalled one
        // reaches its bound at 15 s.
        time.clock.advance(ProgressStore::kTimeoutMs);
        settle();
        const QString expected = fails ? QStringLiteral("[Progress] ") + key + QStringLiteral(" failed: boom")
                                       : QStringLiteral("[Progress] ") + key + QStringLiteral(" timed out after 15s");
        // The whole list is compared, so an extra line fails the test as well. For a raising
        // section this also shows that its bound, reached in the same advance, adds no timeout
        // line of its own.
        QCOMPARE(log.lines(), QStringList{expected});
        if (key == QStringLiteral("user-stats")) {
            QVERIFY(!store.statsLoaded());
            QCOMPARE(store.stats(), UserStats::empty());
        }
        // The health is failed and not stale, because this was the first load and the section had
        // no earlier figures to fall back on.
        QCOMPARE(store.health(key), ProgressStore::Health::failed);
    }

    // The details name themselves when they time out or raise.
    void detailsLogLines() {
        for (const bool fails : {false, true}) {
            // Built anew in each round, so the second case does not start with the 15 s the first
            // one used up.
            ClockScope time;
            ProgressSources sources = quickSources();
            sources.details = [fails] { return storeTestDetails(fails ? 10 : kNever, fails); };
            storage_services_testing::LogCapture log(QStringLiteral("[Progress] "));
            ProgressStore store(sources);
            // The task is kept instead of awaited at once, because it cannot finish until the
            // clock moves.
            auto load = store.load();
            // The zero timer fires inside the event loop that awaitTask() runs, and that moves the
            // clock while the load is being waited for. Advancing after the await would be too
            // late: with stalled details the await would not return.
            QTimer::singleShot(0, [&] { time.clock.advance(ProgressStore::kTimeoutMs); });
            // The task is moved because a QCoro task cannot be copied.
            testing_support::awaitTask(std::move(load));
            QCOMPARE(log.lines(), QStringList{fails ? QStringLiteral("[Progress] progress-details failed: offline page failed to open")
                                                    : QStringLiteral("[Progress] progress-details timed out after 15s")});
            QVERIFY(!store.loading());
            // The two endings differ: details that run into the bound still count as loaded, while
            // details that raise do not. Both end the loading state.
            QCOMPARE(store.detailsLoaded(), !fails);
        }
    }

    // A section that times out was not sent: it keeps what it had (at first its empty record),
    // sets no loaded flag and is marked failed, never drawn as a zero.
    void aTimedOutSectionIsMarkedFailed() {
        ClockScope time;
        ProgressSources sources = quickSources();
        // The figures are all 1, so storing them by mistake would differ from the empty record
        // checked below.
        sources.stats = [] { return storeTestAfter<UserStats>(kNever, UserStats{1, 1, 1, 1}); };
        ProgressStore store(sources);
        testing_support::awaitTask(store.load());
        settle();
        QVERIFY(!store.statsLoaded());
        // A section that is still waiting is reported as fresh; the health turns only when the
        // load ends badly. Before that, statsLoaded() is what tells a pending section from one
        // that has arrived.
        QCOMPARE(store.health(QStringLiteral("user-stats")), ProgressStore::Health::fresh);
        time.clock.advance(ProgressStore::kTimeoutMs);
        QVERIFY(!store.statsLoaded());
        QCOMPARE(store.stats(), UserStats::empty());
        QCOMPARE(store.health(QStringLiteral("user-stats")), ProgressStore::Health::failed);
        QCOMPARE(store.body(), ProgressStore::Body::sections);  // activity and the summary came
    }

    // A failed section is "failed" while it never had figures, "stale" with its last good
    // figures kept after a failed refresh, and fresh again once the server sends it.
    void aFailedSectionIsMarkedNotZeroed_data() {
        QTest::addColumn<QList<bool>>("rounds");  // per load: does the stats section raise?
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("questions");
        QTest::newRow("never sent") << QList<bool>{true} << int(ProgressStore::Health::failed) << 0;
        QTest::newRow("never sent twice") << QList<bool>{true, true} << int(ProgressStore::Health::failed) << 0;
        QTest::newRow("sent, then a failed refresh") << QList<bool>{false, true} << int(ProgressStore::Health::stale) << 10;
        QTest::newRow("failed, then sent") << QList<bool>{true, false} << int(ProgressStore::Health::fresh) << 10;
    }
    void aFailedSectionIsMarkedNotZeroed() {
        QFETCH(QList<bool>, rounds);
        QFETCH(int, health);
        QFETCH(int, questions);
        ClockScope time;
        // Declared before the store, since the load below holds it by reference and counts each
        // call in it.
        int call = 0;
        ProgressSources sources = quickSources();
        // Each call reads the next entry of `rounds`. For {false, true} the first load stores 10
        // questions and the refresh raises, so the 10 stay and the health is stale. QList::value()
        // gives false past the end, so a call beyond the list would simply succeed.
        sources.stats = [&call, rounds] {
            return rounds.value(call++) ? storeTestFails<UserStats>() : storeTestAfter<UserStats>(0, UserStats{10, 70, 2, 1});
        };
        ProgressStore store(sources);
        for (int i = 0; i < rounds.size(); ++i) {
            testing_support::awaitTask(i == 0 ? store.load() : store.refresh());
            // One millisecond is what storeTestFails() sleeps before it raises. Without this step
            // the next round would start while the failure was still pending.
            time.clock.advance(1);
            settle();
        }
        QCOMPARE(int(store.health(QStringLiteral("user-stats"))), health);
        QCOMPARE(store.stats().questionsAttempted, questions);
        // A neighbour that answers in each round stays fresh, so the mark belongs to the one
        // section.
        QCOMPARE(store.health(QStringLiteral("activity")), ProgressStore::Health::fresh);
    }

    // The server fails every one of the student's own figures: the error view, not a column of
    // zeros; with good figures from an earlier load, those stay (marked stale) instead.
    void ownFiguresAllFailedShowTheErrorView_data() {
        QTest::addColumn<bool>("earlierFigures");
        QTest::addColumn<int>("body");
        QTest::newRow("first load") << false << int(ProgressStore::Body::error);
        QTest::newRow("refresh after a good load") << true << int(ProgressStore::Body::sections);
    }
    void ownFiguresAllFailedShowTheErrorView() {
        QFETCH(bool, earlierFigures);
        QFETCH(int, body);
        ClockScope time;
        // On the refresh row the loads begin healthy and are switched later. They read this flag
        // by reference at the moment they are called, so changing it affects the next load.
        bool failing = !earlierFigures;
        ProgressSources sources = quickSources();
        // A second, untouched set of loads. Were the replaced ones to call back into `sources`,
        // they would find themselves there and recurse.
        const ProgressSources good = quickSources();
        sources.stats = [&failing, good] { return failing ? storeTestFails<UserStats>() : good.stats(); };
        sources.activity = [&failing, good] { return failing ? storeTestFails<ActivitySummary>() : good.activity(); };
        sources.weeklySummary = [&failing, good] { return failing ? storeTestFails<WeeklySummary>() : good.weeklySummary(); };
        ProgressStore store(sources);
        // The details succeed here, so the error view in the first row comes from the three own
        // sections alone. It can be judged only after they have failed, hence the advance and
        // settle() that follow.
        testing_support::awaitTask(store.load());
        time.clock.advance(1);
        settle();
        if (earlierFigures) {
            failing = true;
            testing_support::awaitTask(store.refresh());
            time.clock.advance(1);
            settle();
        }
        QCOMPARE(int(store.body()), body);
        if (earlierFigures) {
            QCOMPARE(store.stats().questionsAttempted, 10);
            QCOMPARE(store.health(QStringLiteral("user-stats")), ProgressStore::Health::stale);
        } else {
            QCOMPARE(store.errorMessage(), ProgressStore::kErrorMessage);
        }
    }

    // The error view comes only when the details fail before any of the student's own
    // figures (stats, weekly summary, activity) arrived.
    void errorViewOnlyInItsCase_data() {
        QTest::addColumn<bool>("figuresFirst");
        QTest::addColumn<int>("body");
        QTest::newRow("nothing arrived") << false << int(ProgressStore::Body::error);
        QTest::newRow("stats arrived first") << true << int(ProgressStore::Body::sections);
    }
    void errorViewOnlyInItsCase() {
        QFETCH(bool, figuresFirst);
        QFETCH(int, body);
        ClockScope time;
        ProgressSources sources = quickSources();
        // The details fail at 100 ms, which leaves the stats time to arrive first when they answer
        // at once.
        sources.details = [] { return storeTestDetails(100, true); };
        // The other two own sections stall in both rows, so the stats alone decide the outcome:
        // one set of figures is enough to keep the sections on screen.
        sources.stats = [figuresFirst] { return storeTestAfter<UserStats>(figuresFirst ? 0 : kNever, UserStats{3, 3, 3, 3}); };
        sources.weeklySummary = [] { return storeTestAfter<WeeklySummary>(kNever, WeeklySummary{}); };
        sources.activity = [] { return storeTestAfter<ActivitySummary>(kNever, ActivitySummary{}); };
        ProgressStore store(sources);
        // Time may move only when the test says so; a clock that skipped ahead by itself could run
        // past the 100 ms.
        time.clock.setAutoAdvance(false);
        auto load = store.load();
        QTimer::singleShot(0, [&] { time.clock.advance(100); });
        testing_support::awaitTask(std::move(load));
        QCOMPARE(int(store.body()), body);
        if (body == int(ProgressStore::Body::error)) {
            QCOMPARE(store.errorMessage(), ProgressStore::kErrorMessage);
            // Sections arriving later do not clear the error.
            time.clock.advance(ProgressStore::kTimeoutMs);
            // By now the stalled own sections have reached their bounds too, and the view has not
            // moved.
            QCOMPARE(store.body(), ProgressStore::Body::error);
        }
    }

    // Details slower than 15 s: the column shows after 15 s.
    void slowDetailsGiveWayAfterTheBound() {
        ClockScope time;
        ProgressSources sources = quickSources();
        // 20 s is beyond the 15 s bound, so the load has to end without the details' answer.
        sources.details = [] { return storeTestDetails(20'000, false); };
        ProgressStore store(sources);
        auto load = store.load();
        QTimer::singleShot(0, [&] { time.clock.advance(ProgressStore::kTimeoutMs); });
        testing_support::awaitTask(std::move(load));
        QCOMPARE(store.body(), ProgressStore::Body::sections);
        // The clock's starting time is subtracted, which leaves the elapsed time. At most 15000 ms
        // shows that the load ended at the bound and did not wait for the details' 20000.
        QVERIFY(time.clock.nowMs() - 1'700'000'000'000 <= ProgressStore::kTimeoutMs);
    }

    // The answer of a replaced load neither stores its value nor sets a loaded flag.
    void anOlderAnswerNeverReplacesANewerOne() {
        ClockScope time;
        int calls = 0;
        ProgressSources sources = quickSources();
        // The first call answers after 5 s and the second at once, so the replies come back in the
        // reverse of the order they were asked for.
        sources.stats = [&calls] {
            ++calls;
            return calls == 1 ? storeTestAfter<UserStats>(5'000, UserStats{1, 1, 1, 1}) : storeTestAfter<UserStats>(0, UserStats{2, 2, 2, 2});
        };
        ProgressStore store(sources);
        testing_support::awaitTask(store.load());
        settle();
        QVERIFY(!store.statsLoaded());
        testing_support::awaitTask(store.refresh());
        settle();
        QCOMPARE(store.stats(), (UserStats{2, 2, 2, 2}));
        // The first load's sleep ends here, after the refresh has stored its figures. Its {1, 1,
        // 1, 1} has to be dropped, or old figures would overwrite the newer ones.
        time.clock.advance(5'000);
        settle();
        QCOMPARE(store.stats(), (UserStats{2, 2, 2, 2}));
    }

    // Shows that a refresh hides the column but keeps the data: the body goes back to the skeleton
    // while the getters still return the last values.
    void refreshShowsTheSkeletonUntilTheDetailsEnd() {
        ClockScope time;
        int calls = 0;
        ProgressSources sources = quickSources();
        sources.details = [&calls] { return storeTestDetails(++calls == 1 ? 0 : 1'000, false); };
        ProgressStore store(sources);
        testing_support::awaitTask(store.load());
        QCOMPARE(store.body(), ProgressStore::Body::sections);
        // Started without awaiting it, because the details now need 1000 ms and the test has to
        // look at the store in the meantime. The skeleton is expected straight after the call,
        // before the event loop runs.
        startTask(QStringLiteral("refresh"), store.refresh());
        QCOMPARE(store.body(), ProgressStore::Body::skeleton);
        QCOMPARE(store.stats().questionsAttempted, 10);  // values stay until replaced
        time.clock.advance(999);
        QCOMPARE(store.body(), ProgressStore::Body::skeleton);
        time.clock.advance(1);
        // Once the clock reaches 1000 ms the load may still need turns of the event loop to
        // finish. The 2000 is a limit in real milliseconds, not clock time.
        QVERIFY(QTest::qWaitFor([&] { return store.body() == ProgressStore::Body::sections; }, 2000));
    }

    // A second request made while one is running is ignored, neither queued nor sent, and the flag
    // drops again when the running one ends.
    void regenerateRunsOnceAtATime() {
        ClockScope time;
        int refreshes = 0;
        ProgressSources sources = quickSources();
        WeeklySummary fresh;
        // No load runs in this test, so the generating status at the end can only have come
        // through this reply.
        fresh.status = WeeklySummaryStatus::generating;
        sources.refreshWeeklySummary = [&refreshes, fresh] {
            ++refreshes;
            return storeTestAfter<WeeklySummary>(500, fresh);
        };
        ProgressStore store(sources);
        startTask(QStringLiteral("first tap"), store.regenerateWeeklySummary());
        // The flag has to be up as soon as the first call returns, since the second tap follows
        // with no event loop turn in between.
        QVERIFY(store.regenerating());
        startTask(QStringLiteral("second tap"), store.regenerateWeeklySummary());
        time.clock.advance(500);
        QVERIFY(QTest::qWaitFor([&] { return !store.regenerating(); }, 2000));
        QCOMPARE(refreshes, 1);
        QVERIFY(!store.regenerating());
        QCOMPARE(int(store.weeklySummary().status), int(WeeklySummaryStatus::generating));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file; without
// it the class's meta-object code would be missing at link time.
REGISTER_TEST(ProgressStoreTest);
#include "progress_store_test.moc"
