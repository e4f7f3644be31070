/*
 * Drives the continue-learning library as a user would: a test builds a LibraryWorld around a
 * sandbox server, opens the library's route and checks the widgets it finds in the window. State
 * is seeded from two sides, server history rows through LibraryWorld::call and sessions paused on
 * this device through the attempt services, and the library has to merge both into its tabs.
 * Seeding normally comes before the route is opened, because the page loads its history on opening
 * or on an explicit reload. Replies and redraws arrive through the event loop, so expectations are
 * polled with waitFor and widgets are looked up again after a reload. A test is skipped, not
 * failed, when the sandbox is not ready.
 */
#include <algorithm>
#include "app/helpers/service_roots.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/continue_learning/view/mcq_filter_chip.h"
#include "app/modules/continue_learning/view/resume_hero_action_sheet.h"
#include "app/modules/continue_learning/view/resume_hero_card.h"
#include "app/modules/continue_learning/view/resume_hero_picture.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/pill_tab.h"
#include "app/widgets/pill_tab_strip.h"
#include "app/widgets/sheet_tile.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/await_task.h"
#include <QScopeGuard>
#include <QTest>

#include "app/modules/attempt_engine/store/pending_submission_queue.h"

#include "tests/support/today_offset.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/shell/navigator.h"
#include "app/modules/continue_learning/view/library_tour.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace dashboard_module {
// This and the two declarations below repeat functions that the modules define in their own
// sources, so namespace and signature have to match those definitions or the test does not link.
void registerModule(ModuleRegistry& registry);
}
namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace continue_learning_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;

namespace {

// The library's window against the sandbox: the home store and the attempt services as the
// modules register them, and the library's route.
struct LibraryWorld {
    // Declared as a member, so it outlives the destructor's body, which still needs the navigator.
    SandboxScreenWorld world;
    // The window starts at 1100 by 800, wide enough for two video cards in a row;
    // gridFollowsTheWindowWidth counts on that before it shrinks the window.
    explicit LibraryWorld(bool dark = false) : world(QStringLiteral("continue_learning"), dark, {1100, 800}) {
        // Without a sandbox nothing is registered, so attempts() and the route must not be used.
        // That is why every test asks world.ready() straight after building this object.
        if (!world.ready()) return;
        // The constructor does not run the steps itself; the session store is brought up by the
        // direct bootstrap() call at the end.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        dashboard_module::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        continue_learning_module::registerModule(registry);
        // Only the library's route is handed to the world. Where a card leads, such as examScreen,
        // is read by the tests from world.opened as a name with its arguments, so the target
        // screens need not be built here.
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == QLatin1String("continueWatchingScreen")) rows << row;
        world.useRoutes(rows);
        // Comes after the modules are registered, since the services are found through the scope,
        // and before a test pauses or lists sessions.
        attempts()->sessions().bootstrap();
    }
    ~LibraryWorld() {
        // The predicate is false for each route, so popping does not stop early and the library's
        // screen goes too.
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        // Runs the event loop for a moment, so that work the closed screens left queued, such as
        // deferred deletes, is handled while the world still exists.
        QTest::qWait(30);
    }
    // The scope keeps ownership. The pointer is good only while this world lives and was ready
    // when it was built.
    AttemptEngineServices* attempts() const { return world.scope()->get<AttemptEngineServices>(); }
    // Sends one API request as the signed-in user and blocks until the reply is in, so a row
    // posted here is on the server before the next statement runs. The status code is not looked
    // at: a caller that depends on the result checks the returned JSON, as the mock hand-in test
    // does with its _id.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        // Read anew on each call, so a token stored later is picked up; with none stored the
        // header is sent empty.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        // A null body goes out as no bytes at all; dumping it would send the text "null" instead.
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    void clearFaults() {
        QUrl url = world.apiRoot();
        // setPath replaces the whole path, so the control address sits at the server's root and
        // not below the API's base path.
        url.setPath(QStringLiteral("/__sandbox/faults"));
        testing_support::awaitTask(resilient_http_shim::send("DELETE", url, HttpHeaders{}, QByteArray()));
    }
    // Makes the sandbox answer the next `count` requests under an API path with `mode`.
    void fault(const QString& path, const char* mode, int count) {
        // The API's base path has to be read before setPath overwrites it further down, because
        // the prefix of the faulty requests is built from it.
        QUrl url = world.apiRoot();
        QString base = url.path();
        // Keeps the joined prefix free of a double slash: a base of "/api/" with "/mock/" becomes
        // "/api/mock/", which can match real request paths, and not "/api//mock/".
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        url.setPath(QStringLiteral("/__sandbox/faults"));
        // Matching is by prefix, so "/mock/" covers each endpoint below it. A count larger than a
        // test uses up stays in force until clearFaults().
        const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        testing_support::awaitTask(resilient_http_shim::send("POST", url, HttpHeaders{{"Content-Type", "application/json"}},
                                                             QByteArray::fromStdString(body.dump())));
    }
    // Looked up on each call and null while the library is not open, so a screen that was popped
    // and opened again is found correctly.
    ContinueWatchingScreen* screen() const { return world.window()->findChild<ContinueWatchingScreen*>(); }

