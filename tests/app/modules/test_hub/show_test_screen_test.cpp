/*
 * Drives the test hub screen against a fake server and checks what it shows, where it takes the
 * user and which controls hold the keyboard focus. A test builds an McqBankWorld, registers server
 * answers and source callbacks, then shows the page and polls its body state before touching any
 * control. That order matters, because the screen begins loading once it is up. Controls are found
 * by accessible name through the helpers at the top, so renaming one in the app breaks the lookups
 * here. The fixtures share the id "exam-1", which ties the paper, the attempt list and the paused
 * session together. Screenshots are saved along the way.
 */
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QCoroTimer>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/test_hub/view/practice_mode_card.h"
#include "app/shell/navigator.h"
#include "app/modules/test_hub/view/show_test_screen.h"
#include "app/core/app_scope.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using namespace mcq_bank_testing;

namespace {

// The id has to stay equal to the one in the fake server's routes and in pausedTest(), or the hub
// finds neither its summary nor its paused session. The 40 questions match the totals in both
// fixtures.
TestExamPaperListModel showTestPaper() {
    TestExamPaperListModel p;
    p.sId = QStringLiteral("exam-1");
    p.sid = QStringLiteral("exam-1");
    p.examName = QStringLiteral("Acute coronary syndromes — module test");
    p.timeDuration = QStringLiteral("00:30:00");
    p.totalQuestions = 40;
    return p;
}

// The attempt list as the server sends it, with figures that agree: ue-1 has 22 right and 12
// wrong, so 34 attempted and 22 / 34 = 64.7%; ue-2 has 30 right and 8 wrong, so 38 attempted and
// 30 / 38 = 78.9%.
QByteArray summary() {
    Json attempts = Json::array();
    // Both attempts are dated back from one reading of the clock, so ue-1 (three days ago) stays
    // older than ue-2 (one hour ago) on whatever day the test runs.
    const QDateTime now = Clock::now();
    attempts.push_back(Json{{"userExam_id", "ue-1"}, {"userExamType", "All Questions"}, {"correctAnswersCount", 22},
                            {"incorrectAnswersCount", 12}, {"attemptedQuestion", 34}, {"accuracyPercentage", "64.7"},
                            {"totalMarks", 40}, {"createdAt", now.addDays(-3).toUTC().toString(Qt::ISODate).toStdString()}});
    // This entry has a different shape from the first: an empty type, a link to the main attempt
    // ue-1, and only an updatedAt date where the first has only createdAt. The list has to cope
    // with both.
    attempts.push_back(Json{{"userExam_id", "ue-2"}, {"userExamType", ""}, {"mainUserExam_id", "ue-1"},
                            {"correctAnswersCount", 30}, {"incorrectAnswersCount", 8}, {"attemptedQuestion", 38},
                            {"accuracyPercentage", "78.9"}, {"totalMarks", 40},
                            {"updatedAt", now.addSecs(-3600).toUTC().toString(Qt::ISODate).toStdString()}});
    // lastTestModeId names ue-2, and content() relies on it: that is the attempt the Read card
    // must review. The practice report adds up too, 13 + 5 = 18.
    Json out{{"isAttempt", true},
             {"lastTestModeId", "ue-2"},
             {"lastActivityMode", "practice"},
             {"lastActivityAt", "Today, 09:40"},
             {"totalQuestions", 40},
             {"practiceReport", {{"attemptedQuestion", 18}, {"correctAnswersCount", 13}, {"incorrectAnswersCount", 5}}},
             {"attemptList", attempts}};
    return QByteArray::fromStdString(out.dump());
}

// A test of the same paper left partway. Its attempt id "ue-paused" is in neither entry of
// summary(), so a test can tell the paused attempt from the finished ones by id alone.
McqSessionState pausedTest() {
    McqSessionState s;
    s.sessionType = McqSessionType::test;
    s.mockExamId = QStringLiteral("exam-1");
    s.userExamId = QStringLiteral("ue-paused");
    s.totalQuestions = 40;
    McqQuestionAnswer a;
    a.selectedOptionId = QStringLiteral("b");
    // Three answers out of 40 make the session a started but unfinished one.
    s.answers = {a, a, a};
    return s;
}

// Returns the first visible descendant of type T with that exact accessible name, or null. Null is
// a normal result while a page is still loading, so callers wrap the call in QTRY_VERIFY or check
// it before use. A widget under a hidden page counts as hidden, but one merely scrolled out of
// view still counts as visible.
template <typename T>
T* named(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible() && w->accessibleName() == name) return w;
    return nullptr;
}

