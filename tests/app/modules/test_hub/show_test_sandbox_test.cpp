/*
 * Drives the real test hub page in a window against a local sandbox server, and checks what the
 * student sees, where the keyboard focus is and which routes get opened. One sandbox serves the
 * whole class, so each test function begins by resetting it and signing in through its own
 * McqBankWorld. From there a test prepares its data through the store or by direct HTTP calls,
 * builds the route arguments, shows a ShowTestScreen and waits for its body state. Loading is
 * asynchronous, so most checks on the page poll with a timeout, and the order of preparing,
 * showing and acting matters. Presses that leave the page are read back from the world's list of
 * opened routes.
 */
#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/global_search/store/search_hit_route.h"
#include "app/modules/test_hub/store/hub_sources.h"
#include "app/modules/test_hub/store/show_test_rules.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/test_hub/view/show_test_screen.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include <QApplication>
#include <QPointer>
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using namespace mcq_bank_testing;
using testing_support::awaitTask;

// The hub against the sandbox, signed in as the demo student: a chapter's test opens its hub
// filled from the server, and "Start Practice" creates a practice attempt there and opens the
// player with its questions.
class ShowTestSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;

private slots:
    // Qt Test runs this once before the first test function, and a failed check here skips the
    // test functions, so none of them meets a sandbox that did not start.
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    // Runs once after the last test function, so the sandbox ends with the run and not whenever
    // the test object happens to be destroyed.
    void cleanupTestCase() { sandbox_.reset(); }

    // A link names the test by its topic's id or its own id alone (no paper rides along): the page fetches
    // the paper from the server and shows it; an id the server does not know says the test
    // could not be loaded instead of waiting.
    void aPageOpenedByIdAloneFetchesItsPaper_data() {
        // The column names and types must match the QFETCH lines of the test function exactly; a
        // mismatch shows only at run time, when the fetch aborts.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("paperId");
        // The first two rows reach a paper by different ways, a topic's id and a test's own id.
        // The route's type is "topic" for every row, so the type cannot tell the page which kind
        // of id it was given.
        QTest::newRow("a topic's test") << "top-card-acs" << "content" << "exam-card-t1";
        QTest::newRow("a test by its own id") << "exam-neph-t1" << "content" << "exam-neph-t1";
        // The empty paper id stands for "no paper at all": the final comparison turns a missing
        // paper into an empty string, and Qt counts a null and an empty QString as equal.
        QTest::newRow("no such test") << "top-none" << "empty" << "";
    }
    void aPageOpenedByIdAloneFetchesItsPaper() {
        QFETCH(QString, id);
        QFETCH(QString, state);
        QFETCH(QString, paperId);
        McqBankWorld w;
        // The server outlives the single test, so its state is put back before signing in;
        // otherwise attempts created by one test could change what the next one counts.
        sandbox_->reset();
        // useSandbox gives back the token that other tests here send as their Authorization
        // header. An empty one means there is no session, and the test stops before anything is
        // shown.
        QVERIFY(!w.useSandbox(*sandbox_).isEmpty());
        PracticeOverviewService overview;
        PracticeAiSurfaces ai(overview);
        ShowTestHub::Sources sources;
        sources.practice = &overview;
        sources.ai = &ai;
        // Both lookups are supplied because the id may belong to either kind. They are lambdas
        // over hub_sources, so the papers come from the sandbox and not from canned data.
        sources.topicPapers = [](QString topic) { return hub_sources::topicPapers(topic); };
        sources.paperById = [](QString exam) { return hub_sources::paperById(exam); };
        // The invalid QVariant under the paper's key is the point of this test: the arguments
        // carry an id but no paper, so the page has to fetch one.
        const ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"id", id}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}});
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        // The macro keeps the event loop running while it polls, which lets the replies arrive.
        // For the unknown id it waits for "empty", so a page that stays loading for ten seconds
        // fails.
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), state, 10000);
        const auto& paper = screen->hub()->effectivePaper();
        QCOMPARE(paper ? paper->sId.value_or(QString()) : QString(), paperId);
    }

    // A test found by its title in search opens this page with what the search knows of it (its
    // id, name, series and topic): the page loads the test's question pool, as from its chapter,
    // and its time.
    void aTestFoundInSearchOpensWithItsPool() {
        McqBankWorld w;
        sandbox_->reset();
        QVERIFY(!w.useSandbox(*sandbox_).isEmpty());
        PracticeOverviewService overview;
        PracticeAiSurfaces ai(overview);
        ShowTestHub::Sources sources;
        sources.practice = &overview;
        sources.ai = &ai;
        sources.topicPapers = [](QString topic) { return hub_sources::topicPapers(topic); };
        sources.paperById = [](QString exam) { return hub_sources::paperById(exam); };
        // Only the fields a search result carries are filled in. There is no paper and no
        // duration, so whatever else the page shows must come from the server.
        SearchHit hit;
        hit.id = QStringLiteral("exam-card-t1");
        hit.bucket = SearchBucket::mcq;
        hit.type = QStringLiteral("test");
        hit.title = QStringLiteral("Cardiology Test 1: Coronary disease and heart failure");
        hit.categoryId = QStringLiteral("cat-card");
        hit.topicId = QStringLiteral("top-card-acs");
        // The page below is built from this target's arguments, not from hand-written ones, so the
        // mapping from search hit to route is tested together with the page that reads it.
        const SearchHitRoute::Target target = SearchHitRoute::forHit(hit);
        QCOMPARE(target.route, QStringLiteral("ShowTestScreen"));
        auto* screen = new ShowTestScreen(ShowTestArgs::fromRoute(target.arguments), sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        QCOMPARE(screen->hub()->sid(), QStringLiteral("exam-card-t1"));
        // The search knows no time for it: the page takes the test's own, which its attempt then
        // runs on and its report is counted against.
        QTRY_COMPARE(screen->hub()->effectivePaper()->timeDuration.value_or(QString()), QStringLiteral("00:15:00"));
    }

    void practiceFromTheHub() {
        McqBankWorld w;
        sandbox_->reset();
        QVERIFY(!w.useSandbox(*sandbox_).isEmpty());

        // The store's list is filled by this call, so it has to finish before the list is read.
        // The check after it also guards first(), which must not be called on an empty list.
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        // Kept as a copy, so the paper handed to the page stays the same even if the store's list
        // is filled again later.
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        QVERIFY(!paper.sid.value_or(QString()).isEmpty());

        PracticeOverviewService overview;
        PracticeAiSurfaces ai(overview);
        ShowTestHub::Sources sources;
        sources.practice = &overview;
        sources.ai = &ai;
        // No topicPapers or paperById here: the paper rides along in the route, as it does when a
        // chapter's list opens the page, so there is nothing to look up by id.
        sources.solutionReport = [](QString id) { return hub_sources::solutionReport(id); };
        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        // The practice state is an optional that is filled separately from the body, so content on
        // the page does not yet mean that the practice section knows what to offer.
        QTRY_VERIFY(screen->hub()->practiceState().has_value());
        // Gives the page time to finish drawing what just arrived. The lookup below keeps a plain
        // pointer to a widget, which a redraw could replace between finding and clicking it.
        McqBankWorld::settle(300);

        // Controls are found by accessible name, so the test also holds the page to the names a
        // screen reader gets. The visibility check matters because findChildren returns hidden
        // widgets too.
        auto* fold = [&] {
            for (Tappable* t : w.window()->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == QLatin1String("Practice mode, show details")) return t;
            // The cast is needed: the lambda has no declared return type, and a bare nullptr would
            // deduce a different type from the Tappable* returned in the loop.
            return static_cast<Tappable*>(nullptr);
        }();
        QVERIFY(fold);
        QTest::mouseClick(fold, Qt::LeftButton);
        CustomButton* start = nullptr;
        // The button appears only after the section unfolds, so the search is repeated on each
        // poll and its result is assigned inside the condition. Either label is accepted, since a
        // practice may be there to start or to resume.
        QTRY_VERIFY((start = [&]() -> CustomButton* {
            for (CustomButton* b : w.window()->findChildren<CustomButton*>())
                if (b->isVisible() && (b->accessibleName() == QLatin1String("Start Practice") ||
                                       b->accessibleName().startsWith(QLatin1String("Resume"))))
                    return b;
            return nullptr;
        }()));
        // Emptied just before the click, so that entry 0 below is the route this click opened and
        // not an earlier one.
        w.opened.clear();
        // Without a position QTest clicks the middle of the whole widget; the centre of boxRect
        // aims at the button's own box instead.
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 10000);
        // Each entry pairs a route name with its arguments. The attempt's id must be among them,
        // which shows that an attempt was created before the player was opened.
        QCOMPARE(w.opened[0].first, QStringLiteral("practicetestExams"));
        QVERIFY(!w.opened[0].second.value("userexamId").toString().isEmpty());
        // value() gives a default-built model when the argument is missing or of another type. Its
        // question list is then empty, so the next check covers that case as well as a paper
        // without questions.
        const auto played = w.opened[0].second.value("testData").value<TestExamPaperListModel>();
        QVERIFY(!played.test.value_or(QList<test_data::TestData>{}).isEmpty());

        // Back from the player, the hub asks the server again for the practice and the summary.
        Navigator::of(screen)->pop();
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        const QString dir = build_paths::built(QStringLiteral("screenshots/test_hub"));
        QDir().mkpath(dir);
        McqBankWorld::settle(300);
        QVERIFY(testing_support::saveShot(w.window()->grab(), dir + QStringLiteral("/hub_sandbox_light.png")));
    }

    // A practice started by its key and left by a key (the player's "Exit attempt?", "Exit")
    // gives the keys back on the hub with the ring: on the control that started it, or, when
    // the hub's reload took that one away, the page's first control.
    void practiceLeftByKeysGivesTheKeysBackWithTheRing() {
        McqBankWorld w;
        sandbox_->reset();
        QVERIFY(!w.useSandbox(*sandbox_).isEmpty());
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        PracticeOverviewService overview;
        PracticeAiSurfaces ai(overview);
        ShowTestHub::Sources sources;
        sources.practice = &overview;
        sources.ai = &ai;
        sources.solutionReport = [](QString id) { return hub_sources::solutionReport(id); };
        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        QTRY_VERIFY(screen->hub()->practiceState().has_value());
        McqBankWorld::settle(300);
        Tappable* fold = nullptr;
        for (Tappable* t : w.window()->findChildren<Tappable*>())
            if (t->isVisible() && t->accessibleName() == QLatin1String("Practice mode, show details")) fold = t;
        QVERIFY(fold);
        // The focus reason says the control was reached by Tab. That matters here because the test
        // ends on the focus ring, which belongs to moving by keyboard and not by mouse.
        fold->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fold, Qt::Key_Return);
        CustomButton* start = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((start = [&]() -> CustomButton* {
            for (CustomButton* b : w.window()->findChildren<CustomButton*>())
                if (b->isVisible() && (b->accessibleName() == QLatin1String("Start Practice") ||
                                       b->accessibleName().startsWith(QLatin1String("Resume"))))
                    return b;
            return nullptr;
        }()), 10000);
        McqBankWorld::settle(300);
        w.opened.clear();
        start->setFocus(Qt::TabFocusReason);
        // The button is pressed by Return and not by a click, so that the whole way into the
        // player is by keyboard.
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 10000);
        QCOMPARE(w.opened[0].first, QStringLiteral("practicetestExams"));
        McqBankWorld::settle(200);
        // The player's "Exit", pressed by its key, closes the player (the player itself is a
        // stand-in here: the last press is a key, and the page over the hub goes).
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window(), Qt::Key_Shift);
        Navigator::of(screen)->pop();
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        QWidget* keys = nullptr;
        // The order of the conditions matters: the pointer is assigned and tested first, so
        // neither isAncestorOf nor focusRingShown is called with null while the focus is still on
        // its way back.
        QTRY_VERIFY_WITH_TIMEOUT((keys = QApplication::focusWidget()) && screen->isAncestorOf(keys) && Tappable::focusRingShown(keys), 8000);
        // Checked a second time after a pause, because the hub reloads on return and may replace
        // its controls. Focus that shows once and is then lost in a redraw would pass the first
        // check but not this one.
        McqBankWorld::settle(600);
        // Read afresh and not reused: the widget found before the pause may have been deleted by a
        // redraw.
        keys = QApplication::focusWidget();
        QVERIFY2(keys && screen->isAncestorOf(keys), "the keys stay on the hub");
        QVERIFY2(Tappable::focusRingShown(keys), qPrintable(keys->accessibleName()));
    }

    // The question pool reads every judged answer: a paper sat twice, first with two of four
    // right and then with all four, shows 4 questions practised at 6 of 8 answers (75 %), with
    // the second sitting's right answers beside, not over, the first one's wrong ones.
    void thePoolsAccuracyCountsEveryAnswer() {
        McqBankWorld w;
        sandbox_->reset();
        const QString token = w.useSandbox(*sandbox_);
        QVERIFY(!token.isEmpty());
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        const QString examId = paper.sid.value_or(QString());
        // Headers for the calls the test makes itself, past the store. The token goes in exactly
        // as useSandbox returned it, with no scheme word in front.
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}};
        const Json questions = json_kit::parse(awaitTask(resilient_http_shim::get(QUrl(sandbox_->api(QStringLiteral("Exam/getAllQuestion/") + examId)), auth)).body);
        // Each plan below has four letters that index the first four questions, so a shorter list
        // would be read past its end.
        QVERIFY(questions.is_array() && questions.size() >= 4);
        // One letter per question, r for right and w for wrong. The first sitting gives 2 right of
        // 4 and the second 4 of 4, together 6 of 8, or 75 %. Counting only the latest answer to
        // each question would give 4 of 4, or 100 %.
        for (const QByteArray plan : {QByteArray("rrww"), QByteArray("rrrr")}) {
            const HttpReply created = awaitTask(resilient_http_shim::post(
                QUrl(sandbox_->api(QStringLiteral("v2/UserExam/create"))), auth,
                QByteArray::fromStdString(Json{{"exam_id", examId.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}}.dump())));
            // The new attempt's id ties the three calls of a sitting together: the answers name it
            // and so does the report request. A reply without an id gives an empty string and
            // stops the test here.
            const std::string ue = json_kit::parse(created.body).value("_id", std::string());
            QVERIFY(!ue.empty());
            Json batch = Json::array();
            for (int i = 0; i < plan.size(); ++i) {
                const std::string key = questions[i].value("correct_option", std::string());
                // A right answer repeats the key. A wrong one is "A", unless "A" is the key, in
                // which case it is "B": for key "C" a w sends "A", for key "A" it sends "B".
                batch.push_back({{"userExam_id", ue}, {"question_id", questions[i]["_id"]},
                                 {"selected_option", plan[i] == 'r' ? key : key == "A" ? "B" : "A"}, {"attempted", true}, {"time", "00:00:30"}});
            }
            QCOMPARE(awaitTask(resilient_http_shim::post(QUrl(sandbox_->api(QStringLiteral("createUserAnswerByType?type=McqExam"))), auth,
                                                         QByteArray::fromStdString(batch.dump())))
                         .statusCode,
                     201);
            // Asking for this report is what submits the sitting, so it must come after the
            // answers are stored. The status is checked so that a sitting that failed is noticed
            // here and not as a wrong percentage later.
            QCOMPARE(awaitTask(resilient_http_shim::get(QUrl(sandbox_->api(QStringLiteral("v2/getReportBySubmitV2/") + QString::fromStdString(ue))), auth))
                         .statusCode,
                     200);
        }
        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        // Created only after both sittings are submitted, so the first load already has all eight
        // answers. The sources are left empty, so the figures cannot come from the practice or AI
        // services.
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        // Compares a visible text as a whole, so a label that merely contains the wanted words
        // does not count.
        const auto shows = [&](const QString& text) {
            for (KitText* t : w.window()->findChildren<KitText*>())
                if (t->isVisible() && t->text() == text) return true;
            return false;
        };
        // Only the accuracy is waited for. The two counts after it are read at once, so they have
        // to be on the page together with it: a tick with 6 right answers and a cross with 2 wrong
        // ones.
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("75% accuracy")), 10000);
        QVERIFY(shows(QStringLiteral("\u2713 6")));
        QVERIFY(shows(QStringLiteral("\u2717 2")));
        // 100 % is what the page would show if the second sitting's answers replaced the first
        // one's.
        QVERIFY(!shows(QStringLiteral("100% accuracy")));
    }

    // A test's past attempts by keys alone: Enter or Space on the "Test attempts" header opens
    // the list with the keys still on the header, its ring showing; Tab then goes, in reading
    // order and each with its ring, through the attempts' pills and the selected attempt's
    // Analysis, Review and Re-attempt, and the key presses each as a click does.
    void pastAttemptsByKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("route");
        // Two keys times three controls make six rows. The keys are cast to int because the column
        // holds int and a fetch must name the same type.
        for (const auto& [keyName, key] : {std::pair{"Enter", int(Qt::Key_Return)}, std::pair{"Space", int(Qt::Key_Space)}}) {
            // The expected routes are asked of ShowTestHub and not spelled out, so renaming a
            // route there does not break these rows.
            QTest::addRow("Analysis, %s", keyName) << QStringLiteral("Analysis") << key << ShowTestHub::analysisPage();
            QTest::addRow("Review, %s", keyName) << QStringLiteral("Review") << key << ShowTestHub::solutionRoute();
            QTest::addRow("Re-attempt, %s", keyName) << QStringLiteral("Re-attempt") << key << ShowTestHub::instructionPage();
        }
    }
    void pastAttemptsByKeys() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, route);
        McqBankWorld w;
        sandbox_->reset();
        const QString token = w.useSandbox(*sandbox_);
        QVERIFY(!token.isEmpty());
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        const QString examId = paper.sid.value_or(QString());
        // Two sittings of the test, submitted.
        const HttpHeaders auth{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}};
        const Json questions = json_kit::parse(awaitTask(resilient_http_shim::get(QUrl(sandbox_->api(QStringLiteral("Exam/getAllQuestion/") + examId)), auth)).body);
        QVERIFY(questions.is_array() && !questions.empty());
        // Two sittings are the least that gives a second pill to tab past and makes the chosen
        // attempt differ from the latest one. One answered question in each is enough, since no
        // score is checked here.
        for (int sitting = 0; sitting < 2; ++sitting) {
            const HttpReply created = awaitTask(resilient_http_shim::post(
                QUrl(sandbox_->api(QStringLiteral("v2/UserExam/create"))), auth,
                QByteArray::fromStdString(Json{{"exam_id", examId.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}}.dump())));
            const std::string ue = json_kit::parse(created.body).value("_id", std::string());
            QVERIFY(!ue.empty());
            // Json::array is spelled out so that the nested braces become a list holding one
            // object, the same batch shape the answers call gets elsewhere.
            const Json batch = Json::array({{{"userExam_id", ue}, {"question_id", questions[0]["_id"]},
                                             {"selected_option", questions[0].value("correct_option", std::string())},
                                             {"attempted", true}, {"time", "00:00:30"}}});
            QCOMPARE(awaitTask(resilient_http_shim::post(QUrl(sandbox_->api(QStringLiteral("createUserAnswerByType?type=McqExam"))), auth,
                                                         QByteArray::fromStdString(batch.dump())))
                         .statusCode,
                     201);
            QCOMPARE(awaitTask(resilient_http_shim::get(QUrl(sandbox_->api(QStringLiteral("v2/getReportBySubmitV2/") + QString::fromStdString(ue))), auth))
                         .statusCode,
                     200);
        }
        ShowTestHub::Sources sources;
        sources.solutionReport = [](QString id) { return hub_sources::solutionReport(id); };
        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        w.window()->activateWindow();
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so every focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        const auto named = [&](const QString& name) -> QWidget* {
            for (Tappable* t : w.window()->findChildren<Tappable*>())
                if (t->isVisible() && t->accessibleName() == name) return t;
            return nullptr;
        };
        // Gives an empty name when nothing has the focus, so a lost focus fails as a readable
        // mismatch and not as a crash.
        const auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QString(); };
        // Each use follows a check on the focused widget's name, so a widget is known to hold the
        // focus by then.
        const auto ringShown = [] { return Tappable::focusRingShown(QApplication::focusWidget()); };
        QWidget* header = nullptr;
        QTRY_VERIFY((header = named(QStringLiteral("Show test attempts"))) != nullptr);
        header->setFocus(Qt::TabFocusReason);
        // A QPointer becomes null when its widget is deleted. That is how the test sees that the
        // old header is gone and that the focus read afterwards belongs to its replacement.
        QPointer<QWidget> drawn = header;
        QTest::keyClick(header, Qt::Key(key));
        QTRY_VERIFY(!drawn);  // the page drawn anew, the list open
        QVERIFY(screen->attemptsExpanded());
        // The same header now has the opposite name because the list is open. The focus has to be
        // carried over to the new widget, since the one that was pressed no longer exists.
        QTRY_COMPARE(focusName(), QStringLiteral("Hide test attempts"));
        QVERIFY2(ringShown(), "the opened header holds the keys without its ring");

        // The first sitting's pill takes the key and keeps it as the card below turns to that sitting.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(focusName().startsWith(QStringLiteral("Attempt 1 · ")), qPrintable(focusName()));
        QVERIFY(ringShown());
        // The full name is kept because the pill is rebuilt when pressed: afterwards only the
        // name, not the pointer, can show that the focus is on the same pill.
        const QString firstPill = focusName();
        drawn = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!drawn);
        // The index counts from 0 while the pill's label counts from 1, so "Attempt 1" is index 0.
        QCOMPARE(screen->selectedAttemptIndex(), 0);
        QTRY_COMPARE(focusName(), firstPill);
        QVERIFY(ringShown());

        // The other sittings' pills, then the card's three actions.
        QStringList expected;
        // The same rule function is applied to the hub's own data, so the number of expected pills
        // follows the attempts listed and not just the two made above.
        const QList<mcq_exam_data::Attempt> listed = show_test_rules::shownAttempts(screen->hub()->summary(), screen->hub()->resumableUserExamIds());
        QVERIFY(listed.size() >= 2);
        // Starts at 2 because the focus is already on the first pill. With two attempts and the
        // control "Review", the expected stops are "Attempt 2 · ", "Analysis attempt 1" and
        // "Review attempt 1", so three Tabs.
        for (int i = 2; i <= listed.size(); ++i) expected << QStringLiteral("Attempt %1 · ").arg(i);
        for (const QString& action : {QStringLiteral("Analysis"), QStringLiteral("Review"), QStringLiteral("Re-attempt")}) {
            expected << action + QStringLiteral(" attempt 1");
            // Stops at the control under test, so the last Tab of the loop below leaves the focus
            // on the one to press.
            if (action == control) break;
        }
        for (const QString& next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Only the start is compared, because a pill's name goes on after the separator with
            // details of its sitting.
            QVERIFY2(focusName().startsWith(next), qPrintable(QStringLiteral("Tab reached %1, not %2").arg(focusName(), next)));
            QVERIFY2(ringShown(), qPrintable(next));
        }
        w.opened.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 10000);
        QCOMPARE(w.opened.last().first, route);
        // Must be the first sitting's id: the actions follow the selected pill and not the most
        // recent attempt.
        QCOMPARE(w.opened.last().second.value(QStringLiteral("userExamId")).toString(), listed.first().userExamId);
    }

    // "Send now" on a submission held on this device says how it went: while the server turns
    // the submission away, that it could not be sent and is kept (with a retry), the banner
    // staying; once the server takes it, that it was sent, and the banner goes.
    void sendNowSaysHowItWent() {
        McqBankWorld w;
        sandbox_->reset();
        const QString token = w.useSandbox(*sandbox_);
        QVERIFY(!token.isEmpty());
        // The user id is set and any held submissions stored by an earlier run are removed before
        // the queue is created on these same preferences, so it starts out empty.
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        const QString examId = paper.sid.value_or(QString());
        // The attempt is created but not submitted, which leaves a real id on the server for the
        // held submission to refer to.
        const HttpReply created = awaitTask(resilient_http_shim::post(
            QUrl(sandbox_->api(QStringLiteral("v2/UserExam/create"))),
            {{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            QByteArray::fromStdString(Json{{"exam_id", examId.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}}.dump())));
        const QString ue = QString::fromStdString(json_kit::parse(created.body).value("_id", std::string()));
        QVERIFY(!ue.isEmpty());
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), w.window());
        // Provided in the scope before the page is built, so the page and the test work with the
        // same queue and isHeld below speaks of what the page did.
        w.scope()->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        held->hold(ue, examId);
        // The server turns the submission away (the connection drops), and nothing else.
        const QUrl faults(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        // The fault is limited to the submit path, so the page's other requests still succeed and
        // the body can reach content while sending fails.
        awaitTask(resilient_http_shim::post(faults, {{"Content-Type", "application/json"}},
                                            R"({"path_prefix": "/api/v2/getReportBySubmitV2", "mode": "reset"})"));

        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 10000);
        // Looked up anew on each call and never stored, because the banner comes and goes and may
        // be redrawn between presses.
        const auto sendNow = [&]() -> CustomButton* {
            for (CustomButton* b : w.window()->findChildren<CustomButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Send the waiting submission")) return b;
            return nullptr;
        };
        // The page tries to send once by itself when it opens. The test waits until that try is
        // over, so that the message after the click belongs to the click.
        QTRY_VERIFY_WITH_TIMEOUT(sendNow() && !held->isSending(ue), 20000);
        QCOMPARE(screen->messageText(), QString());  // the page's own try says nothing

        QTest::mouseClick(sendNow(), Qt::LeftButton, {}, sendNow()->boxRect().center().toPoint());
        // Compared without waiting: the message has to be there as soon as the click returns,
        // before any reply from the server.
        QCOMPARE(screen->messageText(), QStringLiteral("Sending your submission…"));
        QTRY_COMPARE_WITH_TIMEOUT(screen->messageText(),
                                  QStringLiteral("Couldn't send your submission. It is kept on this device and will be sent when "
                                                 "the server can be reached."),
                                  20000);
        // A failed send must not lose the submission: it is still in the queue, and the button to
        // try again is still offered.
        QVERIFY(held->isHeld(ue));
        QTRY_VERIFY(sendNow());
        McqBankWorld::settle(100);
        const QString dir = build_paths::built(QStringLiteral("screenshots/test_hub"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(w.window()->grab(), dir + QStringLiteral("/hub_send_now_failed_light.png")));

        // Lifts the fault, so the same button on the same page now gets through without reopening
        // anything.
        awaitTask(resilient_http_shim::del(faults));
        QTest::mouseClick(sendNow(), Qt::LeftButton, {}, sendNow()->boxRect().center().toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(screen->messageText(), QStringLiteral("Your submission has been sent."), 20000);
        // The submission leaves the queue once it has been sent, and the banner that depends on it
        // goes too.
        QVERIFY(!held->isHeld(ue));
        QTRY_VERIFY(!sendNow());
    }

    // The page of a test whose submission waits on this device, opened while the server is
    // gone: it says the submission waits above the failed load, and once the submission reaches
    // the server (sent by the queue's return, not by the page) it reads the test again by itself.
    void aFailedLoadReloadsOnceTheHeldSubmissionIsSent() {
        McqBankWorld w;
        sandbox_->reset();
        const QString token = w.useSandbox(*sandbox_);
        QVERIFY(!token.isEmpty());
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        awaitTask(w.store().onTestExamByCategoryApiCall(QStringLiteral("sub-card-1"), QStringLiteral("subcategory")));
        QVERIFY(!w.store().filtterTestExam().isEmpty());
        const TestExamPaperListModel paper = w.store().filtterTestExam().first();
        const QString examId = paper.sid.value_or(QString());
        const HttpReply created = awaitTask(resilient_http_shim::post(
            QUrl(sandbox_->api(QStringLiteral("v2/UserExam/create"))),
            {{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            QByteArray::fromStdString(Json{{"exam_id", examId.toStdString()}, {"start_time", "10:00:00"}, {"end_time", "10:15:00"}}.dump())));
        const QString ue = QString::fromStdString(json_kit::parse(created.body).value("_id", std::string()));
        QVERIFY(!ue.isEmpty());
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), w.window());
        w.scope()->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        held->hold(ue, examId);
        // The faults address lies outside "/api/", so it stays reachable under the fault set next,
        // and the later call that lifts the fault can get through.
        const QUrl faults(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        // This prefix covers the whole API, unlike a fault on the submit path alone, so the page's
        // load fails too. It is set only now because the list and the attempt above still needed a
        // working server.
        awaitTask(resilient_http_shim::post(faults, {{"Content-Type", "application/json"}}, R"({"path_prefix": "/api/", "mode": "reset"})"));

        ShowTestArgs args = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                {"id", "sub-card-1"}, {"type", "subcategory"}});
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        // One state, the waiting card: no load error under it saying the same thing again.
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("heldWaiting"), 30000);
        const auto banner = [&]() -> QWidget* {
            for (QWidget* b : w.window()->findChildren<QWidget*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Submission waiting")) return b;
            return nullptr;
        };
        // Waits until no send is in progress, so the picture shows the resting state and the later
        // send is the one that gets through.
        QTRY_VERIFY_WITH_TIMEOUT(banner() && !held->isSending(ue), 20000);
        McqBankWorld::settle(100);
        // Hidden texts are let pass; only a load error that can be seen counts. This is a single
        // look at the page, which is why the page is given time to settle first.
        for (KitText* t : screen->findChildren<KitText*>())
            QVERIFY2(!t->isVisible() || t->text() != QLatin1String("Couldn't load this test"), "a load error under the waiting card");
        const QString dir = build_paths::built(QStringLiteral("screenshots/test_hub"));
        QDir().mkpath(dir);
        QVERIFY(testing_support::saveShot(w.window()->grab(), dir + QStringLiteral("/hub_held_load_failed_light.png")));

        awaitTask(resilient_http_shim::del(faults));
        // Sent through the queue itself and not by pressing anything on the page, so the page can
        // learn of it only from the queue. The awaited result must be true, meaning the server
        // took it.
        QVERIFY(awaitTask(held->send(ue)));
        // Nothing reopens or refreshes the page here: reaching content shows that it loaded the
        // test again by itself after the send.
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("content"), 20000);
        QTRY_VERIFY(!banner());
    }
};

// The .moc include after this line has to stay: the class uses Q_OBJECT inside a .cpp file, and
// the generated code there is what lets Qt Test find the private slots and run them.
REGISTER_TEST(ShowTestSandboxTest);
#include "show_test_sandbox_test.moc"