    // A timed test paused on this device at its 13th question with 12 answers saved.
    McqSessionState pauseTest() {
        // The values are chosen so that every text on the banner can be worked out by hand;
        // changing one means changing the strings in resumesAPausedTestFromTheLibrary.
        McqSessionState s;
        s.sessionId = QStringLiteral("sess-lib-1");
        s.userExamId = QStringLiteral("ue-lib-1");
        s.sessionType = McqSessionType::test;
        s.examName = QStringLiteral("Cardiology Test 1");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = 40;
        // 900 seconds allowed less 300 elapsed leaves 600, which the card shows as "10m left".
        s.totalTimeLimitSeconds = 900;
        s.elapsedSeconds = 300;
        s.wallClockElapsedSeconds = 300;
        // Counted from zero, so index 12 is shown as "Q 13/40".
        s.currentQuestionIndex = 12;
        // The card is expected to say "Paused today", so the pause must fall on the current date;
        // both offsets, ten and five minutes, pass through todayOffset before they are subtracted.
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(600'000));
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(300'000));
        for (int i = 0; i < 12; ++i) {
            McqQuestionAnswer a;
            // Pads the number to three digits, giving q-card-001 to q-card-012, while
            // questionIndex runs from 0 to 11.
            a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("a");
            s.answers.append(a);
        }
        // Started first, then released under the same id: the session stays stored on the device
        // without being the one in use, which is how the library comes to list it as paused.
        attempts()->sessions().startSession(s);
        attempts()->sessions().releaseSession(s.sessionId);
        // Handed back so that a caller can compare what is staged on resume with what was saved.
        return s;
    }
    // A short session of the given kind paused on this device at its second question.
    void pauseSession(McqSessionType type, const QString& id, const QString& name) {
        // Leaves out answers and a time limit, since the callers only need the session to exist
        // with its kind and title. Each call needs an id of its own; the exam id is derived from
        // it, so "t0" gives "ue-t0".
        McqSessionState s;
        s.sessionId = id;
        s.userExamId = QStringLiteral("ue-") + id;
        s.sessionType = type;
        s.examName = name;
        s.totalQuestions = 10;
        s.currentQuestionIndex = 1;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(600'000));
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(300'000));
        attempts()->sessions().startSession(s);
        attempts()->sessions().releaseSession(s.sessionId);
    }
};

// Collects the banner cards the user can see now. Qt reports a widget as visible only when its
// ancestors are shown too, so cards on a hidden page are left out. The pointers belong to the
// window and should not be kept across a reload or a tab change.
QList<AttemptResumeBannerCard*> libraryCards(QWidget* root) {
    QList<AttemptResumeBannerCard*> out;
    for (auto* card : root->findChildren<AttemptResumeBannerCard*>())
        if (card->isVisible()) out << card;
    return out;
}

}  // namespace

// The continue-learning library opened by its route and driven through QTest against the sandbox.
class ContinueWatchingScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the function of the same name without _data once per row; the column names and
    // types here must agree with its QFETCH lines.
    void opensOnTheTabItIsAskedFor_data() {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<int>("tab");
        QTest::newRow("none") << QVariant() << 0;
        QTest::newRow("mcq") << QVariant(QVariantMap{{"tab", "mcq"}}) << 2;
        // The name is matched with its case: "mcq" leads to tab 2, "MCQ" is unknown and falls back
        // to tab 0.
        QTest::newRow("MCQ") << QVariant(QVariantMap{{"tab", "MCQ"}}) << 0;
        // A number is not taken as an index: 3 opens tab 0, not the mocks, which are tab 3.
        QTest::newRow("not text") << QVariant(QVariantMap{{"tab", 3}}) << 0;
        QTest::newRow("mocks") << QVariant(QVariantMap{{"tab", "mocks"}}) << 3;
    }
    void opensOnTheTabItIsAskedFor() {
        QFETCH(QVariant, args);
        QFETCH(int, tab);
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"), args);
        // Checked without waiting, so the screen has to exist and stand on its tab as soon as
        // open() returns, before any history arrives.
        QVERIFY(w.screen());
        QCOMPARE(w.screen()->currentTab(), tab);
    }

    // The paused test is listed under MCQ Bank with its place and timer, and its Resume reopens
    // the timed screen with the staged session (answers and time left), not a fresh attempt.
    void resumesAPausedTestFromTheLibrary() {
        // The light pass goes through the whole resume; the dark pass repeats the listing for its
        // picture and stops there. The world is local to the loop, so the first is torn down
        // before the second is built.
        for (bool dark : {false, true}) {
            LibraryWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            const McqSessionState paused = w.pauseTest();
            w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
            AttemptResumeBannerCard* card = libraryCards(w.world.window()).first();
            QCOMPARE(card->item().title, QStringLiteral("Cardiology Test 1"));
            // The texts are joined before the search, so the line is found wherever the card
            // places it, and a failure prints all the card shows.
            QVERIFY2(card->shownTexts().join('|').contains(QStringLiteral("Q 13/40  ·  10m left  ·  Paused today")),
                     qPrintable(card->shownTexts().join('|')));
            // 12 saved answers out of 40 questions leave 28.
            QVERIFY(card->shownTexts().contains(QStringLiteral("12 answered · 28 to go")));
            w.world.shot(dark ? QStringLiteral("library_mcq_dark") : QStringLiteral("library_mcq_light"));
            if (dark) break;
            auto* resume = card->findChild<QAbstractButton*>(QStringLiteral("resumeButton"));
            QVERIFY(resume);
            QTest::mouseClick(resume, Qt::LeftButton);
            // The click is answered through the event loop, so the test waits for a recorded
            // navigation before reading the last one.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
            QCOMPARE(w.world.opened.last().first, QStringLiteral("examScreen"));
            QCOMPARE(w.world.opened.last().second.value("userexamId").toString(), QStringLiteral("ue-lib-1"));
            // The route carries only the exam's id; the answers travel in this staged session.
            // Without it the timed screen would have nothing to tell a resume from a new start.
            const std::optional<McqSessionState> staged = w.attempts()->resume().pendingResume();
            QVERIFY(staged);
            QCOMPARE(staged->answers.size(), paused.answers.size());
        }
    }

    // A mock that went on over the pause limit is listed under Mocks with what its screen last
    // counted of it (the answers it sent the server), not as a bare history row of 0 answered.
    void aMockOverThePauseLimitCountsItsAnswers() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Two stores need clearing: the sessions kept on the device, and the progress noted for a
        // mock that was never kept, which deleting sessions by id would not reach.
        const auto clearAll = [&w] {
            for (const McqSessionState& kept : w.attempts()->sessions().listResumable()) w.attempts()->sessions().deleteSessionById(kept.sessionId);
            w.attempts()->sessions().forgetUnkeptMock(QStringLiteral("ue-sec-1"));
        };
        // Run first so that leftovers from earlier tests do not count towards the pause limit.
        clearAll();
        // Declared after w, so it runs before w is destroyed, and also when a failed check leaves
        // the function early.
        const auto cleanUp = qScopeGuard(clearAll);  // the next tests pause sessions of their own
        // Five paused tests, t0 to t4, fill the limit. They belong under MCQ Bank, so they cannot
        // be mistaken for the card looked for under Mocks.
        for (int i = 0; i < 5; ++i) w.pauseSession(McqSessionType::test, QStringLiteral("t%1").arg(i), QStringLiteral("Cardiology Test %1").arg(i));
        McqSessionState mock;
        // The session id and the exam id are the same here, and the noted progress and its
        // clean-up use that one value as their key.
        mock.sessionId = QStringLiteral("ue-sec-1");
        mock.userExamId = QStringLiteral("ue-sec-1");
        mock.mockExamId = QStringLiteral("mock-sectional-1");
        mock.sessionType = McqSessionType::mock;
        mock.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
        mock.totalQuestions = 26;
        mock.totalTimeLimitSeconds = 3000;
        mock.startedAt = IsoInstant::fromMs(Clock::nowMs() - 60'000);
        // The refusal is part of the set-up: it shows that the mock is not among the stored
        // sessions, so its count can come only from the progress noted below.
        QVERIFY_THROWS_EXCEPTION(PausedSessionLimitReachedException, w.attempts()->sessions().startSession(mock));
        SectionProgress progress;
        progress.cumulativeAnswered = 2;
        progress.totalQuestionsAcrossAllSections = 26;
        // Noted before the page opens, so that the first drawing of the tab can use it: 2 answered
        // of 26 gives "24 to go".
        w.attempts()->sessions().noteUnkeptProgress(QStringLiteral("ue-sec-1"), progress);
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mocks"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
        AttemptResumeBannerCard* card = libraryCards(w.world.window()).first();
        QCOMPARE(card->item().title, QStringLiteral("Sectional Mock: Cardio-renal-neuro"));
        QVERIFY2(card->shownTexts().contains(QStringLiteral("2 answered · 24 to go")), qPrintable(card->shownTexts().join('|')));
    }

    // A topic's test sat as a mock and left on this device is one entry: its paused card under
    // Mocks, with its answers; the server's history row of the same paper (listed with the tests)
    // is no second card under MCQ Bank, and that tab has nothing else in progress.
    void aTopicTestSatAsAMockIsOneEntry() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // The "exam" type puts the server's row among the tests, while the session built below
        // says mock. The two records of one paper therefore point at different tabs, which is the
        // case under test.
        w.call("POST", QStringLiteral("/CreateWatchingTest"), Json{{"exam_id", "exam-card-t1"}, {"test_type", "exam"}});
        // Removes the paused mock on every way out, so later tests do not find it on the device.
        const auto cleanUp = qScopeGuard([&w] { w.attempts()->sessions().deleteSessionById(QStringLiteral("topic-mock-1")); });
        McqSessionState s;
        s.sessionId = QStringLiteral("topic-mock-1");
        s.userExamId = QStringLiteral("ue-topic-mock-1");
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Cardiology Test 1");
        // The same exam id as in the posted history row; the session has its own id and user exam
        // id, so this is what ties the two records to one paper.
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = 10;
        s.totalTimeLimitSeconds = 900;
        s.currentQuestionIndex = 2;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
        for (int i = 0; i < 2; ++i) {
            McqQuestionAnswer a;
            a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("a");
            s.answers.append(a);
        }
        w.attempts()->sessions().startSession(s);
        w.attempts()->sessions().releaseSession(s.sessionId);
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        // The server's row has arrived (the tab was drawn with it), and the tab says nothing is in progress.
        HomeStore* store = w.world.scope()->get<HomeStore>();
        // An empty tab proves nothing before the history is in, so the wait is on the store:
        // loading finished and the tests' list, index 2, holding a row. The size is checked first
        // because the list may still be shorter.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<ContinueWatchingModel> lists = store->getContinueListData();
            return !store->isLoading() && lists.size() > 2 && !lists[2].examResults.value_or(QList<continue_watching_model::ExamTopicDetailModel>{}).isEmpty();
        }));
        // The store can have the rows a moment before the page is drawn from them.
        QTest::qWait(50);
        auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->title(), QStringLiteral("No MCQ tests in progress"));
        QVERIFY(libraryCards(w.world.window()).isEmpty());
        // The same screen is switched over without a reload, so the mock's card has to come from
        // data already at hand.
        w.screen()->selectTab(3);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return libraryCards(w.world.window()).size() == 1; }));
        // The wait above ends as soon as one card is there; this pause gives a second one time to
        // turn up before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(libraryCards(w.world.window()).size(), 1);
        AttemptResumeBannerCard* card = libraryCards(w.world.window()).first();
        // The id is the paused session's own, which shows that the remaining card is the local one
        // and not the server's row.
        QCOMPARE(card->item().userExamId.value_or(QString()), QStringLiteral("ue-topic-mock-1"));
        // 10 questions less 2 saved answers leave 8.
        QVERIFY2(card->shownTexts().contains(QStringLiteral("2 answered · 8 to go")), qPrintable(card->shownTexts().join('|')));
    }

    // A mock sat and handed in on this device while the server refuses the hand-in: the server
    // still lists its attempt under Mocks, but the hand-in waits here to be sent again, so the
    // tab offers no card to go on with it (its page tells the hand-in is on its way).
    void aMockWhoseHandInWaitsHereIsNotInProgress() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // The hand-in needs a real attempt on the server, so one is created first and its id is
        // used for the queued submission.
        const Json created = w.call("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                    Json{{"exam_id", "mock-grand-2"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                         {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        // A refused or malformed reply ends the test here instead of queueing a hand-in without an
        // attempt.
        QVERIFY(!ue.isEmpty());
        // The "mockExam" type places the row in the list at index 3, the one the Mocks tab is
        // filled from.
        w.call("POST", QStringLiteral("/CreateWatchingTest"), Json{{"exam_id", "mock-grand-2"}, {"test_type", "mockExam"}});
        // The fault is kept by the sandbox and its count is far above what one test uses, so it is
        // lifted on every way out.
        const auto lift = qScopeGuard([&w] { w.clearFaults(); });
        // Set before the hand-in is queued; otherwise the first send could succeed and nothing
        // would be left waiting. A count of 1000 leaves ample room for repeated tries.
        w.fault(QStringLiteral("/mock/"), "503", 1000);
        PendingSubmissionQueue& queue = w.attempts()->pendingSubmissions();
        // The queue is brought up before anything is added to it; both steps are awaited to keep
        // that order.
        testing_support::awaitTask(queue.bootstrap());
        testing_support::awaitTask(queue.enqueue(QStringLiteral("mock-grand-2"), Json{{"userExam_id", ue.toStdString()}}, ue));
        // Both halves matter: a send that is still running says nothing yet, and a finished one
        // must have left the hand-in in the queue. The limit is raised to 15000 because the
        // refused send has to run its course first.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !queue.isFlushing() && queue.holdsHandInOf(QStringLiteral("mock-grand-2")); }, 15000));
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mocks"}});
        HomeStore* store = w.world.scope()->get<HomeStore>();
        // Waits until the server's row for the attempt has really arrived, since without it the
        // missing card would prove nothing.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const QList<ContinueWatchingModel> lists = store->getContinueListData();
            return !store->isLoading() && lists.size() > 3 &&
                   !lists[3].mockExamResults.value_or(QList<continue_watching_model::MockExamTopicDetailModel>{}).isEmpty();
        }));
        QTest::qWait(50);
        QVERIFY(libraryCards(w.world.window()).isEmpty());
        auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->title(), QStringLiteral("No mocks in progress"));
    }

    // Dismissing a paused card discards that session; the empty state then takes the tab.
    void dismissDiscardsThePausedSession() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pauseTest();
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
        // Searched inside the card, so the button pressed belongs to the session that was just
        // paused.
        QWidget* close = libraryCards(w.world.window()).first()->findChild<QWidget*>(QStringLiteral("dismissAttempt"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return libraryCards(w.world.window()).isEmpty(); }));
        // The vanished card alone could be mere hiding; the store is asked as well, to show that
        // the session itself is gone.
        QVERIFY(w.attempts()->sessions().listResumable().isEmpty());
        // The empty state may be drawn a little after the card goes, so it has its own wait.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return empty && empty->isVisible() && empty->title() == QStringLiteral("No MCQ tests in progress");
        }));
    }

    // The filter keeps its chips when nothing matches and hides the paused sessions of other kinds.
    void filterWithoutMatches() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pauseTest();
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
        // The paused session is of the plain test kind, so the custom filter leaves nothing to
        // list.
        w.screen()->setMcqFilter(LibraryRules::McqFilter::custom);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* none = w.world.window()->findChild<KitText*>(QStringLiteral("noMatch"));
            return none && none->isVisible();
        }));
        QVERIFY(libraryCards(w.world.window()).isEmpty());
        // The card coming back shows that the filter only hid it and did not discard the session.
        w.screen()->setMcqFilter(LibraryRules::McqFilter::all);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return libraryCards(w.world.window()).size() == 1; }));
    }

    // Paused sessions are listed under All only and no chip counts them: with three kinds paused
    // the chips read as before, a kind's chip shows only the server's rows, and All lists the
    // paused cards again.
    void pausedCardsStandUnderAllOnly() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Finds a chip by its object name, such as "filterCustom", and gives an empty text while
        // it does not exist, so the wait below can use it before the chips are drawn.
        const auto chipText = [&](const char* name) {
            auto* chip = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("filter") + QLatin1String(name));
            return chip ? chip->accessibleName() : QString();
        };
        // Compared as one list before and after pausing, so a change in the accessible name of one
        // chip is enough to fail.
        const auto chipTexts = [&] {
            return QStringList{chipText("All"), chipText("Practice"), chipText("Test"), chipText("Bookmarks"), chipText("Custom")};
        };
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        // Cards are expected before this test has paused anything, so the chips are read only once
        // the rows are drawn; read earlier, they could differ for that reason alone.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !chipText("Custom").isEmpty() && !libraryCards(w.world.window()).isEmpty(); }));
        const QStringList before = chipTexts();
        // Closes the library, so that the next open() builds the page again with the sessions
        // paused in between.
        w.world.navigator().popUntil([](const auto&) { return false; });
        // Three kinds with an id each, so that they are kept side by side.
        w.pauseSession(McqSessionType::customPractice, QStringLiteral("sess-lib-custom"), QStringLiteral("Daily practice"));
        w.pauseSession(McqSessionType::customTest, QStringLiteral("sess-lib-ctest"), QStringLiteral("My custom test"));
        w.pauseSession(McqSessionType::bookmarkPractice, QStringLiteral("sess-lib-bm"), QStringLiteral("Bookmarks practice"));
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        const auto shownTitles = [&] {
            QStringList out;
            for (AttemptResumeBannerCard* card : libraryCards(w.world.window())) out << card->item().title;
            return out;
        };
        const QStringList paused{"Daily practice", "My custom test", "Bookmarks practice"};
        // True as soon as one of the three titles is shown. Negated it is the strict form: not one
        // of them is left, which is what the kind chips are checked for.
        const auto showsPaused = [&] {
            const QStringList shown = shownTitles();
            return std::any_of(paused.begin(), paused.end(), [&](const QString& t) { return shown.contains(t); });
        };
        // Asks for at least three cards, not exactly three, because rows from the server may stand
        // beside the paused sessions.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shownTitles().size() >= 3 && showsPaused(); }));
        QCOMPARE(chipTexts(), before);
        // Custom and Bookmarks are the chips whose kinds were paused above, so these are the
        // filters most likely to let a paused card through.
        for (const char* kind : {"Custom", "Bookmarks"}) {
            QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("filter") + QLatin1String(kind)), Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !showsPaused(); }));
        }
        QTest::mouseClick(w.world.window()->findChild<QAbstractButton*>(QStringLiteral("filterAll")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor(showsPaused));
    }

    // A moment after it opens the library offers its tour; "Yes" walks the tab strip, then the page.
    void offersTheTourOfTheLibrary() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"));
        // Filled in by the polling lambda and used after it; the wait ends only when the dialog is
        // both found and visible.
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            prompt = w.world.window()->findChild<TutorialPromptDialog*>();
            return prompt && prompt->isVisible();
        }));
        w.world.shot(QStringLiteral("library_tour_prompt_light"));
        prompt->choose(TutorialPromptChoice::yes);
        // The host is fetched from the screen the tour explains; the tour starts some time after
        // the answer, hence the wait on running().
        TourHost* host = TourHost::of(w.screen());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->running(); }));
        QCOMPARE(host->currentKey(), QString::fromLatin1(library_tour::kTabs));
        // The tour has exactly two stops: the first next() moves from the tabs to the list, the
        // second ends it.
        host->next();
        QCOMPARE(host->currentKey(), QString::fromLatin1(library_tour::kList));
        w.world.shot(QStringLiteral("library_tour_list_light"));
        host->next();
        QVERIFY(!host->running());
    }

    // Taking a video out of the library and marking another complete: each says so in its
    // snackbar and the library reloads without it; a failed remove says so and reloads too.
    void removeAndMarkComplete() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Two lectures are on the server before the page opens. The count of cards is then
        // followed through the test: 2, then 3 after the failed remove, 2, 1 and at last none.
        for (const char* id : {"vid-card-2", "vid-card-3"}) w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", id}, {"content_type", "video"}});
        w.world.open(QStringLiteral("continueWatchingScreen"));
        // Counts visible cards only and searches again on each call, because a reload may replace
        // the widgets; a pointer kept from before an action may no longer be valid.
        auto heroes = [&] {
            QList<ResumeHeroCard*> out;
            for (auto* c : w.world.window()->findChildren<ResumeHeroCard*>())
                if (c->isVisible()) out << c;
            return out;
        };
        // Passes once a toast with exactly this text is visible, whatever other toasts are up at
        // the same time.
        auto snack = [&](const QString& text) {
            return SandboxScreenWorld::waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(w.world.window()))
                    if (t->message() == text) return true;
                return false;
            });
        };
        const bool two = SandboxScreenWorld::waitFor([&] { return heroes().size() == 2; });
        QVERIFY(two);
        // Only removing is refused; posting history and loading the list still work, so the reload
        // after the failure can succeed.
        w.fault(QStringLiteral("/deleteHistory"), "503", 10);
        // A lecture opened meanwhile (in another window) shows once the failed remove reloads.
        w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", "vid-neph-2"}, {"content_type", "video"}});
        heroes().first()->actions().remove();
        QVERIFY(snack(QStringLiteral("Couldn't remove \u2014 try again")));
        // A failed remove without a reload would leave 2 cards. The third can come only from
        // fetching the list again.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return heroes().size() == 3; }));
        // Several of the ten faults are still unused, and the next remove would meet one of them.
        w.clearFaults();
        heroes().first()->actions().remove();
        QVERIFY(snack(QStringLiteral("Removed from Continue learning")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return heroes().size() == 2; }));
        // Checked by the count alone, as the toast of the previous remove carries the same text
        // and could still be up.
        heroes().first()->actions().remove();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return heroes().size() == 1; }));
        heroes().first()->actions().markComplete();
        QVERIFY(snack(QStringLiteral("Marked as completed")));
        // The last card is gone, so completing it must bring up the tab's empty state, not a bare
        // page.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return heroes().isEmpty() && empty && empty->isVisible() && empty->title() == QStringLiteral("No videos in progress");
        }));
    }

    // A video card and a notes card: the picture area 16:9 of the card's width with the row's
    // thumbnail (or the kind's gradient with its icon when it cannot be loaded, and always for
    // notes), the bar at the kind's fraction; the more button and a long press open the action
    // sheet, whose header names the card and whose remove row is drawn in the danger colour; a
    // row closes the sheet, then runs its action.
    void heroCardsPictureAndActionSheet_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("pictureFails");
        // Theme and loading result change together, so two rows cover both themes and both
        // backgrounds without running all four pairs.
        QTest::newRow("light, the thumbnail loads") << false << false;
        QTest::newRow("dark, the thumbnail fails") << true << true;
    }
    void heroCardsPictureAndActionSheet() {
        QFETCH(bool, dark);
        QFETCH(bool, pictureFails);
        LibraryWorld w(dark);
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        auto* loader = new FakeImageLoader;
        // Set before the page opens, since the cards ask for their pictures as soon as they are
        // drawn.
        loader->fail = pictureFails;
        // The window becomes the parent and deletes the loader with itself, so the test does not.
        loader->setParent(w.world.window());
        // Provided before the route is opened, so that the cards find this loader in the scope
        // when they are built.
        w.world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        // One lecture and one note: each tab has a single card, and hero(), which returns the
        // first visible one, is unambiguous.
        w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}});
        w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", "note-card-1"}, {"content_type", "pdf"}});
        w.world.open(QStringLiteral("continueWatchingScreen"));
        const auto hero = [&]() -> ResumeHeroCard* {
            for (auto* c : w.world.window()->findChildren<ResumeHeroCard*>())
                if (c->isVisible()) return c;
            return nullptr;
        };
        const auto expected = pictureFails ? ResumeHeroPicture::Background::gradientWithIcon : ResumeHeroPicture::Background::image;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero() && hero()->picture()->background() == expected; }));
        ResumeHeroCard* video = hero();
        // Before layout a widget has some default size, so the ratio is measured only after the
        // picture has a real width.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return video->picture()->width() > 200; }));
        // Dividing by 16.0 keeps the fraction for the rounding: a width of 510 gives 286.875 and
        // so 287, where whole-number division would give 286.
        QCOMPARE(video->picture()->height(), qRound(video->picture()->width() * 9 / 16.0));
        // The row does carry a web address, so the gradient in the failing case comes from the
        // load and not from a missing thumbnail.
        QVERIFY(video->look().thumbnail.startsWith(QLatin1String("http")));
        QVERIFY(!loader->requests.isEmpty());
        // The history was posted without a position, and the bar still stands at 0.08; the notes
        // card below has 0.12 instead.
        QCOMPARE(video->picture()->barFill(), 0.08);
        QCOMPARE(video->accent(), QColor(0xFF7B70F1));
        // Subject, chapter and topic, a chevron between two.
        QCOMPARE(video->look().breadcrumb.size(), 3);
        QCOMPARE(video->findChild<QWidget*>(QStringLiteral("heroBreadcrumb"))->accessibleName(), video->look().breadcrumb.join(QStringLiteral(" \u203A ")));
        w.world.shot(dark ? QStringLiteral("library_videos_dark") : QStringLiteral("library_videos_light"));
        // Notes have no picture: the gradient with the open book, in the warning colour.
        w.screen()->selectTab(1);
        // Looks at the kind as well as at visibility, since the video's card could still be the
        // visible one just after the switch.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero() && !hero()->look().video; }));
        QCOMPARE(hero()->picture()->background(), ResumeHeroPicture::Background::gradientWithIcon);
        QCOMPARE(hero()->picture()->barFill(), 0.12);
        QCOMPARE(hero()->accent(), AppTokens::warning(hero()));
        // The only address ever asked for is the video's, so drawing the notes card requested no
        // picture.
        for (const FakeImageLoader::Request& asked : loader->requests) QCOMPARE(asked.url.toString(), video->look().thumbnail.trimmed());
        w.world.shot(dark ? QStringLiteral("library_notes_dark") : QStringLiteral("library_notes_light"));
        w.screen()->selectTab(0);
        // Back on the first tab the card is looked up again, because the one held from before the
        // switch may have been replaced; it must be laid out before it is clicked.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero() && hero()->look().video && SandboxScreenWorld::laidOut(hero()); }));
        video = hero();
        const auto sheet = [&]() -> ResumeHeroActionSheet* {
            for (auto* s : w.world.window()->findChildren<ResumeHeroActionSheet*>())
                if (s->isVisible()) return s;
            return nullptr;
        };
        // A mouse click goes to the widget's centre, which means something only once the button
        // has its final place and size.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(video->picture()->moreButton()); }));
        QTest::mouseClick(video->picture()->moreButton(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet() != nullptr; }));
        QCOMPARE(sheet()->findChild<KitText*>(QStringLiteral("heroSheetTitle"))->text(), video->look().title);
        QCOMPARE(sheet()->findChild<KitText*>(QStringLiteral("heroSheetKind"))->text(), QStringLiteral("VIDEO"));
        QStringList rows;
        for (SheetTile* tile : sheet()->findChildren<SheetTile*>()) {
            rows << tile->title();
            // Ties colour to meaning in both directions: a danger row has the danger colour, any
            // other row the ink, and only the remove row may be a danger row.
            QCOMPARE(tile->tone(), tile->danger() ? AppTokens::danger(tile) : AppTokens::ink(tile));
            QCOMPARE(tile->danger(), tile->title() == QStringLiteral("Remove from Continue learning"));
        }
        QCOMPARE(rows, (QStringList{"Ask Corvane about this", "Practice on this topic", "Mark as completed", "Remove from Continue learning"}));
        QVERIFY(w.world.opened.isEmpty());  // opening the sheet opened nothing
        w.world.shot(dark ? QStringLiteral("library_card_sheet_dark") : QStringLiteral("library_card_sheet_light"));
        QTest::mouseClick(sheet()->findChild<SheetTile*>(QStringLiteral("heroSheet_corvane")), Qt::LeftButton);
        // Waits for both effects of the click, the sheet gone and a destination recorded.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !sheet() && !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("brainhome"));
        w.world.back();
        // A long press offers the same sheet and opens nothing.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return hero() && SandboxScreenWorld::laidOut(hero()); }));
        // Taken after going back, so the earlier navigation is already counted and any rise below
        // comes from the long press.
        const int opened = int(w.world.opened.size());
        // Pressed and held near the lower left corner of the card. mouseClick would release at
        // once and count as a tap, which opens the lecture.
        QTest::mousePress(hero(), Qt::LeftButton, {}, QPoint(20, hero()->height() - 20));
        // The button stays down while this wait runs the event loop, which lets the hold time
        // pass.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return sheet() != nullptr; }, 2000));
        QTest::mouseRelease(hero(), Qt::LeftButton, {}, QPoint(20, hero()->height() - 20));
        // Gives a tap wrongly taken from the release time to record its navigation before the
        // count is compared.
        QTest::qWait(50);
        QCOMPARE(int(w.world.opened.size()), opened);
        // The sheet opened by the long press must also work: its remove row has to end in the same
        // toast as removing from the card.
        QTest::mouseClick(sheet()->findChild<SheetTile*>(QStringLiteral("heroSheet_remove")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QStringLiteral("Removed from Continue learning")) return true;
            return false;
        }));
    }

    // The video grid follows the window: two lectures side by side on a wide page, one above the
    // other once the page is narrower than 600.
    void gridFollowsTheWindowWidth() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        for (const char* id : {"vid-card-2", "vid-card-3"})
            w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", id}, {"content_type", "video"}});
        w.world.open(QStringLiteral("continueWatchingScreen"));
        // Cards without a layout are left out, as they could share the same default position and
        // pass for a row.
        const auto heroes = [&] {
            QList<ResumeHeroCard*> out;
            for (auto* c : w.world.window()->findChildren<ResumeHeroCard*>())
                if (c->isVisible() && SandboxScreenWorld::laidOut(c)) out << c;
            return out;
        };
        // Compares the top edges in window coordinates; the cards' own positions would be relative
        // to parents that may differ.
        const auto sideBySide = [&] {
            const auto cards = heroes();
            return cards.size() == 2 && cards[0]->mapTo(w.world.window(), QPoint()).y() == cards[1]->mapTo(w.world.window(), QPoint()).y();
        };
        QVERIFY(SandboxScreenWorld::waitFor(sideBySide));
        const QSize wide = w.world.window()->size();
        // 560 lies below the 600 at which the grid goes to one column; the height is kept, so only
        // the width can cause the change.
        w.world.window()->resize(560, wide.height());
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            const auto cards = heroes();
            // The width check tells a true single column from cards that merely shifted: two
            // columns in 560 could be at most 280 wide each.
            return cards.size() == 2 && !sideBySide() && cards[0]->width() > 480;
        }));
        w.world.shot(QStringLiteral("library_videos_narrow_light"));
        // Going back to the first size shows that the grid changes in both directions.
        w.world.window()->resize(wide);
        QVERIFY(SandboxScreenWorld::waitFor(sideBySide));
    }

    // The tabs stand on a rounded track, the selected one raised; Left and Right move between
    // them. F5 and the Refresh button load the history again: a lecture opened elsewhere meanwhile
    // shows up.
    void tabsOnATrackAndRefresh() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"));
        auto* strip = w.world.window()->findChild<PillTabStrip*>(QStringLiteral("libraryTabs"));
        QVERIFY(strip);
        QVERIFY(strip->findChild<QWidget*>(QStringLiteral("pillTabTrack")));
        QVERIFY(strip->tab(0)->selected());
        // Arrow keys act on the focused tab, so the focus is given as the Tab key would give it.
        strip->tab(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(strip->tab(0), Qt::Key_Right);
        // The screen's current tab and the strip's selected pill are checked separately, because
        // both have to follow the key.
        QCOMPARE(w.screen()->currentTab(), 1);
        QVERIFY(strip->tab(1)->selected() && !strip->tab(0)->selected());
        QTest::keyClick(strip->tab(1), Qt::Key_Left);
        QCOMPARE(w.screen()->currentTab(), 0);
        // Lets the first load finish with nothing in it. A lecture posted while that load was
        // still running could show up through it and spoil the check below.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return empty && empty->isVisible();
        }));
        const auto heroCount = [&] {
            int n = 0;
            for (auto* c : w.world.window()->findChildren<ResumeHeroCard*>()) n += c->isVisible() ? 1 : 0;
            return n;
        };
        w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", "vid-card-2"}, {"content_type", "video"}});
        // Gives a fetch that started by itself time to show before the count is taken.
        QTest::qWait(100);
        QCOMPARE(heroCount(), 0);  // nothing fetches by itself
        // Sent to the window and not to a tab, so the shortcut has to work wherever the focus is.
        QTest::keyClick(w.world.window(), Qt::Key_F5);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return heroCount() == 1; }));
        w.world.shot(QStringLiteral("library_tabs_light"));
        w.call("POST", QStringLiteral("/CreateWatchingHistory"), Json{{"content_id", "vid-card-3"}, {"content_type", "video"}});
        auto* refresh = w.world.window()->findChild<QAbstractButton*>(QStringLiteral("libraryRefresh"));
        QVERIFY(refresh && SandboxScreenWorld::laidOut(refresh));
        QTest::mouseClick(refresh, Qt::LeftButton);
        // The reload counts as finished only when the second card is there and the button can be
        // pressed again.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return heroCount() == 2 && refresh->isEnabled(); }));
    }

    // The MCQ Bank chips: each shows its count on a badge; the selected chip takes its filter's
    // tint (fill at 16 %, border at 65 % and 1.2 wide, label in the tint, count on the tint at
    // 22 %), every other chip the plain look.
    void filterChipsTakeTheirTint_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("tint");  // a token's name or a colour
        QTest::newRow("All") << "All" << "ink";
        QTest::newRow("Practice") << "Practice" << "accent";
        QTest::newRow("Test") << "Test" << "warning";
        QTest::newRow("Bookmarks") << "Bookmarks" << "#0ea5e9";
        QTest::newRow("Custom") << "Custom" << "#8e44ad";
    }
    void filterChipsTakeTheirTint() {
        QFETCH(QString, chip);
        QFETCH(QString, tint);
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pauseTest();
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        // Looks the chip up by name on each use, so a row of chips that is rebuilt after a click
        // is still followed.
        const auto chipNamed = [&](const QString& name) { return w.world.window()->findChild<McqFilterChip*>(QStringLiteral("filter") + name); };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return chipNamed(chip) && SandboxScreenWorld::laidOut(chipNamed(chip)); }));
        QTest::mouseClick(chipNamed(chip), Qt::LeftButton);
        // "All" may be selected from the start; the click must then leave it selected and not
        // switch it off.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return chipNamed(chip) && chipNamed(chip)->isChecked(); }));
        McqFilterChip* on = chipNamed(chip);
        // Named tokens are resolved against the chip itself, so they follow its theme; the other
        // two tints are fixed colours parsed from their text.
        const QColor colour = tint == QLatin1String("ink")       ? AppTokens::ink(on)
                              : tint == QLatin1String("accent")  ? AppTokens::accent(on)
                              : tint == QLatin1String("warning") ? AppTokens::warning(on)
                                                                 : QColor(tint);
        const McqFilterChip::Colours c = on->colours();
        QCOMPARE(c.fill, kit_color::at(colour, 0.16));
        QCOMPARE(c.border, kit_color::at(colour, 0.65));
        QCOMPARE(c.borderWidth, 1.2);
        QCOMPARE(c.label, colour);
        QCOMPARE(c.count, colour);
        QCOMPARE(c.countFill, kit_color::at(colour, 0.22));
        for (const char* other : {"All", "Practice", "Test", "Bookmarks", "Custom"}) {
            // The selected chip has been checked above; the remaining four must be off, which also
            // shows that only one filter is on at a time.
            if (chip == QLatin1String(other)) continue;
            McqFilterChip* off = chipNamed(QLatin1String(other));
            QVERIFY(!off->isChecked());
            const McqFilterChip::Colours plain = off->colours();
            QCOMPARE(plain.fill, AppTokens::surface2(off));
            QCOMPARE(plain.border, AppTokens::border(off));
            QCOMPARE(plain.borderWidth, 0.6);
            QCOMPARE(plain.label, AppTokens::ink(off));
            QCOMPARE(plain.count, AppTokens::muted(off));
            QCOMPARE(plain.countFill, AppTokens::surface(off));
        }
        // One picture of a tinted chip is enough, so only the "Test" row takes it.
        if (chip == QLatin1String("Test")) w.world.shot(QStringLiteral("library_mcq_test_chip_light"));
    }

    // Each tab's empty state, title and message.
    void emptyStatePerTab_data() {
        // The title also serves to find the right widget below, so no two rows may share one.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("videos") << 0 << "No videos in progress" << "Lectures you start will appear here so you can pick up exactly where you stopped.";
        QTest::newRow("notes") << 1 << "No notes in progress" << "Open any PDF note and we'll remember the page you were on.";
        QTest::newRow("mcq") << 2 << "No MCQ tests in progress" << "Tests you start will appear here to resume any time.";
        QTest::newRow("mocks") << 3 << "No mocks in progress" << "Tap any mock from Mock Exams and resume here when you're ready.";
    }
    void emptyStatePerTab() {
        QFETCH(int, tab);
        QFETCH(QString, title);
        QFETCH(QString, message);
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Nothing paused on this device either.
        for (const McqSessionState& paused : w.attempts()->sessions().listResumable()) w.attempts()->sessions().deleteSessionById(paused.sessionId);
        w.world.open(QStringLiteral("continueWatchingScreen"));
        // Any empty state will do at this point; it shows that the page is built, so that a tab
        // can be selected.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen() && w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty")); }));
        w.screen()->selectTab(tab);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            // Goes through all widgets of this name, since another tab's may exist as well; the
            // visible one with the right title is judged. A wrong message returns false and so
            // ends as a timed-out wait.
            for (auto* empty : w.world.window()->findChildren<EmptyState*>(QStringLiteral("libraryEmpty")))
                if (empty->isVisible() && empty->title() == title) return empty->message() == message;
            return false;
        }));
    }

    // Opens the library without arguments or seeded data, so it stands on the videos, and keeps a
    // picture of that empty page.
    void emptyTabsSayWhatComesHere() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return empty && empty->isVisible() && empty->title() == QStringLiteral("No videos in progress");
        }));
        w.world.shot(QStringLiteral("library_videos_empty_light"));
    }
};

// The .moc include below belongs to the class: with Q_OBJECT in a source file, the generated
// meta-object has to be compiled into this same file, and Qt Test finds the private slots through
// it.
REGISTER_TEST(ContinueWatchingScreenTest);
#include "continue_watching_screen_test.moc"
