/*
 * Drives the daily quiz's pages in a test window against a sandbox server, from the home through
 * the start sheet and attempt to the result and solutions, with the trap quiz beside them. A
 * typical test builds a world, provides the stores in its scope, hands it the module's routes,
 * opens one by name and polls until the expected widget or state appears. The helper calls and the
 * screens talk to the same sandbox, so a setting has to be sent before the load that should see
 * it. Tests that move the quiz window or set faults send a closing call for them, and open routes
 * are popped before the stores go.
 */
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/exam_duration.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_countdown.h"
#include "app/modules/quiz_of_the_day/view/custom_start_quiz_bottom_sheet.h"
#include "app/modules/quiz_of_the_day/view/quiz_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_solution_report_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_test_exam_screen.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_option_row.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/core/task_starter.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/smart_asset_image.h"
#include <QAbstractButton>
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace quiz_of_the_day_module {
// Defined by the quiz module and declared here by hand, so the signature has to stay the same as
// the definition's or the test no longer links.
void registerModule(ModuleRegistry& registry);
}

namespace {
// A call to the sandbox as the signed-in student; `admin` reaches its switches beside the API root.
Json quizScreenCall(const QByteArray& method, const QString& path, const Json& body = Json(), bool admin = false) {
    // The token is read afresh on each call, so a request goes out as whoever is signed in at that
    // moment. With no stored token the header is sent empty.
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // The admin root is the API root cut before its last slash: a root ending in "/api" loses that
    // part, so "/__sandbox/faults" is reached beside "/api" and not under it. A root with a
    // trailing slash would lose just the slash, and the admin paths would then land under the API.
    QString root = ServiceRoots::apiRoot();
    if (admin) root = root.left(root.lastIndexOf(QLatin1Char('/')));
    // Blocks the test until the reply is in. A null body goes out as no bytes at all, while
    // Json::object() goes out as "{}"; that is why the calls that send the quiz window without
    // settings pass an object and do not rely on the default.
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(root + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    // The status code is not handed on. A refusal comes back as whatever its body parses to, so a
    // caller that depends on success has to look at a field, as quizScreenSubmittedAttempt does
    // with "_id".
    return json_kit::parse(reply.body);
}

// The quiz's routes as start-up registers them, for a world to open.
QList<RouteRow> quizScreenRoutes() {
    // Both objects live for this call alone. The rows are returned by value and so outlast the
    // registry, and a test may append its own rows to the list, as trapQuiz does.
    StartupSteps steps;
    ModuleRegistry registry(steps);
    quiz_of_the_day_module::registerModule(registry);
    return registry.routes();
}

// The two stores the quiz's screens find in their scope; they live as long as `owner`.
TestCategoryStore* quizScreenStores(testing_support::SandboxScreenWorld& world, QObject& owner) {
    // Has to run before a quiz page that needs the stores is opened. Tests declare `owner` after
    // the world, so it is destroyed first and takes the stores with it; this is why they pop the
    // routes before they return. The test store is handed back because some tests read today's
    // quiz from it or reload it.
    auto* tests = new TestCategoryStore({}, &owner);
    world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), tests);
    world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, &owner));
    return tests;
}

// Gives the last visible home among the window's children, or null while none is shown. Homes
// covered by another page are passed over, and since null is normal just after an opening, the
// waits test the pointer before asking for its state.
QuizScreen* quizScreenTop(QWidget* window) {
    QuizScreen* top = nullptr;
    for (auto* p : window->findChildren<QuizScreen*>())
        if (p->isVisible()) top = p;
    return top;
}