// Whether `root` shows the text (a label of the kit) somewhere.
bool hubShows(QWidget* root, const QString& text) {
    // The whole text has to match; a longer label that contains it does not count.
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisible() && t->text() == text) return true;
    return false;
}

// Saves what the window shows now under the test hub's screenshot directory. The result is false
// when the shot cannot be saved, and callers pass it to QVERIFY so that a lost picture fails the
// test.
bool showTestShot(QWidget* window, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/test_hub"));
    // mkpath also creates missing parent directories and succeeds when the directory exists, so
    // each shot can call it without asking first.
    QDir().mkpath(dir);
    McqBankWorld::settle(80);
    return testing_support::saveShot(window->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The hub screen through QTest on the fake server: its bodies, its cards' controls by keyboard
// and mouse, and what they open.
class ShowTestScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The content: every card drawn, the paused Test card opens the instruction page with the
    // paused attempt, the Read card reviews the last test, the attempts unfold; light and dark.
    void content() {
        // A new world is built for each theme, so nothing opened or expanded in the light pass
        // carries over into the dark one.
        for (const bool dark : {false, true}) {
            McqBankWorld w(dark);
            w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
            ShowTestHub::Sources sources;
            // One paused session for exam-1 is what turns the Test card into "Resume Test".
            sources.listResumable = [] { return QList<McqSessionState>{pausedTest()}; };
            QStringList reviewed;
            sources.solutionReport = [&reviewed](QString id) {
                reviewed << id;
                // The coroutine is a lambda without captures that takes the id as a parameter.
                // Parameters are copied into the coroutine's frame, while captures would live in
                // this temporary lambda and be gone if the coroutine ran on after it.
                return [](QString) -> QCoro::Task<QPair<QVariant, int>> { co_return QPair<QVariant, int>{QVariant(), 2}; }(id);
            };
            ShowTestArgs args;
            args.paper = showTestPaper();
            args.id = QStringLiteral("exam-1");
            args.type = QStringLiteral("topic");
            auto* screen = new ShowTestScreen(args, sources, &w.store());
            w.showPage(screen);
            // The QTRY_ macros run the event loop and check again until a time limit, which lets
            // the asynchronous load finish. The plain QVERIFY and QCOMPARE look once, so they
            // belong only after a state that has already been waited for.
            QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
            QTRY_VERIFY(named<Tappable>(w.window(), QStringLiteral("Resume Test")));
            QVERIFY(showTestShot(w.window(), dark ? QStringLiteral("hub_dark") : QStringLiteral("hub_light")));

            auto* hero = named<Tappable>(w.window(), QStringLiteral("Question pool, show details"));
            QVERIFY(hero);
            // The hero is opened by keyboard and the attempts below by mouse, so both ways of
            // pressing a Tappable are covered.
            hero->setFocus(Qt::TabFocusReason);
            QTest::keyClick(hero, Qt::Key_Return);
            QTRY_VERIFY(!screen->heroCollapsed());
            auto* attempts = named<Tappable>(w.window(), QStringLiteral("Show test attempts"));
            QVERIFY(attempts);
            QTest::mouseClick(attempts, Qt::LeftButton);
            QTRY_VERIFY(screen->attemptsExpanded());
            // This is ue-1: the 64.7 sent by the server appears rounded to 65.
            QTRY_VERIFY(named<Tappable>(w.window(), QStringLiteral("Attempt 1 · 65%")));
            // Opened by the tap, the header's chevron turns half a turn over 180 ms and the list
            // cross-fades in over 200 ms.
            FoldChevron* chevron = nullptr;
            // The search goes by object name over the whole window, so hidden chevrons of that
            // name are passed over.
            for (FoldChevron* c : w.window()->findChildren<FoldChevron*>(QStringLiteral("testAttemptsChevron")))
                if (c->isVisible()) chevron = c;
            FoldBox* list = nullptr;
            for (FoldBox* b : w.window()->findChildren<FoldBox*>(QStringLiteral("testAttemptsBody")))
                if (b->isVisible()) list = b;
            // Both pointers are used below; QVERIFY leaves the test here if either is still null.
            QVERIFY(chevron && list);
            // Durations and the fade flag are settings and can be compared at once. The angle and
            // the shown fraction move with the animation, so those are polled until they reach
            // their end values.
            QCOMPARE(chevron->durationMs(), 180);
            QCOMPARE(list->motion().durationMs, 200);
            QVERIFY(list->motion().fade);
            QTRY_COMPARE(chevron->angle(), 180.0);
            QTRY_COMPARE(list->shown(), 1.0);
            // The summary and the attempt's badge name the attempt by its number: a "#1" beside its
            // score would read as a rank.
            bool namesTheAttempt = false;
            for (KitText* t : w.window()->findChildren<KitText*>()) {
                if (!t->isVisible()) continue;
                // Fails on a text that is just "#2" or ends in " · #2". A "#2" followed by more
                // words passes, because the pattern is tied to the end of the text.
                QVERIFY2(!t->text().contains(QRegularExpression(QStringLiteral("(^| · )#\\d+$"))), qPrintable(t->text()));
                // One label ending like "79% · Attempt 2" is enough; the flag keeps the first hit
                // while the loop goes on checking the other labels.
                namesTheAttempt = namesTheAttempt || t->text().contains(QRegularExpression(QStringLiteral("% · Attempt \\d+$")));
            }
            QVERIFY(namesTheAttempt);
            // Scrolls each area that has something to scroll to its end, so the shot shows the
            // lower part of the page with the unfolded list.
            for (QScrollArea* area : w.window()->findChildren<QScrollArea*>())
                if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QVERIFY(showTestShot(w.window(), dark ? QStringLiteral("hub_expanded_dark") : QStringLiteral("hub_expanded_light")));
            // The dark pass is there for the drawing; the steps that open other pages run once, in
            // light.
            if (dark) continue;

            // The index is counted from zero, so "Attempt 1" is expected as 0.
            QTest::mouseClick(named<Tappable>(w.window(), QStringLiteral("Attempt 1 · 65%")), Qt::LeftButton);
            QTRY_COMPARE(screen->selectedAttemptIndex(), 0);
            // Emptied so that the count of one below covers only what Resume Test opens.
            w.opened.clear();
            QTRY_VERIFY(named<Tappable>(w.window(), QStringLiteral("Resume Test")));
            QTest::mouseClick(named<Tappable>(w.window(), QStringLiteral("Resume Test")), Qt::LeftButton);
            QTRY_COMPARE(w.opened.size(), 1);
            // An opened entry pairs the route's name with its arguments. The attempt id in them
            // must be the paused one, not ue-2, which the summary gives as the last test.
            QCOMPARE(w.opened[0].first, QStringLiteral("testInstructionScreen"));
            QCOMPARE(w.opened[0].second.value("userExamId").toString(), QStringLiteral("ue-paused"));
            // The instruction page has to go first: named() skips hidden widgets, so the Read card
            // is found only once the hub is back on view.
            Navigator::of(screen)->pop();
            QTRY_VERIFY(named<Tappable>(w.window(), QStringLiteral("Read")));
            QTest::mouseClick(named<Tappable>(w.window(), QStringLiteral("Read")), Qt::LeftButton);
            // Read follows the summary's lastTestModeId. Attempt 1 (ue-1) was selected above and
            // ue-paused was resumed, and neither may change which test is reviewed.
            QTRY_COMPARE(reviewed, QStringList{QStringLiteral("ue-2")});
        }
    }

    // A submission that has not reached the server shows as waiting on the test's page; the
    // page tries it when it opens, and "Send now" tries again; once the server has it the
    // banner goes and the attempt list is read again.
    void aHeldSubmissionShowsAsWaiting() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        // The preferences are one shared instance, so the held list is cleared before
        // HeldTestSubmissions is built on it; otherwise an entry left by an earlier run could be
        // sent along with ue-3.
        Preferences::instance().remove(QString::fromLatin1(HeldTestSubmissions::kPreferenceKey));
        bool serverBack = false;
        QStringList submitted;
        HeldTestSubmissions::Backend backend;
        backend.flushAnswers = [](QString) -> QCoro::Task<int> { co_return 0; };
        // The id is recorded before the answer is given, so refused tries are counted as well.
        // serverBack is captured by reference and read at each call, which lets the test bring the
        // server back later by changing the local.
        backend.submit = [&](QString id) -> QCoro::Task<bool> {
            submitted << id;
            co_return serverBack;
        };
        auto* held = new HeldTestSubmissions(Preferences::instance(), backend, w.window());
        // The screen is not handed this object in its constructor. It is provided through the
        // scope instead, under this name, and before the screen is made.
        w.scope()->provideInstance<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), held);
        // Ties the waiting attempt ue-3 to exam-1, the paper the page is about to show.
        held->hold(QStringLiteral("ue-3"), QStringLiteral("exam-1"));
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        args.type = QStringLiteral("topic");
        auto* screen = new ShowTestScreen(args, {}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        // Exactly one entry: the page made its own try on opening and was refused, since
        // serverBack is still false. That refusal is why the banner is expected next.
        QTRY_COMPARE(submitted, QStringList{QStringLiteral("ue-3")});
        QTRY_VERIFY(named<QWidget>(w.window(), QStringLiteral("Submission waiting")));
        QVERIFY(showTestShot(w.window(), QStringLiteral("hub_submission_waiting_light")));
        // The request counter wants the full path, including the path part of the API root,
        // whereas w.on() above takes the route alone.
        const QString list = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/getMcqUserTestList/exam-1");
        // Taken before the click, so the second read is proved by a rise in the count and not by a
        // fixed number of requests.
        const int summaries = w.net().count("GET", list);
        // Has to change before the click, because the click starts the try that reads it.
        serverBack = true;
        auto* send = named<CustomButton>(w.window(), QStringLiteral("Send the waiting submission"));
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY(!named<QWidget>(w.window(), QStringLiteral("Submission waiting")));
        QVERIFY(held->heldFor(QStringLiteral("exam-1")).isEmpty());
        QTRY_VERIFY(w.net().count("GET", list) > summaries);
    }

    // Every control of the content is reached by Tab.
    void keyboardReach() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        QSet<QString> reached;
        QWidget* first = named<Tappable>(w.window(), QStringLiteral("Back"));
        QVERIFY(first);
        // The walk starts from Back, so the controls are met in the order Tab gives them from
        // there.
        first->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30; ++i) {
            // The name is noted before Tab is pressed, so the starting control is included. The
            // set drops repeats, so it does no harm if thirty steps lead round the page more than
            // once.
            if (QWidget* focus = QApplication::focusWidget()) reached.insert(focus->accessibleName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Only being reached is checked, not the order. The card is plain "Test" here because this
        // test supplies no paused session.
        for (const QString& name : {QStringLiteral("Question pool, show details"), QStringLiteral("Practice mode, show details"),
                                    QStringLiteral("Test"), QStringLiteral("Read"), QStringLiteral("Reattempt with a filter"),
                                    QStringLiteral("Show test attempts")})
            QVERIFY2(reached.contains(name), qPrintable(name));
    }

    // The test opened by the keys and paused: back on the hub, the keys are on the card that
    // resumes it (the Test card it turned into), with its ring, so Enter resumes at once.
    void keysComeBackToTheResumeCard() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        QList<McqSessionState> paused;
        ShowTestHub::Sources sources;
        // Returns whatever the list holds at the time of the call: nothing at first, which gives
        // the "Test" card, and the paused session once the test has filled it.
        sources.listResumable = [&paused] { return paused; };
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        args.type = QStringLiteral("topic");
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        Tappable* test = nullptr;
        // The assignment sits inside the macro, so the lookup is repeated on each poll and the
        // pointer is kept once the card is there.
        QTRY_VERIFY((test = named<Tappable>(w.window(), QStringLiteral("Test"))) != nullptr);
        test->setFocus(Qt::TabFocusReason);
        QTest::keyClick(test, Qt::Key_Return);
        QTRY_COMPARE(w.opened.size(), 1);
        // Paused there: the session is kept, and the page over the hub goes.
        paused = {pausedTest()};
        // The list is filled before this pop, so the session is already there when the hub comes
        // back and asks for it.
        Navigator::of(screen)->pop();
        QTRY_VERIFY(screen->isVisible());
        Tappable* resume = nullptr;
        QTRY_VERIFY((resume = named<Tappable>(w.window(), QStringLiteral("Resume Test"))) != nullptr);
        // The card is looked up again on each poll, not taken from `resume`, so the check still
        // holds if the hub rebuilds the card while focus is settling.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(named<Tappable>(w.window(), QStringLiteral("Resume Test"))));
        QVERIFY2(Tappable::focusRingShown(QApplication::focusWidget()), "Resume Test holds the keys without its ring");
    }

    // Without a summary: the spinner while it loads, then the empty state whose Retry loads it.
    void emptyAndRetry() {
        for (const bool dark : {false, true}) {
            McqBankWorld w(dark);
            // The answers are used in turn: the first load gets the 500 and shows the empty state,
            // and the Retry gets the 200 with the summary.
            w.net().on("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/getMcqUserTestList/exam-1"),
                       QList<Answer>{Answer::json(500, "{}"), Answer::json(200, summary())});
            ShowTestArgs args;
            // args.id stays unset: the paper's own id is enough for the hub to ask for exam-1.
            args.paper = showTestPaper();
            auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
            w.showPage(screen);
            QTRY_COMPARE(screen->bodyState(), QStringLiteral("emptyRetry"));
            QVERIFY(hubShows(screen, QStringLiteral("Couldn't load this test")));
            QVERIFY(hubShows(screen, QStringLiteral("Check your connection and try again. If this keeps happening the question pool "
                                                    "may not be available yet.")));
            QVERIFY(showTestShot(w.window(), dark ? QStringLiteral("hub_empty_dark") : QStringLiteral("hub_empty_light")));
            if (dark) continue;
            auto* retry = named<CustomButton>(w.window(), QStringLiteral("Retry"));
            QVERIFY(retry);
            // Clicks the middle of the button's box. Without a position QTest would click the
            // middle of the whole widget, which can lie elsewhere if the box does not fill it.
            QTest::mouseClick(retry, Qt::LeftButton, {}, retry->boxRect().center().toPoint());
            QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        }
    }

    // No paper: the empty state without retry; a coach session without one shows it preparing.
    void withoutPaper() {
        McqBankWorld w;
        auto* plain = new ShowTestScreen(ShowTestArgs{}, ShowTestHub::Sources{}, &w.store());
        w.showPage(plain);
        // "empty" is a separate state from "emptyRetry": with no paper there is nothing to load
        // again, so no Retry button may appear.
        QTRY_COMPARE(plain->bodyState(), QStringLiteral("empty"));
        QVERIFY(!named<CustomButton>(w.window(), QStringLiteral("Retry")));
        QVERIFY(hubShows(plain, QStringLiteral("Couldn't load this test")));
        QVERIFY(hubShows(plain, QStringLiteral("This test was opened without a question pool. Pick a specific test from the MCQ "
                                               "Bank list to try again.")));
        QVERIFY(hubShows(plain, QStringLiteral("Test")));

        // A coach launch shows its preparing view while it looks for the topic's paper, and says
        // why it cannot start once the topic has none.
        McqBankWorld c;
        ShowTestArgs coach;
        // The coach fields are set and the paper is left out, which sends the hub looking for the
        // topic's papers.
        coach.brainVariant = QStringLiteral("review");
        coach.brainTopicId = QStringLiteral("top-empty");
        ShowTestHub::Sources slowEmpty;
        slowEmpty.topicPapers = [](QString) -> QCoro::Task<QList<TestExamPaperListModel>> {
            // The 600 ms keep the preparing view up long enough to be checked and photographed,
            // yet end well within the time the last wait of this test allows.
            co_await QCoro::sleepFor(std::chrono::milliseconds(600));
            co_return QList<TestExamPaperListModel>{};
        };
        auto* preparing = new ShowTestScreen(coach, slowEmpty, &c.store());
        c.showPage(preparing);
        QTRY_COMPARE(preparing->bodyState(), QStringLiteral("preparing"));
        QVERIFY(hubShows(preparing, QStringLiteral("🧠 Preparing your review session…")));
        QVERIFY(showTestShot(c.window(), QStringLiteral("hub_preparing_light")));
        QTRY_COMPARE(preparing->bodyState(), QStringLiteral("empty"));
        QVERIFY(hubShows(preparing, QStringLiteral("Couldn't load this test")));
    }

    // A related module opens as a hub page of its own above this one, titled with the module's
    // name and keyed by this hub's type and id; Back returns to this hub.
    void relatedModuleOpensItsOwnHub() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        args.type = QStringLiteral("topic");
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        practice_insights::RelatedModule module;
        module.examId = QStringLiteral("exam-9");
        module.examName = QStringLiteral("Heart failure — module test");
        // Calls the hub directly in place of a click. The result is held and not waited for; the
        // test watches the navigator for the new page instead.
        auto opening = screen->hub()->onOpenRelatedModule(module);
        Navigator* nav = Navigator::of(screen);
        QTRY_COMPARE(nav->routeNames().last(), ShowTestHub::relatedHubPage());
        ShowTestScreen* related = nullptr;
        // The page underneath is a ShowTestScreen too, so the cast alone would accept it; the
        // comparison with `screen` rules that out. The hub is checked as well because the next
        // lines use it.
        QTRY_VERIFY((related = qobject_cast<ShowTestScreen*>(nav->topPage())) && related != screen && related->hub());
        QVERIFY(related->hub()->effectivePaper().has_value());
        QCOMPARE(related->hub()->sid(), QStringLiteral("exam-9"));
        // An unset day becomes an empty string through value_or and fails the comparison, so the
        // day must really have been set to "0".
        QCOMPARE(related->hub()->effectivePaper()->day.value_or(QString()), QStringLiteral("0"));
        QCOMPARE(related->hub()->args().type, QStringLiteral("topic"));
        // The new hub's own paper is exam-9, while its arguments keep the id and type of the hub
        // it was opened from.
        QCOMPARE(related->hub()->args().id, QStringLiteral("exam-1"));
        QVERIFY(!related->hub()->args().autoResume);
        QTest::keyClick(related, Qt::Key_Escape);
        // Escape closed the related page, so the first hub is the only route left.
        QTRY_COMPARE(nav->routeNames().size(), 1);
    }

    // Qt Test runs reattemptSheet() once for each row here. The label is the accessible name to
    // look for, the subtitle a text inside that row, and the filter the value handed to the
    // source: "Wrong only" must lead to "exam-1:wrong". The column names have to match those in
    // QFETCH.
    void reattemptSheet_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("filter");
        QTest::newRow("wrong") << "Wrong only" << "Re-do the Qs you got wrong in past attempts" << "wrong";
        QTest::newRow("error book") << "Error Book" << "Qs from this chapter in your Error Book" << "error_book";
        QTest::newRow("new") << "New only" << "Qs you haven't attempted yet" << "new";
        QTest::newRow("bookmarked") << "Bookmarked" << "Your saved bookmarks from this chapter" << "bookmarked";
        QTest::newRow("skipped") << "Skipped" << "Qs you skipped on the last attempt" << "skipped";
    }
    // The filter card opens its sheet by keyboard; each row, chosen with Enter, closes the sheet
    // and asks for a re-attempt of this test with the row's filter.
    void reattemptSheet() {
        QFETCH(QString, label);
        QFETCH(QString, subtitle);
        QFETCH(QString, filter);
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        ShowTestHub::Sources sources;
        QStringList asked;
        // Notes the request as "examId:filter" and answers with no result, which the screen
        // reports as a network error at the end of the test.
        sources.reattempt = [&asked](QString examId, QString chosen) {
            asked << examId + QLatin1Char(':') + chosen;
            return []() -> QCoro::Task<std::optional<ExamReattemptResult>> { co_return std::nullopt; }();
        };
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        auto* screen = new ShowTestScreen(args, sources, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        auto* card = named<Tappable>(w.window(), QStringLiteral("Reattempt with a filter"));
        QVERIFY(card);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        Tappable* row = nullptr;
        QTRY_VERIFY((row = named<Tappable>(w.window(), label)));
        QStringList texts;
        for (KitText* t : row->findChildren<KitText*>()) texts << t->text();
        // On failure this prints the texts that the row does have.
        QVERIFY2(texts.contains(subtitle), qPrintable(texts.join('|')));
        bool lineShown = false;
        for (KitText* t : w.window()->findChildren<KitText*>())
            lineShown = lineShown || (t->isVisible() && t->text() == QStringLiteral("Pick a subset of this chapter's questions to drill."));
        QVERIFY(lineShown);
        // Taken for one filter only, since the runs would otherwise all write to the same file.
        if (filter == QLatin1String("wrong")) QVERIFY(showTestShot(w.window(), QStringLiteral("hub_reattempt_sheet_light")));
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Return);
        QTRY_COMPARE(asked, QStringList{QStringLiteral("exam-1:") + filter});
        // The row's label no longer being visible stands for the sheet having closed.
        QTRY_VERIFY(!named<Tappable>(w.window(), label));
        QTRY_COMPARE(screen->messageText(), QStringLiteral("Network error. Try again."));
    }

    // The practice card unfolds, and its start shows the launch loader above the page.
    void practiceCard() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        // The paper comes slowly, so the loader stays up long enough to be seen.
        w.on("GET", QStringLiteral("/Exam/getAllQuestion/exam-1"), Answer::json(200, "[]").after(800));
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        QTest::mouseClick(named<Tappable>(w.window(), QStringLiteral("Practice mode, show details")), Qt::LeftButton);
        QTRY_VERIFY(!screen->practiceCardCollapsed());
        QTRY_VERIFY(named<CustomButton>(w.window(), QStringLiteral("Start Practice")));
        auto* start = named<CustomButton>(w.window(), QStringLiteral("Start Practice"));
        QVERIFY(showTestShot(w.window(), QStringLiteral("hub_practice_open_light")));
        QTest::mouseClick(start, Qt::LeftButton, {}, start->boxRect().center().toPoint());
        // Seen only while the question request is pending, so this check and the shot have to fit
        // into its 800 ms.
        QTRY_COMPARE(screen->loaderText(), QStringLiteral("Preparing your practice…"));
        QVERIFY(showTestShot(w.window(), QStringLiteral("hub_loader_light")));
        QTRY_VERIFY(screen->loaderText().isEmpty());
        // The server answered 200 but with an empty list, and the hub treats that as a failed
        // load: the loader goes and the message appears.
        QTRY_COMPARE(screen->messageText(), QStringLiteral("Couldn't load questions. Tap retry — we'll bypass the cache."));
    }

    // By keys: Enter on the folded practice card unfolds it with the keys kept on its header,
    // ring and all, and the next Tab reaches "Start Practice" (not Back at the top of the page,
    // where the next Enter would leave it).
    void practiceCardByKeys() {
        McqBankWorld w;
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summary()));
        ShowTestArgs args;
        args.paper = showTestPaper();
        args.id = QStringLiteral("exam-1");
        auto* screen = new ShowTestScreen(args, ShowTestHub::Sources{}, &w.store());
        w.showPage(screen);
        w.window()->activateWindow();
        // A widget holds the keyboard focus only while its window is active, so without this wait
        // focusWidget() could be null in the checks below.
        QVERIFY(QTest::qWaitForWindowActive(w.window()));
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("content"));
        auto* folded = named<Tappable>(w.window(), QStringLiteral("Practice mode, show details"));
        QVERIFY(folded);
        folded->setFocus(Qt::TabFocusReason);
        QTest::keyClick(folded, Qt::Key_Return);
        QTRY_VERIFY(!screen->practiceCardCollapsed());
        // Focus may be nowhere for a moment while the card changes, so each poll tests for null
        // before reading the name.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == QLatin1String("Fold practice card"));
        QVERIFY(Tappable::focusRingShown(QApplication::focusWidget()));
        // Keys go to whatever has the focus now and not to `folded`, which was the card's control
        // before it opened.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Start Practice"));
        // Folded again by Enter on the header: the keys are on the folded card.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(screen->practiceCardCollapsed());
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->accessibleName() == QLatin1String("Practice mode, show details"));
    }

    // A paused practice with every insight: the blocks under the controls, the restart dialog's
    // drill advice; light and dark.
    void pausedCardWithInsights() {
        // The card is built straight from its props, with no hub or server, so each block can be
        // given exact figures.
        for (const bool dark : {false, true}) {
            McqBankWorld w(dark);
            // The figures agree with each other: 12 right + 6 wrong = 18 answered, 12 / 18 = 67%
            // rounded, and 18 answers at 41 seconds make 738 seconds.
            PracticeSessionStats stats;
            stats.sessionId = QStringLiteral("s1");
            stats.status = PracticeStatus::inProgress;
            stats.totalQuestions = 40;
            stats.answeredCount = 18;
            stats.correctCount = 12;
            stats.wrongCount = 6;
            stats.bookmarkedCount = 2;
            stats.accuracy = 67;
            stats.avgTimeSeconds = 41;
            stats.totalTimeSeconds = 738;
            // Counted from zero: index 18 is the nineteenth question, hence the "Resume from Q19"
            // button awaited below.
            stats.resumeQuestionIndex = 18;
            stats.lastActiveAt = Clock::now().addSecs(-3 * 3600);
            PracticeModeCard::Props props;
            props.state = PracticeState::of(stats);
            props.totalQuestions = 40;
            int restarts = 0;
            int drills = 0;
            // Two separate counters, so the dialog's end can show which callback ran and that the
            // other did not.
            props.onRestart = [&restarts] { ++restarts; };
            props.onDrillWrong = [&drills] { ++drills; };
            props.onResume = [] {};
            props.onReviewAll = [] {};
            props.onTakeTimedTest = [] {};
            props.collapsed = false;
            props.showBookmarked = true;
            // Fits the stats above: 12 right at 36 seconds and 6 wrong at 52 make 744 seconds, and
            // 744 / 18 is about 41.
            practice_insights::TimePattern pattern;
            pattern.sampleSize = 18;
            pattern.avgSeconds = 41;
            pattern.correctAvgSeconds = 36;
            pattern.wrongAvgSeconds = 52;
            props.timePattern = pattern;
            // Practice at 67 against a test average of 55 gives the gap of 12.
            practice_insights::TestGap gap;
            gap.practiceAccuracy = 67;
            gap.testAccuracyAvg = 55;
            gap.gap = 12;
            gap.signal = QStringLiteral("speed_issue");
            gap.testAttemptsCount = 2;
            props.testGap = gap;
            practice_insights::DifficultyBreakdown difficulty;
            // Each bucket holds its name, the number answered, the number right and the
            // percentage: 5 / 6 = 83 and 5 / 8 = 63. Hard has no percentage, so the card must also
            // draw a bucket without one. The buckets add up to the 18 answered and 12 right above.
            difficulty.buckets = {{QStringLiteral("Easy"), 6, 5, 83}, {QStringLiteral("Medium"), 8, 5, 63},
                                  {QStringLiteral("Hard"), 4, 2, std::nullopt}};
            props.difficulty = difficulty;
            practice_insights::ExamPrediction prediction;
            prediction.available = true;
            // Half points here and in the top 10 threshold stand beside whole scores, so the card
            // has to write both kinds of number.
            prediction.predictedScoreLow = 380.5;
            prediction.predictedScoreHigh = 412;
            prediction.predictedRankLow = 1200;
            prediction.predictedRankHigh = 1650;
            prediction.readinessPct = 62;
            prediction.cohortMaxScore = 800;
            prediction.cohortTotalAttempters = 5400;
            prediction.cohortTop10Threshold = 455.5;
            props.prediction = prediction;
            auto* page = new QScrollArea;
            // Lets the card follow the width of the view and keep its full height, so whatever
            // does not fit is reached by scrolling. setWidget() below also makes the scroll area
            // the card's owner.
            page->setWidgetResizable(true);
            auto* card = new PracticeModeCard(props);
            page->setWidget(card);
            w.showPage(page);
            QTRY_VERIFY(named<CustomButton>(w.window(), QStringLiteral("Resume from Q19")));
            QVERIFY(named<CustomButton>(w.window(), QStringLiteral("Take a Timed Test")));
            QVERIFY(showTestShot(w.window(), dark ? QStringLiteral("practice_card_paused_dark") : QStringLiteral("practice_card_paused_light")));
            // The first shot shows the top of the card; the end is scrolled into view for the
            // second.
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
            QVERIFY(showTestShot(w.window(), dark ? QStringLiteral("practice_card_insights_dark") : QStringLiteral("practice_card_insights_light")));
            if (dark) continue;
            auto* restart = named<CustomButton>(w.window(), QStringLiteral("Restart Practice"));
            QVERIFY(restart);
            QTest::mouseClick(restart, Qt::LeftButton, {}, restart->boxRect().center().toPoint());
            // Restart Practice only opens a dialog; the practice is not restarted by that first
            // click.
            QTRY_VERIFY(named<Tappable>(w.window(), QStringLiteral("Drill Wrong")));
            QVERIFY(showTestShot(w.window(), QStringLiteral("practice_restart_dialog_light")));
            QTest::mouseClick(named<Tappable>(w.window(), QStringLiteral("Drill Wrong")), Qt::LeftButton);
            QTRY_COMPARE(drills, 1);
            // Choosing the drill must leave the practice as it is, so the restart callback has not
            // run.
            QCOMPARE(restarts, 0);
        }
    }
};

// The include below is needed because a class with Q_OBJECT is declared in a .cpp file, so its moc
// code has to be compiled together with it.
REGISTER_TEST(ShowTestScreenTest);
#include "show_test_screen_test.moc"
