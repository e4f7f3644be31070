/*
 * Checks the coach home's store against a scripted transport and a virtual clock. Each test builds
 * its own service and store, scripts the answers per endpoint, starts a refresh or a user action,
 * and then reads the store's getters, its failure signal and the requests the transport recorded.
 * Answers given as a list are used up one per request, so their order in the script is the order
 * of the calls. Tests that look at a state between request and reply first stop the clock from
 * advancing by itself, move it by hand, and let it run again to finish the open work.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/modules/coach/store/brain_home_store.h"
#include "app/services/storage/preferences.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Builds a successful plan reply from pairs of order and status. The server id follows from the
// order, so {2, "completed"} becomes a task with order 2 and task_id "t2"; the store's tick
// queries go by the order, flashTaskByServerId by the id.
Answer plan(const QList<std::pair<int, QString>>& tasks) {
    Json list = Json::array();
    for (const auto& [order, status] : tasks)
        list.push_back({{"order", order}, {"title", "Task"}, {"task_id", QStringLiteral("t%1").arg(order).toStdString()}, {"status", status.toStdString()}});
    return CoachWorld::ok({{"success", true}, {"plan", {{"message", "Today"}, {"tasks", list}}}});
}

// A successful reply whose greeting is the one field the tests tell briefings apart by.
Answer briefing(const char* greeting) { return CoachWorld::ok({{"success", true}, {"briefing", {{"greeting", greeting}}}}); }

// Waits (on the virtual clock) until `done`.
bool until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

}  // namespace

// The coach home's store: parallel sections with their own time-outs, newest results winning,
// task ticks with the server's answer, the plan settings and the ask history.
class BrainHomeStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;

private slots:
    // Runs before each test function and each data row, so no scripted answer or recorded request
    // carries over. The 500 fallback makes every endpoint a test does not script fail, which is
    // why a test needs to script only the sections it looks at.
    void init() {
        world_ = std::make_unique<CoachWorld>();
        world_->net().setFallback(Answer::json(500, "{}"));
    }
    // The stores and services are locals of the test functions, so they are gone before the world
    // they talk to is taken down here.
    void cleanup() { world_.reset(); }

    // Every section fails on its own; a failed later load keeps the earlier briefing but empties
    // the nudges.
    void failuresPerSection() {
        BrainService service;
        BrainHomeStore store(&service);
        // A new store counts as loading everything before any refresh has been started.
        QVERIFY(store.stillLoadingAll());
        // The first refresh gets the greeting, the second the 500. The nudges below are scripted
        // the same way, so both sections succeed once and then fail once.
        world_->net().on("GET", CoachWorld::path("/brain/daily-briefing"), QList<Answer>{briefing("Hello"), Answer::json(500, "{}")});
        world_->net().on("GET", CoachWorld::path("/brain/nudges"),
                         QList<Answer>{CoachWorld::ok({{"success", true}, {"nudges", Json::array({{{"headline", "n"}}})}}), Answer::json(500, "{}")});
        awaitTask(store.refresh());
        QVERIFY(!store.stillLoadingAll());
        QCOMPARE(store.briefing()->greeting, QStringLiteral("Hello"));
        QCOMPARE(store.nudges().size(), 1);
        // Readiness and the daily plan have no script and hit the 500 fallback: they end without a
        // value, yet their loading flags must be cleared like those of the sections that
        // succeeded.
        QVERIFY(!store.readiness() && !store.dailyPlan());
        for (int s = 0; s < BrainHomeStore::sectionCount; ++s) QVERIFY(!store.loading(BrainHomeStore::Section(s)));
        awaitTask(store.refresh());
        QCOMPARE(store.briefing()->greeting, QStringLiteral("Hello"));
        // The same failure has two outcomes: the greeting from the first refresh is still there,
        // while the one nudge it brought is gone.
        QVERIFY(store.nudges().isEmpty());
    }

    // A hanging loader settles its section after its own time-out (12 s; 18 s for the plans).
    void timeOuts() {
        BrainService service;
        BrainHomeStore store(&service);
        // Both calls never get a reply, so nothing but the store's own time-outs can end these two
        // sections and let the refresh finish.
        world_->net().on("GET", CoachWorld::path("/brain/daily-briefing"), Answer::fail(testing_support::FakeTransport::Fault::Hang));
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), Answer::fail(testing_support::FakeTransport::Fault::Hang));
        const qint64 start = Clock::nowMs();
        awaitTask(store.refresh());
        QVERIFY(!store.loading(BrainHomeStore::briefingSection) && !store.loading(BrainHomeStore::dailyPlanSection));
        // The refresh takes exactly the longest time-out. The sections wait side by side: the
        // briefing's 12 s pass within the plan's 18 s, where loading one after the other would
        // give 30 s.
        QCOMPARE(Clock::nowMs() - start, BrainHomeStore::kPlanTimeoutMs);
    }

    // An older refresh's late reply neither replaces the newer value nor clears the newer
    // refresh's loading flag.
    void newestReplyWins() {
        BrainService service;
        BrainHomeStore store(&service);
        // The first refresh gets "old" after 5 s and the second "new" after 1 s, so the replies
        // come in the reverse order of the requests. Readiness below is the opposite case: the
        // older reply comes first, at 0.5 s, and the newer at 8 s.
        world_->net().on("GET", CoachWorld::path("/brain/daily-briefing"), QList<Answer>{briefing("old").after(5000), briefing("new").after(1000), briefing("new")});
        world_->net().on("GET", CoachWorld::path("/brain/readiness"),
                         QList<Answer>{CoachWorld::ok({{"success", true}, {"readiness", {{"score", 10}}}}).after(500),
                                       CoachWorld::ok({{"success", true}, {"readiness", {{"score", 20}}}}).after(8000)});
        // Time has to stand still between the steps; otherwise the replies would run in before the
        // states between them could be checked.
        world_->clock().setAutoAdvance(false);
        store.startRefresh();
        store.startRefresh();
        world_->clock().advance(1000);
        QVERIFY(until([&] { return store.briefing().has_value(); }));
        QCOMPARE(store.briefing()->greeting, QStringLiteral("new"));
        // The first refresh's readiness arrived first: shown, but the second is still loading.
        QVERIFY(store.readiness());
        QCOMPARE(store.readiness()->score, 10);
        QVERIFY(store.loading(BrainHomeStore::readinessSection));
        // Brings the clock to 5.5 s: past the late "old" briefing at 5 s, but short of the second
        // readiness at 8 s.
        world_->clock().advance(4500);
        // Gives the event loop time to deliver the late reply, so that a store that took it over
        // would show "old" in the next check.
        QTest::qWait(50);
        QCOMPARE(store.briefing()->greeting, QStringLiteral("new"));
        world_->clock().setAutoAdvance(true);
        QVERIFY(until([&] { return !store.loading(BrainHomeStore::readinessSection); }));
        QCOMPARE(store.readiness()->score, 20);
    }

    // Taps while a tick waits for the server toggle the row at once every time: the second
    // unticks (locally), a third ticks again and sends again. The late first answer takes the
    // tick away only when it is a refusal.
    void tapsWhileATickSaves_data() {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("firstSaved");
        QTest::addColumn<bool>("doneAtEnd");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("refusals");
        QTest::newRow("untick, first saved") << 2 << true << false << 1 << 0;
        // The refusal is still reported with one failed signal, although the second tap has
        // already removed the tick.
        QTest::newRow("untick, first refused") << 2 << false << false << 1 << 1;
        QTest::newRow("tick again, both saved") << 3 << true << true << 2 << 0;
    }
    void tapsWhileATickSaves() {
        QFETCH(int, taps);
        QFETCH(bool, firstSaved);
        QFETCH(bool, doneAtEnd);
        QFETCH(int, posts);
        QFETCH(int, refusals);
        BrainService service;
        BrainHomeStore store(&service);
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), plan({{1, "pending"}}));
        world_->net().on("POST", CoachWorld::path("/brain/complete-task"),
                         QList<Answer>{firstSaved ? CoachWorld::ok({{"success", true}}).after(1000) : Answer::json(500, "{}").after(1000),
                                       CoachWorld::ok({{"success", true}}).after(1000)});
        awaitTask(store.refresh());
        QSignalSpy failed(&store, &BrainHomeStore::failed);
        world_->clock().setAutoAdvance(false);
        // A copy with status "pending" that is passed in for every tap. The store therefore has to
        // toggle by its own tick state; going by the status in the task, each tap would tick
        // again.
        const DailyTask one = store.dailyPlan()->tasks[0];
        // Holds the unfinished calls, since awaiting one here would let its save complete before
        // the next tap.
        std::vector<QCoro::Task<void>> pending;
        pending.push_back(store.toggleTaskCompletion(one));
        QVERIFY(store.isDone(1) && store.isFlashing(1) && store.isSaving(1));
        for (int tap = 2; tap <= taps; ++tap) {
            pending.push_back(store.toggleTaskCompletion(one));
            // Each tap shows at once: even taps untick, odd ones tick.
            QCOMPARE(store.isDone(1), tap % 2 == 1);
            QCOMPARE(store.isFlashing(1), tap % 2 == 1);
        }
        // Counted before the clock moves, so no reply has come yet. With three taps this shows
        // that the second request goes out without waiting for the first one's answer.
        QCOMPARE(world_->sent("POST", QStringLiteral("/brain/complete-task")), posts);
        world_->clock().setAutoAdvance(true);
        for (auto& task : pending) awaitTask(std::move(task));
        QCOMPARE(store.isDone(1), doneAtEnd);
        QVERIFY(!store.isSaving(1));
        QCOMPARE(failed.count(), refusals);
    }

    // Ticks: optimistic with a 220-ms flash; a refusal takes the tick back; unticking and tasks
    // without a server id stay local.
    void ticks() {
        BrainService service;
        BrainHomeStore store(&service);
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), plan({{1, "pending"}, {2, "completed"}, {3, "pending"}}));
        // The first tick is saved after 1 s, long enough to see the flash end during the save; the
        // second tick is refused.
        world_->net().on("POST", CoachWorld::path("/brain/complete-task"),
                         QList<Answer>{CoachWorld::ok({{"success", true}}).after(1000), Answer::json(500, "{}")});
        awaitTask(store.refresh());
        QVERIFY(store.isDone(2) && !store.isDone(1));
        QSignalSpy failed(&store, &BrainHomeStore::failed);
        world_->clock().setAutoAdvance(false);
        DailyTask one = store.dailyPlan()->tasks[0];
        auto first = store.toggleTaskCompletion(one);
        QVERIFY(store.isDone(1) && store.isFlashing(1) && store.isSaving(1));
        QCOMPARE(world_->sent("POST", QStringLiteral("/brain/complete-task")), 1);
        // 220 ms have passed of the 1000 ms the reply takes: the flash is over, but the tick stays
        // while the request is still open.
        world_->clock().advance(BrainHomeStore::kFlashMs);
        QVERIFY(!store.isFlashing(1) && store.isDone(1));
        world_->clock().setAutoAdvance(true);
        awaitTask(std::move(first));
        QVERIFY(store.isDone(1) && !store.isSaving(1));
        QCOMPARE(failed.count(), 0);

        awaitTask(store.toggleTaskCompletion(store.dailyPlan()->tasks[2]));  // refused
        QVERIFY(!store.isDone(3));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Could not save. Try again."));

        awaitTask(store.toggleTaskCompletion(store.dailyPlan()->tasks[1]));  // untick: local only
        QVERIFY(!store.isDone(2));
        DailyTask local = store.dailyPlan()->tasks[0];
        // Order 7 is not in the plan and the server id is empty. The tick is still kept under its
        // order, but there is no id to post, so the number of requests must not change.
        local.order = 7;
        local.taskId.clear();
        const int sent = world_->sent("POST", QStringLiteral("/brain/complete-task"));
        awaitTask(store.toggleTaskCompletion(local));
        QVERIFY(store.isDone(7));
        QCOMPARE(world_->sent("POST", QStringLiteral("/brain/complete-task")), sent);
        // The next plan decides again: the server says 2 is completed, 7 does not exist.
        awaitTask(store.refresh());
        // The fresh plan replaces all local ticks. Task 1 loses its tick even though the save
        // succeeded, because the scripted plan still calls it "pending".
        QVERIFY(store.isDone(2) && !store.isDone(7) && !store.isDone(1));
    }

    void flashByServerId() {
        BrainService service;
        BrainHomeStore store(&service);
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), plan({{1, "pending"}, {2, "pending"}}));
        awaitTask(store.refresh());
        world_->clock().setAutoAdvance(false);
        store.flashTaskByServerId(QStringLiteral("t2"));
        // An id that is not in the plan must change nothing, neither a tick nor a flash.
        store.flashTaskByServerId(QStringLiteral("nope"));
        QVERIFY(store.isDone(2) && store.isFlashing(2) && !store.isDone(1));
        world_->clock().advance(BrainHomeStore::kFlashMs);
        QVERIFY(!store.isFlashing(2));
    }

    void statusChange() {
        BrainService service;
        BrainHomeStore store(&service);
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), plan({{1, "pending"}}));
        world_->net().on("POST", CoachWorld::path("/brain/task-status"), QList<Answer>{CoachWorld::ok({{"success", true}}), Answer::json(500, "{}")});
        awaitTask(store.refresh());
        // The deferral is computed from the virtual clock, so the time noted here can be compared
        // to the millisecond.
        const qint64 now = Clock::nowMs();
        QVERIFY(awaitTask(store.setTaskStatus(store.dailyPlan()->tasks[0], QStringLiteral("deferred"))));
        Json body;
        // Goes through all recorded requests and keeps the last match, which is the one just sent.
        for (const auto& r : world_->net().requests)
            if (r.url.path().endsWith(QLatin1String("/brain/task-status"))) body = json_kit::parse(r.body);
        QCOMPARE(QString::fromStdString(body["status"].get<std::string>()), QStringLiteral("deferred"));
        QCOMPARE(QDateTime::fromString(QString::fromStdString(body["defer_to"].get<std::string>()), Qt::ISODateWithMs).toMSecsSinceEpoch(),
                 now + 24LL * 3600 * 1000);
        // The spy is set up after the accepted change, so its count covers the refused one alone.
        // A refusal shows up twice: in the false result and in the signal.
        QSignalSpy failed(&store, &BrainHomeStore::failed);
        QVERIFY(!awaitTask(store.setTaskStatus(store.dailyPlan()->tasks[0], QStringLiteral("skipped"))));
        QCOMPARE(failed.count(), 1);
    }

    // The plan settings come from "brain_planner.*"; absent keys keep the values before them.
    void planSettings() {
        BrainService service;
        BrainHomeStore store(&service);
        // With nothing stored the store starts from its defaults: 3 hours, 30 questions, 12 mocks
        // and no exam date.
        QCOMPARE(store.hoursPerDay(), 3);
        QCOMPARE(store.mcqsPerDay(), 30);
        QCOMPARE(store.totalMocks(), 12);
        QVERIFY(!store.examDate());
        Preferences::instance().setInt(QStringLiteral("brain_planner.hours_per_day"), 5);
        Preferences::instance().setInt(QStringLiteral("brain_planner.exam_date"), 1'800'000'000'000);
        // A string under a key that is read as a number counts as missing, so the 30 stays and the
        // "90" is not converted.
        Preferences::instance().setString(QStringLiteral("brain_planner.mcqs_per_day"), QStringLiteral("90"));  // wrong type: absent
        store.loadPlanSettings();
        QCOMPARE(store.hoursPerDay(), 5);
        QCOMPARE(store.mcqsPerDay(), 30);
        QCOMPARE(store.examDate()->toMSecsSinceEpoch(), 1'800'000'000'000);
    }

    // The ask box keeps at most eight answered questions, newest first; a failed question removes
    // the answer card and keeps the history.
    void askHistory() {
        BrainService service;
        BrainHomeStore store(&service);
        QList<Answer> answers;
        for (int i = 1; i <= 9; ++i) answers << CoachWorld::ok({{"success", true}, {"answer", QStringLiteral("a%1").arg(i).toStdString()}});
        answers << Answer::json(500, "{}");
        world_->net().on("POST", CoachWorld::path("/brain/ask"), answers);
        // A blank question is turned down before it is sent. It uses up no scripted answer, which
        // is why q9 below still gets a9.
        QVERIFY(!awaitTask(store.ask(QStringLiteral("   "))));
        for (int i = 1; i <= 9; ++i) QVERIFY(awaitTask(store.ask(QStringLiteral(" q%1 ").arg(i))));
        // Nine answers are in and eight fit, so the oldest, q1, has dropped out. The questions
        // went in with spaces around them and are kept trimmed.
        QCOMPARE(store.history().size(), 8);
        QCOMPARE(store.history().first().question, QStringLiteral("q9"));
        QCOMPARE(store.history().last().question, QStringLiteral("q2"));
        QCOMPARE(store.lastAnswer()->answer, QStringLiteral("a9"));
        // The result is true although the server fails: it does not tell whether an answer came.
        // That shows in lastAnswer(), which is now empty.
        QVERIFY(awaitTask(store.ask(QStringLiteral("q10"))));
        QVERIFY(!store.lastAnswer());
        QCOMPARE(store.history().size(), 8);
        store.clearHistory();
        QVERIFY(store.history().isEmpty());
    }

    void mode() {
        BrainService service;
        BrainHomeStore store(&service);
        QCOMPARE(store.mode().mode, QStringLiteral("integrated"));
        QSignalSpy standalone(&store, &BrainHomeStore::standaloneMode);
        awaitTask(store.refreshMode());  // a failed call keeps the full coach
        QCOMPARE(standalone.count(), 0);
        world_->net().on("GET", CoachWorld::path("/brain/mode"), CoachWorld::ok({{"success", true}, {"mode", "standalone"}}));
        awaitTask(store.refreshMode());
        // The signal comes once the server names the standalone mode; the failed call before it
        // left the count at 0.
        QCOMPARE(standalone.count(), 1);
    }
};

REGISTER_TEST(BrainHomeStoreTest);
#include "brain_home_store_test.moc"