// Today's quiz attempted on the sandbox, its first question answered right, and submitted: the
// attempt's id and the quiz's.
QPair<QString, QString> quizScreenSubmittedAttempt() {
    // The steps depend on one another: the quiz's id is needed to create the attempt and to fetch
    // the paper, and the attempt's id to answer and submit. Nothing here goes through a screen, so
    // a test can start with the quiz already taken.
    const Json today = quizScreenCall("GET", QStringLiteral("/QuizUserExam/getTodayQuiz"));
    const QString quizId = json_kit::textForm(json_kit::valueAt(today, "quiz_id"));
    const Json created = quizScreenCall("POST", QStringLiteral("/QuizUserExam/create"),
                                        Json{{"quiz_id", quizId.toStdString()}, {"start_time", "2026-01-01T09:00:00.000"},
                                             {"end_time", "2026-01-01T09:10:00.000"}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    // A refused creation carries no "_id". The pair then comes back empty, and callers check its
    // first half before they go on.
    if (ue.isEmpty()) return {};
    const Json paper = quizScreenCall("GET", QStringLiteral("/getAllQuestionByQuizId/") + quizId);
    const Json first = json_kit::asArray(paper).at(0);
    // The choice is copied from the question's own "correct_option", so the answer is right
    // whatever the paper holds. With a paper of ten this gives the counts `completed` expects: 1
    // correct, 0 incorrect, 10 in total.
    quizScreenCall("POST", QStringLiteral("/QuizUserAnswer/create"),
                   Json{{"quizUserExam_id", ue.toStdString()}, {"quizQuestion_id", json_kit::valueAt(first, "_id")},
                        {"selected_option", json_kit::valueAt(first, "correct_option")}, {"attempted", true},
                        {"attempted_marked_for_review", false}, {"skipped", false}, {"guess", ""}, {"marked_for_review", false},
                        {"time", "00:00:20"}});
    // Though a GET, this call is what submits the attempt. Without it the attempt would stay open
    // and the home would not show the quiz as completed.
    quizScreenCall("GET", QStringLiteral("/QuizUserExam/getReportBySubmit/") + ue);
    return {ue, quizId};
}

// The button is looked up by object name below `root`, which must not be null, so callers wait for
// the page or sheet first. A missing button fails the test under the name that was sought, but the
// check leaves this helper alone: the calling test is not ended by that return.
void quizScreenClick(QWidget* root, const char* name) {
    auto* button = root->findChild<sheet_parts::CtaButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
}  // namespace

// QTest runs a private slot as a test, once for each row of the slot with the same name and
// "_data" added, or once if there is none. Each run builds a world of its own, so no widget or
// store is carried over from one row to the next.
class QuizScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The road from the home: live today with its countdown, the start sheet's length and marking,
    // "Start the Quiz" creating the attempt and opening the attempt screen with the loaded paper;
    // then the window moved ahead shows the upcoming pill.
    void homeAndStart_data() {
        // The flag goes to the world and into the pictures' names, so the two rows make separate
        // pictures; the checks themselves are the same for both.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homeAndStart() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), dark, {900, 760});
        QVERIFY(world.ready());
        // Declared after the world so that it is destroyed before it. The stores hang on this
        // object, which is why the routes are popped at the end of the test, while the stores
        // still exist.
        QObject owner;
        auto* tests = quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());

        world.open(quiz_of_the_day::homeRoute());
        // The home is looked up again on each poll, since it may not exist at the first look and
        // loads its quiz after it appears. The pointer is fetched once more after the wait, when
        // it is known to be there.
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() == QuizHomeState::live; }));
        QuizScreen* home = quizScreenTop(world.window());
        auto* name = home->findChild<KitText*>(QStringLiteral("quizName"));
        QVERIFY(name && name->text().startsWith(QStringLiteral("DAILY QUIZ: ")));
        auto* hours = home->findChild<KitText*>(QStringLiteral("quizHours"));
        QVERIFY(hours && hours->text().endsWith(QStringLiteral(" hrs")));
        QVERIFY(home->findChild<KitText*>(QStringLiteral("quizSeconds"))->text().endsWith(QStringLiteral(" secs")));
        QVERIFY(world.shot(QStringLiteral("home_live_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));

        quizScreenClick(home, "quizLetsGo");
        // The assignment inside the condition leaves the found sheet in `sheet` for the lines
        // below. It is sought from the window and not from the home, so it is found whichever
        // widget it is placed under.
        CustomStartQuizBottomSheet* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = world.window()->findChild<CustomStartQuizBottomSheet*>()) && sheet->isVisible(); }));
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("quizDuration"))->text(), QStringLiteral("Time Duration : 00:10:00"));
        // The marks are compared through the accessible names, so the check also keeps what a
        // screen reader is told about them.
        QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("quizMarkAwarded"))->accessibleName(), QStringLiteral("+4"));
        QCOMPARE(sheet->findChild<QWidget*>(QStringLiteral("quizMarkDeducted"))->accessibleName(), QStringLiteral("-1"));
        // Lets the event loop run for a moment, so that painting still due after the sheet appears
        // is in the picture.
        QTest::qWait(60);
        QVERIFY(world.shot(QStringLiteral("start_sheet_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        quizScreenClick(sheet, "quizStart");
        // Opening the attempt takes several steps, among them creating it on the server and
        // loading the paper, so this wait is given a longer limit than the default. Only a visible
        // screen counts, not one that has been built but is not yet shown.
        QuizTestExamScreen* exam = nullptr;
        QVERIFY(world.waitFor([&] {
            for (auto* e : world.window()->findChildren<QuizTestExamScreen*>())
                if (e->isVisible()) exam = e;
            return exam != nullptr;
        }, 15000));
        const QString attemptId = exam->launch().userExamId;
        QVERIFY(!attemptId.isEmpty());
        QCOMPARE(exam->launch().questionCount(), 10);
        // The start sheet closed with the attempt's opening.
        QVERIFY(world.waitFor([&] { return !world.window()->findChild<CustomStartQuizBottomSheet*>() ||
                                           !world.window()->findChild<CustomStartQuizBottomSheet*>()->isVisible(); }));
        // The server knows the attempt: its palette lists the paper.
        QCOMPARE(json_kit::asArray(quizScreenCall("GET", QStringLiteral("/quizQuestionPallete/") + attemptId)).size(), size_t(10));
        // Today's quiz in the store now carries the loaded paper, in paper order, after the sheet
        // has gone: the questions were written into the held quiz, not a copy of it.
        const QString quizId = tests->getTodayQuizData()->quizId.value_or(QString());
        // The paper is fetched again straight from the server, so the store's list is compared
        // with an independent reading of the same questions.
        QStringList paperIds;
        const Json paper = quizScreenCall("GET", QStringLiteral("/getAllQuestionByQuizId/") + quizId);
        for (const Json& q : json_kit::asArray(paper))
            paperIds << json_kit::textForm(json_kit::valueAt(q, "_id"));
        QStringList heldIds;
        for (const quiz_of_the_day::TestData& q : tests->getTodayQuizData()->test.value_or(QList<quiz_of_the_day::TestData>{}))
            heldIds << q.sId.value_or(QString());
        // The size is checked first because two empty lists would also compare equal, and the
        // order check would then pass without a single question held.
        QCOMPARE(heldIds.size(), 10);
        QCOMPARE(heldIds, paperIds);

        // The window moved an hour ahead: the next opening counts down to its start.
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"startsInSeconds", 3600}}, true);
        // The predicate holds for no route, so nothing stops the popping. The home opened next is
        // a new one that loads the moved window, not the old one with its live state.
        world.navigator().popUntil([](const auto&) { return false; });
        world.open(quiz_of_the_day::homeRoute());
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() == QuizHomeState::upcoming; }));
        auto* pill = quizScreenTop(world.window())->findChild<KitText*>(QStringLiteral("quizAvailableIn"));
        QVERIFY(pill);
        // Time passes between setting the 3600 seconds and reading the pill. Read at once it says
        // 01:00:00, and a few seconds later something like 00:59:57, so both forms are accepted
        // while the seconds are left open.
        QVERIFY2(pill->text().startsWith(QStringLiteral("Quiz available in 00:59:")) || pill->text() == QStringLiteral("Quiz available in 01:00:00"),
                 qPrintable(pill->text()));
        QVERIFY(world.shot(QStringLiteral("home_upcoming_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json::object(), true);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // The countdown to the start runs out on the app clock: the upcoming pill gives way to the
    // live block counting to the end of the window. When a reload moved the start meanwhile, the
    // next countdown follows the quiz the store holds then, so the pill counts to the new start.
    void countdownReachesStart_data() {
        QTest::addColumn<bool>("moved");
        QTest::newRow("start reached") << false;
        QTest::newRow("start moved by a reload") << true;
    }
    void countdownReachesStart() {
        QFETCH(bool, moved);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        QObject owner;
        auto* tests = quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());
        // Starts at the real time because the sandbox is told the start as an offset,
        // "startsInSeconds". Had the clock begun elsewhere, the distance to the start would not be
        // the 90 seconds the checks count on.
        VirtualClock clock(QDateTime::currentMSecsSinceEpoch());
        // Set before the home opens, so that its countdown runs on this clock from the beginning.
        // From here on app time stands still unless the test advances it.
        Clock::setSource(&clock);
        // The system clock is back however the function ends (the world outlives the clock).
        const std::unique_ptr<VirtualClock, void (*)(VirtualClock*)> back(&clock, [](VirtualClock*) { Clock::setSource(nullptr); });
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"startsInSeconds", 90}}, true);
        // The clock moves a millisecond per look, enough for the store's short pauses and far
        // from the countdown's next second.
        const auto upcoming = [&] {
            clock.advance(1);
            auto* s = quizScreenTop(world.window());
            return s && s->state() == QuizHomeState::upcoming;
        };
        world.open(quiz_of_the_day::homeRoute());
        QVERIFY(world.waitFor(upcoming));
        QuizScreen* home = quizScreenTop(world.window());
        // Gives an empty string both when the pill is missing and when it is hidden inside the
        // home, so one comparison covers either way of removing it. Visibility is asked relative
        // to the home, whatever the state of the window around it.
        const auto pillText = [&] {
            auto* pill = home->findChild<KitText*>(QStringLiteral("quizAvailableIn"));
            return pill && pill->isVisibleTo(home) ? pill->text() : QString();
        };
        // Ninety seconds read as 00:01:30, or slightly less after the start-up, so the minute is
        // fixed and the seconds are left open. The retries take real time, but the app clock does
        // not move during them, so waiting cannot push the pill below a minute.
        QTRY_VERIFY2(pillText().startsWith(QStringLiteral("Quiz available in 00:01:")), qPrintable(pillText()));
        if (moved) {
            quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"startsInSeconds", 3600}}, true);
            const QString before = tests->getTodayQuizData()->dateTime.value_or(QString());
            // Started and not awaited, because the store pauses on the app clock and that clock
            // moves just when the test moves it. A blocking wait here would leave nobody to
            // advance it.
            startTask(QStringLiteral("test quiz reload"), tests->onGetTodayQuizDataApiCall());
            // `upcoming()` has to come first in the condition, as it is the call that advances the
            // clock. Placed after the comparison it would be skipped while the old start is still
            // held, and the reload's pauses would not run out. The changed start time shows that
            // the new quiz has reached the store.
            QVERIFY(world.waitFor([&] { return upcoming() && tests->getTodayQuizData()->dateTime.value_or(QString()) != before; }));
        }
        // One second more than the 90 to the first start, so that countdown is over in both rows.
        // In the moved row the new start is then about 3600 - 91 = 3509 seconds away, which is
        // 00:58:29 and explains the prefix expected below.
        clock.advance(91'000);
        // Gives work queued by the countdown's end a chance to run before the moved row compares
        // the state, which it does without retrying.
        QCoreApplication::processEvents();
        if (moved) {
            QCOMPARE(home->state(), QuizHomeState::upcoming);
            QTRY_VERIFY2(pillText().startsWith(QStringLiteral("Quiz available in 00:58:")), qPrintable(pillText()));
        } else {
            // The change to live may need further turns of the event loop, so it is retried. The
            // pill must be gone as soon as the state is live, and that check is made without a
            // wait.
            QTRY_COMPARE(home->state(), QuizHomeState::live);
            QVERIFY(pillText().isEmpty());
            QTRY_VERIFY(home->findChild<QWidget*>(QStringLiteral("quizLetsGo")));
            const QString hours = home->findChild<KitText*>(QStringLiteral("quizHours"))->text();
            // The live block counts to the end of the window, about a day away. A second past the
            // start leaves 23:59:59 and reads "23 hrs", while a full day or slightly more reads
            // "24 hrs"; both pass because the sandbox and this clock need not agree to the second.
            QVERIFY2(hours == QStringLiteral("23 hrs") || hours == QStringLiteral("24 hrs"), qPrintable(hours));
            // The header counts on down to the end of the window.
            const QString seconds = home->findChild<KitText*>(QStringLiteral("quizSeconds"))->text();
            // The label is read again directly after the step, with no wait between, so advancing
            // the clock must itself bring the text up to date. A step of one second is enough to
            // change it.
            clock.advance(1000);
            QVERIFY(home->findChild<KitText*>(QStringLiteral("quizSeconds"))->text() != seconds);
        }
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json::object(), true);
    }

    // The trap quiz page from the progress card's route, against the sandbox's trap questions.
    void trapQuiz_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void trapQuiz() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), dark, {900, 900});
        QVERIFY(world.ready());
        // The same page over fixed questions, to show the reveal (the fresh demo student has no
        // trap questions yet).
        QList<RouteRow> rows = quizScreenRoutes();
        // A route of the test's own, added beside the module's rows. It takes any arguments and is
        // opened below without one, so the page goes through the navigator like the real one while
        // its questions come from here.
        rows.append(RouteRow{QStringLiteral("trapQuizFixture"), ArgumentShape::any, RouteTransition::slide, false, [](const RouteArgs&) -> QWidget* {
            const Json data = Json::parse(R"({"questions":[{"question_text":"A 60-year-old has sudden aphasia. Which artery is most likely involved?",
                "topic_name":"Neurology","options":[{"option_key":"A","option_text":"Anterior cerebral"},{"option_key":"B","option_text":"Middle cerebral, superior division"},
                {"option_key":"C","option_text":"Posterior cerebral"}],"trap_meta":{"trap_option":"A","trap_percentage":58.4}},{"question_text":"Second","options":[]}]})");
            // The loader sends no request and ignores the count it is given, so the page gets the
            // same two questions on each load. `data` is captured by value because the local is
            // gone once the builder returns, while the page may call the loader later.
            return new TrapQuizScreen(10, [data](int) -> QCoro::Task<Json> { co_return data; });
        }, {}});
        world.useRoutes(rows);
        world.open(quiz_of_the_day::trapQuizRoute(), QVariantMap{{QStringLiteral("limit"), 10}});
        TrapQuizScreen* page = nullptr;
        // Waiting for the end of loading, and not for the empty view itself, lets the comparison
        // below report which other view came up if it fails.
        QVERIFY(world.waitFor([&] {
            page = world.window()->findChild<TrapQuizScreen*>();
            return page && page->view() != TrapQuizScreen::View::loading;
        }));
        QCOMPARE(page->view(), TrapQuizScreen::View::empty);
        QVERIFY(world.shot(QStringLiteral("trap_quiz_empty_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        world.open(QStringLiteral("trapQuizFixture"));
        // The empty page is still in the window beneath the new one, so the pointer is cleared on
        // each look and a page is accepted only if it is visible and shows a question. Taking the
        // first match, as above, could give the covered page.
        QVERIFY(world.waitFor([&] {
            page = nullptr;
            for (auto* p : world.window()->findChildren<TrapQuizScreen*>())
                if (p->isVisible() && p->view() == TrapQuizScreen::View::question) page = p;
            return page != nullptr;
        }));
        // Three rows belong to the first fixture question; the second question has no options and
        // adds none. The second row is tapped, where the fixture has B, while its trap option is
        // A, so the analysis has to appear for a choice other than the trap.
        auto options = page->findChildren<TrapQuizOptionRow*>();
        QCOMPARE(options.size(), 3);
        QTest::mouseClick(options[1], Qt::LeftButton, {}, options[1]->rect().center());
        QVERIFY(world.waitFor([&] { return page->findChild<QWidget*>(QStringLiteral("trapAnalysis")) != nullptr; }));
        QTest::qWait(60);
        QVERIFY(world.shot(QStringLiteral("trap_quiz_reveal_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A day without a quiz: the hero with its coin and caption above the two-line message in a
    // box, no countdown; the back button and Escape both put the main screen on top of the home.
    void noQuizAndBack_data() {
        // Two rows cover both themes and both ways back in pairs, not in all four combinations, so
        // a failure in one row may come from either flag.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("light, back button") << false << false;
        QTest::newRow("dark, Escape") << true << true;
    }
    void noQuizAndBack() {
        QFETCH(bool, dark);
        QFETCH(bool, byKey);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), dark, {800, 600});
        QVERIFY(world.ready());
        // Sent before the home is opened, because the home reads the schedule when it loads.
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"scheduled", false}}, true);
        QObject owner;
        quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());
        world.open(quiz_of_the_day::homeRoute());
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() == QuizHomeState::noQuiz; }));
        QuizScreen* home = quizScreenTop(world.window());
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizNoQuiz"))->text(),
                 QStringLiteral("No Quiz Scheduled for Today.\nKindly Visit Later."));
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizCaption"))->text(), QStringLiteral("Quiz of the Day"));
        // The name label exists on a day without a quiz but holds no text. The hours and the start
        // button are treated differently below: a search by name also finds hidden children, so
        // those two must not have been built at all.
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizName"))->text(), QString());
        auto* coin = home->findChild<SmartAssetImage*>(QStringLiteral("quizCoin"));
        // Checks where the picture came from as well as its presence: the coin has to be the one
        // shipped with the app.
        QVERIFY(coin && coin->source() == SmartAssetImage::Source::shipped);
        QVERIFY(!home->findChild<KitText*>(QStringLiteral("quizHours")));
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("quizLetsGo")));
        QVERIFY(world.shot(QStringLiteral("home_no_quiz_") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))));

        if (byKey) {
            home->setFocus();
            QTest::keyClick(home, Qt::Key_Escape);
        } else {
            auto* back = home->findChild<QAbstractButton*>(QStringLiteral("quizBack"));
            QVERIFY(back);
            QCOMPARE(back->accessibleName(), QStringLiteral("Back to the main screen"));
            QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        }
        // The main screen opens on top: the quiz home is not popped.
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().value(world.navigator().routeNames().size() - 1) == QStringLiteral("dashboard"); }));
        QVERIFY(world.navigator().routeNames().contains(quiz_of_the_day::homeRoute()));
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json::object(), true);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // The start sheet's dead ends keep the student on the sheet: a paper that does not load ends
    // in "Exam Paper Not Found!" (the attempt is created all the same), the server's refusal is
    // shown as it was sent, a length that cannot be read (or would end past what the wire can
    // write) is told before any request; no attempt screen opens.
    void startSheetDeadEnds_data() {
        // `newAttempts` is how many attempts the server gains from the tap on the start button. It
        // is 1 only where the paper fails, since there the attempt is created before the paper is
        // asked for.
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("newAttempts");
        QTest::newRow("paper fails") << "paper" << "Exam Paper Not Found!" << 1;
        QTest::newRow("already taken") << "taken" << "You have already taken this quiz" << 0;
        QTest::newRow("length ends past year 9999") << "long" << ExamDuration::kCannotStart << 0;
        QTest::newRow("length unreadable") << "unreadable" << ExamDuration::kCannotStart << 0;
        QTest::newRow("length in two parts") << "two parts" << ExamDuration::kCannotStart << 0;
        QTest::newRow("length blank") << "blank" << ExamDuration::kCannotStart << 0;
    }
    void startSheetDeadEnds() {
        QFETCH(QString, why);
        QFETCH(QString, message);
        QFETCH(int, newAttempts);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        QObject owner;
        // The store is kept in a variable of its own because the test fills it before any page
        // opens and later hands it to a sheet it builds itself.
        auto* store = new TestCategoryStore({}, &owner);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        world.useRoutes(quizScreenRoutes());
        const Json today = quizScreenCall("GET", QStringLiteral("/QuizUserExam/getTodayQuiz"));
        const QString quizId = json_kit::textForm(json_kit::valueAt(today, "quiz_id"));
        // The quiz is taken and submitted before the store loads and before the attempts are
        // counted, so this earlier attempt is part of the starting count and the row still expects
        // 0 new ones.
        if (why == QLatin1String("taken")) {
            const Json created = quizScreenCall("POST", QStringLiteral("/QuizUserExam/create"),
                                                Json{{"quiz_id", quizId.toStdString()}, {"start_time", "2026-01-01T09:00:00.000"},
                                                     {"end_time", "2026-01-01T09:10:00.000"}});
            quizScreenCall("GET", QStringLiteral("/QuizUserExam/getReportBySubmit/") + json_kit::textForm(json_kit::valueAt(created, "_id")));
        }
        // Rows without an entry here keep the sandbox's own length. The long one is readable, but
        // 99,999,999 hours are more than 11,000 years, so the end falls past year 9999. The other
        // three do not give three whole numbers: words, two parts, and a single space.
        const QMap<QString, std::string> lengths{{QStringLiteral("long"), "99999999:00:00"},
                                                 {QStringLiteral("unreadable"), "ten minutes"},
                                                 {QStringLiteral("two parts"), "10:00"},
                                                 {QStringLiteral("blank"), " "}};
        if (lengths.contains(why))
            quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"timeDuration", lengths.value(why)}}, true);
        // Has to follow the change of length, or the store would hold the old one. It also comes
        // before the fault below, so the quiz itself loads and just the paper fails.
        testing_support::awaitTask(store->onGetTodayQuizDataApiCall());
        // The prefix limits the fault to the paper's route, and creating the attempt still works.
        // A count of 100 leaves plenty for repeated tries, so none of them gets a paper by using
        // up the fault.
        if (why == QLatin1String("paper"))
            quizScreenCall("POST", QStringLiteral("/__sandbox/faults"),
                           Json{{"path_prefix", "/api/getAllQuestionByQuizId"}, {"mode", "503"}, {"count", 100}}, true);
        const auto attempts = [&] {
            return json_kit::asArray(json_kit::valueAt(quizScreenCall("GET", QStringLiteral("/__sandbox/attempts?exam=") + quizId, Json(), true), "data"))
                .size();
        };
        // Taken after the setup and before the sheet exists, so the difference at the end is the
        // sheet's own doing.
        const size_t attemptsBefore = attempts();

        world.open(quiz_of_the_day::homeRoute());
        // Any settled state will do, since in the "taken" row the home does not come up live. For
        // the same reason the test shows the sheet itself and does not reach it through the home's
        // start button.
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() != QuizHomeState::loading; }));
        // A guarded pointer, because the sheet could be deleted while the test waits. It would
        // then read as null in the first wait and not point at freed memory.
        QPointer<CustomStartQuizBottomSheet> sheet = new CustomStartQuizBottomSheet(store);
        QWidget* home = quizScreenTop(world.window());
        // The dialog's task runs beside the test. Awaiting it here would hold the test up while
        // the sheet is open, and the clicks below need it open.
        startTask(QStringLiteral("test sheet"), [home, sheet]() -> QCoro::Task<void> {
            auto shown = kit_host::showDialog(home, sheet, true);
            co_await std::move(shown);
        });
        QVERIFY(world.waitFor([&] { return sheet && sheet->isVisible(); }));
        quizScreenClick(sheet, "quizStart");
        // The message is the sign that the try is over, so the checks of the sheet, the screens
        // and the attempt count come after it. Checked earlier, they could pass simply because
        // nothing had happened yet.
        QVERIFY(world.waitFor([&] { return !sheet->lastMessage().isEmpty(); }, 15000));
        QCOMPARE(sheet->lastMessage(), message);
        QVERIFY(sheet->isVisible());
        QVERIFY(!world.window()->findChild<QuizTestExamScreen*>());
        QCOMPARE(attempts(), attemptsBefore + size_t(newAttempts));
        quizScreenCall("DELETE", QStringLiteral("/__sandbox/faults"), Json(), true);
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json::object(), true);
        // The sheet was shown over the home, so it is closed before the home's route is popped.
        kit_host::close(sheet);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A length in any form of three whole-number parts starts the quiz: the attempt is created and
    // its screen counts down the whole length, read the way the sheet read it.
    void startSheetOddLengths_data() {
        // The seconds follow from hours, minutes and seconds taken as plain numbers: 1:5:0 is 3600
        // + 300 = 3900, and 0:90:00 is 90 * 60 = 5400 with no limit at sixty. In 00:10:00:00 the
        // fourth part is left out, giving 600. The 9999 hours are 35,996,400 seconds, a little
        // over a year, so unlike the "long" row above the end can still be written.
        QTest::addColumn<QString>("duration");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("single digits") << "1:5:0" << qint64(3900);
        QTest::newRow("minutes past sixty") << "0:90:00" << qint64(5400);
        QTest::newRow("a fourth part") << "00:10:00:00" << qint64(600);
        QTest::newRow("hours past the paper clock") << "9999:00:00" << qint64(9999 * 3600);
    }
    void startSheetOddLengths() {
        QFETCH(QString, duration);
        QFETCH(qint64, seconds);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        QObject owner;
        auto* store = quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());
        // The length is set before the store loads, and the home opened later asks for the same
        // quiz, so the sheet and the attempt screen both work from this length.
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json{{"timeDuration", duration.toStdString()}}, true);
        testing_support::awaitTask(store->onGetTodayQuizDataApiCall());
        const QString quizId = store->getTodayQuizData()->quizId.value_or(QString());
        const auto attempts = [&] {
            return json_kit::asArray(json_kit::valueAt(quizScreenCall("GET", QStringLiteral("/__sandbox/attempts?exam=") + quizId, Json(), true), "data"))
                .size();
        };
        const size_t attemptsBefore = attempts();

        world.open(quiz_of_the_day::homeRoute());
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() == QuizHomeState::live; }));
        quizScreenClick(quizScreenTop(world.window()), "quizLetsGo");
        CustomStartQuizBottomSheet* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = world.window()->findChild<CustomStartQuizBottomSheet*>()) && sheet->isVisible(); }));
        // The sheet shows the length exactly as the server sent it: 1:5:0 is not rewritten as
        // 01:05:00.
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("quizDuration"))->text(), QStringLiteral("Time Duration : ") + duration);
        quizScreenClick(sheet, "quizStart");
        QuizTestExamScreen* exam = nullptr;
        QVERIFY(world.waitFor([&] {
            for (auto* e : world.window()->findChildren<QuizTestExamScreen*>())
                if (e->isVisible()) exam = e;
            return exam != nullptr;
        }, 15000));
        // The whole length is compared and not the time left, so the moments the screen took to
        // open do not matter.
        QCOMPARE(exam->countdown()->totalSeconds(), seconds);
        // Exactly one more attempt: the tap on the start button must not create a second one.
        QCOMPARE(attempts(), attemptsBefore + 1);
        quizScreenCall("POST", QStringLiteral("/__sandbox/quiz/window"), Json::object(), true);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // No rows: the empty page with the quiz's back arrow and "Filter"; any filter keeps it empty
    // and the back arrow closes the screen.
    void emptySolutions() {
        // No stores are provided here, and the home is opened without waiting for its state; it
        // serves as the page beneath, for the back arrow to return to.
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {800, 600});
        QVERIFY(world.ready());
        world.useRoutes(quizScreenRoutes());
        world.open(quiz_of_the_day::homeRoute());
        // Measured with the home open and before the solutions are, so the back arrow is right
        // when the depth returns to this number, with the home still there.
        const int depth = world.navigator().depth();
        // The empty list is wrapped with its full type, since a plain empty variant would not
        // carry a list of this model. The rows come with the arguments, which is why an attempt id
        // that no test created is enough.
        world.open(QStringLiteral("quizsolutionreportscreen"),
                   QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(QList<QuizSolutionReportsModel>{})},
                               {QStringLiteral("filterVal"), QStringLiteral("View all")},
                               {QStringLiteral("userExamId"), QStringLiteral("ue-none")}});
        QuizSolutionReportScreen* page = nullptr;
        QVERIFY(world.waitFor([&] {
            for (auto* p : world.window()->findChildren<QuizSolutionReportScreen*>())
                if (p->isVisible()) page = p;
            return page && page->emptyPage();
        }));
        QVERIFY(!page->solutionScreen());
        // The filter is chosen by a direct call, without its button. With no rows there is nothing
        // for "Correct" to find, and the page must not build a solution screen for an empty
        // result.
        page->chooseFilter(QStringLiteral("Correct"));
        QVERIFY(page->emptyPage() && !page->solutionScreen());
        auto* back = page->findChild<AssetImageButton*>(QStringLiteral("quizSolutionsBack"));
        QVERIFY(back && back->hasPicture());
        QVERIFY(page->findChild<sheet_parts::CtaButton*>(QStringLiteral("quizSolutionsFilter")));
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        QVERIFY(world.waitFor([&] { return world.navigator().depth() == depth; }));
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A submitted attempt completes the quiz: the home shows its counts and the way to solutions.
    // When the solutions do not load, no report opens and the student is told so.
    void completed_data() {
        QTest::addColumn<bool>("solutionsFail");
        QTest::newRow("solutions open") << false;
        QTest::newRow("solutions fail") << true;
    }
    void completed() {
        QFETCH(bool, solutionsFail);
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        // Submitted before the home is opened, so that its first load already finds the quiz
        // completed. This also stops the test early if the sandbox refused the attempt.
        QVERIFY(!quizScreenSubmittedAttempt().first.isEmpty());

        QObject owner;
        quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());
        world.open(quiz_of_the_day::homeRoute());
        QVERIFY(world.waitFor([&] { auto* s = quizScreenTop(world.window()); return s && s->state() == QuizHomeState::completed; }));
        QuizScreen* home = quizScreenTop(world.window());
        // One question was answered, rightly, and nine were left alone. The nine count in the
        // total but not as incorrect.
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizStatCorrect"))->text(), QStringLiteral("1"));
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizStatIncorrect"))->text(), QStringLiteral("0"));
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("quizStatTotal"))->text(), QStringLiteral("10"));
        QVERIFY(world.shot(QStringLiteral("home_completed_light")));
        if (solutionsFail) {
            // Set after the home has loaded and limited to the solutions' route, so the completed
            // home is untouched and just the tap on the solutions button meets it.
            quizScreenCall("POST", QStringLiteral("/__sandbox/faults"),
                           Json{{"path_prefix", "/api/QuizUserExam/getQuizSolution"}, {"mode", "503"}, {"count", 100}}, true);
            quizScreenClick(home, "quizViewSolutions");
            QVERIFY(world.waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(world.window()))
                    if (t->message() == QLatin1String("The solutions could not be loaded. Check your connection and try again.")) return true;
                return false;
            }, 20000));
            // The failure must leave the student on the home, with the button still there for
            // another try.
            QVERIFY(!world.window()->findChild<QuizSolutionReportScreen*>());
            QVERIFY(home->findChild<QWidget*>(QStringLiteral("quizViewSolutions")));
            // Most of the 100 failures are still unused at this point, so they are cleared before
            // the row returns early.
            quizScreenCall("DELETE", QStringLiteral("/__sandbox/faults"), Json(), true);
            world.navigator().popUntil([](const auto&) { return false; });
            QTest::qWait(30);
            return;
        }
        quizScreenClick(home, "quizViewSolutions");
        QuizSolutionReportScreen* solutions = nullptr;
        QVERIFY(world.waitFor([&] {
            for (auto* p : world.window()->findChildren<QuizSolutionReportScreen*>())
                if (p->isVisible()) solutions = p;
            return solutions != nullptr;
        }, 15000));
        // All ten questions are listed, including the nine that were not answered.
        QCOMPARE(solutions->shownRows(), 10);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // A question bookmarked from the quiz's review is marked so when the review is read again,
    // and taken off the same way.
    void reviewRowsCarryTheBookmark() {
        // Works on the server's replies alone and opens no page; the world is needed for the
        // sandbox and the signed-in student.
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        const auto [ue, quizId] = quizScreenSubmittedAttempt();
        QVERIFY(!ue.isEmpty());
        // The review is fetched again on each call, so a change made between two calls shows. `ue`
        // comes from a structured binding and is therefore copied into the lambda by name, which
        // also works where such names cannot be captured directly.
        const auto firstRow = [&, ue = ue] { return quizScreenCall("GET", QStringLiteral("/QuizUserExam/getQuizSolution/") + ue).at(0); };
        const std::string questionId = firstRow().value("quizQuestion_id", std::string());
        QVERIFY(!questionId.empty());
        for (const bool on : {true, false}) {
            quizScreenCall("POST", QStringLiteral("/Bookmark/create"),
                           Json{{"exam_id", quizId.toStdString()}, {"question_id", questionId}, {"bookmarks", on}});
            // The fallback is the opposite of the expected value, so a row with no "bookmarks"
            // field fails in both turns. With a fixed fallback of false, the second turn would
            // pass even if the field were missing.
            QCOMPARE(firstRow().value("bookmarks", !on), on);
        }
    }

    // "Solutions" on the result shows no progress and stays enabled while its load runs: two taps
    // start two loads, and each opens its own solution report (the first, overtaken by the
    // second, opens with the second's rows).
    void resultSolutionsTappedTwice() {
        testing_support::SandboxScreenWorld world(QStringLiteral("quiz_of_the_day"), false, {900, 760});
        QVERIFY(world.ready());
        const auto [ue, quizId] = quizScreenSubmittedAttempt();
        QVERIFY(!ue.isEmpty());
        QObject owner;
        quizScreenStores(world, owner);
        world.useRoutes(quizScreenRoutes());
        // The argument keys have to be written exactly so: this route takes "userexamId", while
        // the solutions route in emptySolutions is given "userExamId", and map keys differ by
        // case.
        world.open(quiz_of_the_day::resultRoute(), QVariantMap{{QStringLiteral("title"), QStringLiteral("Daily quiz")},
                                                               {QStringLiteral("userexamId"), ue}, {QStringLiteral("examId"), quizId}});
        sheet_parts::CtaButton* solutions = nullptr;
        // Only the top page is searched, and the pointer is set anew on each look, to null when
        // there is no page or no button yet.
        QVERIFY(world.waitFor([&] {
            QWidget* top = world.navigator().topPage();
            solutions = top ? top->findChild<sheet_parts::CtaButton*>(QStringLiteral("quizResultSolutions")) : nullptr;
            return solutions && solutions->isVisible();
        }));
        // Each load takes a while, so the second tap comes while the first still runs.
        quizScreenCall("POST", QStringLiteral("/__sandbox/faults"),
                       Json{{"path_prefix", "/api/QuizUserExam/getQuizSolution"}, {"mode", "slow_body"}, {"count", 2}, {"duration_ms", 1500}},
                       true);
        // Counts the solution reports by route name, so two open at once give 2 even though one
        // covers the other.
        const auto solutionReports = [&] { return world.navigator().routeNames().count(quiz_of_the_day::solutionReportRoute()); };
        // The taps come about 100 ms apart and each load is held for 1500 ms, so both are under
        // way well before the first can finish. That makes the zero after either tap a firm
        // expectation, and the button must look idle and stay usable in the meantime.
        for (int tap = 0; tap < 2; ++tap) {
            QTest::mouseClick(solutions, Qt::LeftButton, {}, solutions->rect().center());
            QTest::qWait(100);
            QVERIFY(!solutions->loading());
            QVERIFY(solutions->active());
            QVERIFY(solutions->isEnabled());
            QCOMPARE(solutionReports(), 0);
        }
        QVERIFY2(world.waitFor([&] { return solutionReports() == 2; }, 20000), qPrintable(world.navigator().routeNames().join(u',')));
        // Gives a surplus report time to open; without this pause a third one arriving just after
        // the second would go unnoticed.
        QTest::qWait(300);
        QCOMPARE(solutionReports(), 2);
        // The first load, overtaken by the second, is no failure: nothing says it could not load.
        for (auto* t : BottomToast::visibleToasts(world.window())) QVERIFY2(!t->message().startsWith(QLatin1String("The solutions could not")), qPrintable(t->message()));
        quizScreenCall("DELETE", QStringLiteral("/__sandbox/faults"), Json(), true);
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
};

// The class has Q_OBJECT inside a source file, so the moc include that follows is needed and must
// stay below the class; without it the meta-object code is not compiled in and the test does not
// link.
REGISTER_TEST(QuizScreenTest);
#include "quiz_screen_test.moc"
