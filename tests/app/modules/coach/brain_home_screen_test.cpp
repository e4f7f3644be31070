/*
 * Drives the coach's pages (home, projections, weekly digest, techniques, quick launch and
 * planner) in a window against a sandbox server, and checks what the widgets show, what the stores
 * hold and, in places, what the server answers afterwards. Each test builds its own
 * SandboxScreenWorld, puts the services its pages need into the world's scope, registers the
 * module routes and then opens a page. Widgets are found by object name, type and visibility, and
 * results are awaited with waitFor because loads and saves end on a later turn of the event loop.
 * Where a test needs server state the page does not make, the helpers below call the sandbox over
 * HTTP with the token kept in Preferences, so they act as the signed-in student.
 */
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "app/services/assistant/duzeri_screen_context.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/brain_home_store.h"
#include "app/modules/coach/view/brain_home_screen.h"
#include "app/modules/coach/view/brain_projections_screen.h"
#include "app/modules/coach/view/smart_planner_screen.h"
#include "app/modules/coach/view/weekly_digest_screen.h"
#include "app/modules/coach/view/learning_techniques_screen.h"
#include "app/modules/test_hub/store/show_test_hub.h"
#include "app/modules/test_hub/view/show_test_screen.h"
#include "app/modules/test_store/store/test_category_store.h"
#include "app/services/deep_links/deep_link_router.h"
#include <QSlider>
#include "app/modules/coach/view/coach_parts.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/paper_sitting.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace coach_module {
// Declared here by hand, as are the two below; the namespace and parameter type have to match the
// module's own definition, or the test does not link.
void registerModule(ModuleRegistry& registry);
}
namespace test_hub_module {
void registerModule(ModuleRegistry& registry);
}
namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

using testing_support::SandboxScreenWorld;

// A call to the sandbox as the signed-in student.
Json coachCall(const QByteArray& method, const QString& path, const Json& body = Json()) {
    // Read again on each call, so a request goes out with whatever token is stored at that moment;
    // with none stored, the Authorization header is empty.
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // Blocks the test until the reply is in. A null Json is sent as an empty body and not as the
    // text "null", which dump() would give; the GET calls below rely on that default.
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    // The status of the reply is not passed on, so callers learn of a refused request from the
    // Json they get back, for example by a missing "_id".
    return json_kit::parse(reply.body);
}

// A paper sat wholly right and handed in, through the sandbox, as the signed-in student.
bool sitWhollyRight(const QString& examId) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    return testing_support::sitPaperWhollyRight(ServiceRoots::apiRoot(), token, examId);
}

// The readiness score the sandbox answers, -1 while it has too few answers to give one.
int serverReadiness() {
    const Json reply = coachCall("GET", QStringLiteral("/brain/readiness"));
    // Keeps two cases apart: -1 when the reply holds no readiness at all, -2 when it holds one
    // without a score. The first equals what onCoach() gives for an empty store further down; the
    // second does not.
    return reply.contains("readiness") ? reply["readiness"].value("score", -2) : -1;
}

// Gives the first descendant of that type and name that is on screen, or nullptr. The visibility
// test matters because a covered page stays alive, hidden, under the one opened over it, and its
// widgets would otherwise still be found. A null name matches any object name, so a page can also
// be looked up by type alone.
template <typename T>
T* visible(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// Sends the click to the widget itself, at its centre in its own coordinates. QVERIFY returns from
// the function it stands in, so on a null widget the failure is recorded and this helper ends,
// while the calling test goes on to its next own check.
void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}


}  // namespace

// The coach home against the sandbox: open, the sections filled, tick a task, defer one through
// its status sheet, ask a question, open the planner and a route action, in light and dark.
class BrainHomeScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The column makes homeRoad() run its whole course twice, once in each theme; the flag also
    // picks the names of the screenshots.
    void homeRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homeRoad() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("coach"), dark, {1000, 1400});
        QVERIFY(world.ready());
        auto* service = new BrainService();
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), service);
        // The pointer is kept because the test later reads from this board what the home has told
        // the tutor. Both instances go into the scope before the home is opened.
        auto* contexts = new DuzeriContextBoard(world.scope());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), contexts);
        // Awaited before the home opens, so the dismissal is already recorded when the page is
        // built.
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        // The order counts: the module first adds its rows to the registry, and the rows are then
        // read out of it for the world's navigator. Read earlier, they would not include the
        // coach's pages.
        world.useRoutes(registry.routes());
        // The tutor's Ask button, as a marker: the home carries exactly one.
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* w = new QWidget;
                                      w->setObjectName(QStringLiteral("DuzeriAware"));
                                      return w;
                                  },
                                  {}}});

        // Enough MCQ bank answers for the coach to give a readiness at all.
        QVERIFY(sitWhollyRight(QStringLiteral("exam-neuro-t1")));
        // Opened after the paper is handed in, so the first load already finds enough answers; the
        // check below that readiness() holds a value depends on it.
        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        QVERIFY(world.waitFor([&] { return home->findChild<QWidget*>(QStringLiteral("DuzeriAware")) != nullptr; }));
        // The wait above ends at the first marker it sees, at any depth. This pause gives a second
        // one the time to appear, and the count then looks at direct children of the home.
        QTest::qWait(50);
        QCOMPARE(home->findChildren<QWidget*>(QStringLiteral("DuzeriAware"), Qt::FindDirectChildrenOnly).size(), 1);
        // The tutor is told the student is on the coach's home.
        QVERIFY(world.waitFor([&] { return contexts->current().has_value(); }));
        // Compared as serialized text, so an extra field fails this as surely as a wrong value.
        QCOMPARE(QString::fromStdString(contexts->current()->toJson().dump()),
                 QStringLiteral(R"({"screen":"vozaza","summary":"Vidir · Vozaza + Error Book"})"));
        // Each section has a loading flag of its own, so the home has settled when the flags from
        // 0 to sectionCount - 1 are down. The cast relies on the sections being numbered from 0
        // without gaps.
        QVERIFY(world.waitFor([&] {
            auto* s = home->store();
            for (int i = 0; i < BrainHomeStore::sectionCount; ++i)
                if (s->loading(BrainHomeStore::Section(i))) return false;
            return true;
        }, 20000));
        // The flags belong to the store; the cards built from its data are laid out a little
        // later, and the lookups below need them visible.
        QTest::qWait(100);
        BrainHomeStore* store = home->store();
        QVERIFY(store->readiness() && store->briefing() && store->dailyPlan() && store->weeklyPlan() && store->examPlan());
        QVERIFY(visible<QWidget>(home, QStringLiteral("readinessCard")));
        QVERIFY(visible<QWidget>(home, QStringLiteral("dailyPlanCard")));
        QVERIFY(visible<QWidget>(home, QStringLiteral("examCard")));
        // "3h" is what the strip reads before this test has written any hours; the planner step
        // further down stores 6 and expects "6h".
        auto* hours = visible<KitText>(home, QStringLiteral("planSettingHoursday"));
        QVERIFY(hours);
        QCOMPARE(hours->text(), QStringLiteral("3h"));
        QVERIFY(!store->dailyPlan()->tasks.isEmpty());
        world.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light"));

        // Tick the first task: shown at once and kept once the server has it.
        const DailyTask first = store->dailyPlan()->tasks.first();
        // The check box is named after the task's order value, not its row position. The task was
        // copied out of the plan above, so its order stays usable if the store replaces the list.
        click(visible<QWidget>(home, QStringLiteral("taskCheck%1").arg(first.order)));
        // Asked straight after the click, with no wait, so the tick has to be set before the
        // server answers. It is asked again once the save has ended, which catches a tick that is
        // taken back then.
        QVERIFY(store->isDone(first.order));
        QVERIFY(world.waitFor([&] { return !store->isSaving(first.order); }));
        QVERIFY(store->isDone(first.order));
        // Asks the server directly, so the tick is shown to be stored there and not just in the
        // store's copy. Index 0 is taken to be the store's first task, so both sides have to list
        // the tasks in the same order.
        const Json plan = coachCall("GET", QStringLiteral("/brain/daily-plan"));
        QCOMPARE(QString::fromStdString(plan["plan"]["tasks"][0]["status"].get<std::string>()), QStringLiteral("completed"));

        // Defer the last task through its status sheet (the row's menu).
        const DailyTask last = store->dailyPlan()->tasks.last();
        // Passed over when the task has no id, or when the plan holds a single task: then last and
        // first have the same order, and that task is already completed.
        if (!last.taskId.isEmpty() && last.order != first.order) {
            auto* row = visible<coach_parts::Tile>(home, QStringLiteral("taskRow%1").arg(last.order));
            QVERIFY(row);
            // Keyboard is the reason given for the menu, so no mouse button is involved. sendEvent
            // returns after the row has handled the event, which is why the event can live on the
            // stack.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, row->rect().center());
            QCoreApplication::sendEvent(row, &menu);
            // Looked up from the window and not from the home, so the sheet is found whether or
            // not it is a descendant of the page.
            QVERIFY(world.waitFor([&] { return visible<QWidget>(world.window(), QStringLiteral("status_deferred")) != nullptr; }));
            world.shot(dark ? QStringLiteral("status_sheet_dark") : QStringLiteral("status_sheet_light"));
            click(visible<QWidget>(world.window(), QStringLiteral("status_deferred")));
            // The task is looked up again by its order on each pass: the copy in last keeps its
            // old status, and the store may hold a new list by then.
            QVERIFY(world.waitFor([&] {
                for (const DailyTask& t : store->dailyPlan()->tasks)
                    if (t.order == last.order) return t.isDeferred();
                return false;
            }));
            // The store has changed by now; this waits for the row to follow. visible() returns
            // the first match, so the check counts on no earlier row showing a status tag with
            // another text.
            QVERIFY(world.waitFor([&] {
                auto* tag = visible<KitText>(home, QStringLiteral("taskStatusTag"));
                return tag && tag->text() == QStringLiteral("Moved to tomorrow");
            }));
        }

        // Ask: the answer card shows and the field is emptied.
        auto* field = visible<sheet_parts::NoteField>(home, QStringLiteral("askField"));
        QVERIFY(field);
        field->editor()->setFocus();
        // The keys go to the editor inside the field, which is the widget that takes text; Return
        // in it sends the question.
        QTest::keyClicks(field->editor(), QStringLiteral("What's my weakest topic?"));
        QTest::keyClick(field->editor(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return visible<KitText>(home, QStringLiteral("answerText")) != nullptr; }));
        QVERIFY(visible<KitText>(home, QStringLiteral("answerText"))->text().contains(QStringLiteral("correct")));
        QVERIFY(field->text().isEmpty());
        // A suggestion sends itself; the second answer shows the first in the history.
        click(visible<QWidget>(home, QStringLiteral("askSuggestion")));
        // The two entries are the typed question and the suggestion. The wait asks for the widget
        // as well as the store's count, since the list on screen is built after the store changes.
        QVERIFY(world.waitFor([&] { return store->history().size() == 2 && visible<QWidget>(home, QStringLiteral("askHistory")); }));
        world.shot(dark ? QStringLiteral("ask_dark") : QStringLiteral("ask_light"));

        // The plan-settings strip opens the smart planner; coming back reads the settings again.
        Preferences::instance().setInt(QStringLiteral("brain_planner.hours_per_day"), 6);
        click(visible<QWidget>(home, QStringLiteral("planSettingsStrip")));
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() == coach::smartPlannerRoute(); }));
        world.back();
        QVERIFY(world.waitFor([&] {
            // Found anew on each pass instead of through hours, since the strip may be rebuilt
            // when the settings are read again.
            auto* h = visible<KitText>(home, QStringLiteral("planSettingHoursday"));
            return h && h->text() == QStringLiteral("6h");
        }));

        // The notes decision carries a coach route: it opens the notes of its topic, and back on
        // the home everything reloads.
        sheet_parts::CtaButton* notes = nullptr;
        // The decision cards share one object name, so the notes one is told by the start of its
        // title; if several match, the last one wins. If none does, notes stays null and the check
        // after the loop ends the test before the click.
        for (QWidget* card : home->findChildren<QWidget*>(QStringLiteral("decisionCard"))) {
            auto* title = card->findChild<KitText*>(QStringLiteral("decisionTitle"));
            if (card->isVisible() && title && title->text().startsWith(QStringLiteral("You haven't read ")))
                notes = card->findChild<sheet_parts::CtaButton*>(QStringLiteral("decisionCta"));
        }
        QVERIFY(notes && notes->active());
        // Taken before leaving, so the return can be told from earlier loads: if it reads 3 here,
        // the wait after Back ends at 4. The comparison is for equality, so a jump straight to 5
        // would not satisfy it.
        const int refreshes = store->refreshesStarted();
        click(notes);
        QVERIFY(world.waitFor([&] { return !world.opened.isEmpty(); }));
        // Each entry pairs a route name with its arguments; the last is the one this click made.
        // The topic id is just required to be there, as which topic the coach picks depends on the
        // sandbox's data.
        QCOMPARE(world.opened.last().first, QStringLiteral("notestopiclist"));
        QVERIFY(!world.opened.last().second.value(QStringLiteral("topicId")).toString().isEmpty());
        world.back();
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() == coach::homeRoute(); }));
        QVERIFY(world.waitFor([&] { return store->refreshesStarted() == refreshes + 1; }));
        // The refresh button reloads every section.
        QVERIFY(world.waitFor([&] { return !store->loading(BrainHomeStore::readinessSection); }, 15000));
        // The wait just before this is needed: while the reload begun by Back still runs, the
        // loading flag would be up for that reason and would say nothing about the button.
        click(visible<QWidget>(home, QStringLiteral("brainRefresh")));
        // No wait here, so the click has to raise the flag before it returns.
        QVERIFY(store->loading(BrainHomeStore::readinessSection));
        QVERIFY(world.waitFor([&] { return !store->loading(BrainHomeStore::readinessSection); }, 15000));
    }

    // Work done on a page the coach led to (a paper sat and handed in there) shows on the coach
    // when Back brings it out again: its readiness, its week's goals and its countdown are the
    // ones the sandbox answers now, without the Refresh button, so a refresh moves none of them.
    // On a window wider than a page's column the coach's column stands in the middle, with room
    // at its right for the floating buttons, not against one side under them.
    void wideWindowCentresTheColumn() {
        SandboxScreenWorld world(QStringLiteral("coach"), false, {1600, 1000});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        QWidget* card = nullptr;
        // Assigns card on each pass and ends when it is both visible and laid out. A widget can be
        // visible before it has its final place, and the margins below are measured from that
        // place.
        QVERIFY(world.waitFor([&] { return (card = visible<QWidget>(home, QStringLiteral("askBox"))) && SandboxScreenWorld::laidOut(card); }, 20000));
        QTest::qWait(100);
        world.shot(QStringLiteral("home_1600"));
        // mapTo gives the card's position within the home however deeply it is nested.
        // QRect::right() is left + width - 1, hence the extra - 1 on the next line: a card at 400,
        // 800 wide, in a home 1600 wide has right() 1199 and leaves 1600 - 1199 - 1 = 400 on the
        // right.
        const QRect box(card->mapTo(home, QPoint(0, 0)), card->size());
        const int left = box.left(), right = home->width() - box.right() - 1;
        // Up to 24 pixels of difference pass, so margins of 400 and 424 count as centred and 400
        // and 425 do not.
        QVERIFY2(std::abs(left - right) <= 24, qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
        // At least 72 pixels have to be free. The check above cannot show this: a column as wide
        // as the window leaves two equal margins of 0 and would pass it.
        QVERIFY2(right >= 16 + 56, qPrintable(QStringLiteral("right %1").arg(right)));
    }

    // Reads three figures twice, from the home's store and from the server, as lists of strings:
    // the readiness score, the week's goals and the countdown's current readiness. Both sides have
    // to agree at the start, the work done elsewhere has to move the server's side, and after Back
    // the store has to reach the new list without the refresh button being clicked.
    void workDoneAwayShowsOnReturn() {
        SandboxScreenWorld world(QStringLiteral("coach_return"), false, {1000, 1400});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), new DuzeriContextBoard(world.scope()));
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        const auto settled = [&] {
            for (int i = 0; i < BrainHomeStore::sectionCount; ++i)
                if (home->store()->loading(BrainHomeStore::Section(i))) return false;
            return true;
        };
        QVERIFY(world.waitFor(settled, 20000));
        // What each figure reads on the coach, and what the sandbox answers for it now.
        const auto goals = [](const Json& plan) {
            QStringList out;
            // Takes just the descriptions, in the plan's own order, so a goal that is reworded,
            // added or moved changes the text. A plan object without weekly_goals gives an empty
            // string.
            for (const Json& g : plan.value("weekly_goals", Json::array())) out << QString::fromStdString(g.value("description", std::string()));
            return out.join(QStringLiteral(" | "));
        };
        // -1 stands for "none" here as it does in serverReadiness(), so a coach without a score
        // equals a server without one.
        const auto onCoach = [&] {
            BrainHomeStore* s = home->store();
            return QStringList{QString::number(s->readiness() ? s->readiness()->score : -1), goals(s->weeklyPlan() ? s->weeklyPlan()->raw() : Json()),
                               QString::number(s->examPlan() ? s->examPlan()->prediction().value("current_readiness", -1) : -1)};
        };
        // Three requests on each call, so the results are kept in before and after, and the wait
        // further down polls the store against the kept list and not the server.
        const auto onServer = [&] {
            return QStringList{QString::number(serverReadiness()),
                               goals(coachCall("GET", QStringLiteral("/brain/weekly-plan"))["plan"]),
                               QString::number(coachCall("GET", QStringLiteral("/brain/exam-plan"))["plan"]["prediction"].value("current_readiness", -1))};
        };
        QCOMPARE(onCoach(), onServer());
        const QStringList before = onServer();

        // Another page over the coach, where a paper is sat wholly right and handed in.
        world.open(coach::weeklyDigestRoute());
        // The paper must be handed in while the home is covered; done earlier, the test would not
        // be about coming back.
        QVERIFY(world.waitFor([&] { return !home->isVisible(); }));
        QVERIFY(sitWhollyRight(QStringLiteral("exam-neuro-t1")));
        // The paper went in through plain HTTP calls and not through one of the app's pages, so
        // the test reports it to StudentActivity itself.
        StudentActivity::instance().recordAttemptSubmitted();
        const QStringList after = onServer();
        // Keeps the rest meaningful: had the paper moved none of the three figures, the comparison
        // after Back would pass on the old values.
        QVERIFY2(after != before, qPrintable(after.join(QStringLiteral(" / "))));

        world.back();
        QVERIFY(world.waitFor([&] { return home->isVisible(); }));
        // settled() alone could be true before the reload has begun, so the wait also asks for the
        // new figures.
        QVERIFY(world.waitFor([&] { return settled() && onCoach() == after; }, 20000));
        QCOMPARE(onCoach(), after);
        // Ties the visible card to the same number: the first entry of after is the server's
        // score, so a score of 62 has to read "Readiness 62 of 100".
        QCOMPARE(home->findChild<QWidget*>(QStringLiteral("readinessCard"))->accessibleName(), QStringLiteral("Readiness %1 of 100").arg(after.first()));
    }

    // The countdown card names one predicted figure: its "Predicted" stat and its band's
    // "Predicted N% ±M%" are the same whole number once papers are handed in; before any answer
    // there is no readiness to predict from, and the stat says so ("—%") with no band.
    void theCountdownNamesOnePrediction_data() {
        QTest::addColumn<QStringList>("papers");
        QTest::newRow("as seeded") << QStringList{};
        QTest::newRow("one paper handed in") << QStringList{QStringLiteral("exam-neuro-t1")};
        // The same exam id twice means a second sitting of one paper, handed in as an attempt of
        // its own.
        QTest::newRow("two papers handed in") << QStringList{QStringLiteral("exam-neuro-t1"), QStringLiteral("exam-neuro-t1")};
    }
    void theCountdownNamesOnePrediction() {
        QFETCH(QStringList, papers);
        SandboxScreenWorld world(QStringLiteral("coach_countdown"), false, {1000, 1400});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        // Sat before the home is opened, so its first load already counts them.
        for (const QString& paper : papers) QVERIFY(sitWhollyRight(paper));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        KitText* stat = nullptr;
        QVERIFY(world.waitFor([&] { return (stat = visible<KitText>(home, QStringLiteral("examStatPredicted"))) != nullptr; }, 20000));
        // With no papers the figure is a dash before the percent sign. The row ends here because
        // the whole-number pattern below would not match it.
        if (papers.isEmpty()) {
            QCOMPARE(stat->text(), QStringLiteral("\u2014%"));
            QVERIFY(!visible<KitText>(home, QStringLiteral("bandPillText")));
            return;
        }
        // Anchored at both ends, so "72%" matches while "72.5%" does not. Being static, the
        // expression is built once for the two rows that reach it.
        static const QRegularExpression whole(QStringLiteral("^\\d+%$"));
        QVERIFY2(whole.match(stat->text()).hasMatch(), qPrintable(stat->text()));
        // A band is not required, but where one is shown it has to repeat the stat's text: with
        // "72%" in the stat, the pill has to start with "Predicted 72% ±".
        if (auto* pill = visible<KitText>(home, QStringLiteral("bandPillText")))
            QVERIFY2(pill->text().startsWith(QStringLiteral("Predicted ") + stat->text() + QStringLiteral(" \u00b1")),
                     qPrintable(stat->text() + QStringLiteral(" / ") + pill->text()));
    }

    // A drill the coach offers ("What to do now" and a "Drill" row of today's plan) opens the
    // topic's practice on a new attempt: the topic link names no paper, so the page finds one
    // among the topic's tests instead of waiting on its preparing view for good.
    void aDrillOpensItsPractice_data() {
        // The way in: the first two rows click something on the home, the third hands a topic link
        // straight to the router.
        QTest::addColumn<QString>("entry");
        QTest::newRow("what to do now: Start") << QStringLiteral("decision");
        QTest::newRow("today's plan: Drill") << QStringLiteral("plan");
        QTest::newRow("a topic without tests") << QStringLiteral("topic-without-tests");
    }
    void aDrillOpensItsPractice() {
        QFETCH(QString, entry);
        SandboxScreenWorld world(QStringLiteral("coach_drill"), false, {1000, 1400});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        // The hub's page is opened for real in this test, so a category store is provided beside
        // the coach's own service.
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, world.scope()));
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        DeepLinkRouter::Dependencies deps;
        // The router reaches the pages through this function. Here it opens the route in this
        // world, so a link followed on the coach really changes the page; missing arguments become
        // an invalid QVariant, and true reports the push as done. The world is captured by
        // reference, so the router must not push after it is gone.
        deps.push = [&world](const QString& route, const std::optional<QVariantMap>& arguments) {
            world.open(route, arguments ? QVariant(*arguments) : QVariant());
            return true;
        };
        deps.privateRoutesOpen = [] { return true; };
        auto* router = new DeepLinkRouter(deps);
        world.scope()->provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), router);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        test_hub_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Filled by the builder of the route added below at the moment the practice page is
        // opened, so an empty map means it has not been opened. Both ends of this test rely on
        // that.
        QVariantMap practice;
        Routes::addRows({RouteRow{ShowTestHub::practiceRoute(), ArgumentShape::any, RouteTransition::slide, false,
                                  [&practice](const RouteArgs& args) -> QWidget* {
                                      practice = args.map();
                                      auto* w = new QWidget;
                                      w->setObjectName(QStringLiteral("practiceOpened"));
                                      return w;
                                  },
                                  {}}});

        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        QVERIFY(world.waitFor([&] {
            for (int i = 0; i < BrainHomeStore::sectionCount; ++i)
                if (home->store()->loading(BrainHomeStore::Section(i))) return false;
            return true;
        }, 20000));
        if (entry == QLatin1String("topic-without-tests")) {
            // No paper to practise on: the page says so rather than preparing for good.
            QVERIFY(router->handle(QUrl(QStringLiteral("morventazqd://mcq/topic/topic-without-tests"))));
            ShowTestScreen* hub = nullptr;
            // The null name matches any object name, so the page is found by its type alone.
            QVERIFY(world.waitFor([&] { return (hub = visible<ShowTestScreen>(world.window(), QString())) != nullptr; }));
            QVERIFY2(world.waitFor([&] { return hub->bodyState() == QLatin1String("empty"); }), qPrintable(hub->bodyState()));
            // Still empty, so the link did not lead on to a practice page.
            QVERIFY(practice.isEmpty());
            return;
        }
        QWidget* start = nullptr;
        // Sets start as a side effect and is run again until something matches; if several widgets
        // match, the last one is kept. Buttons and rows are told apart by their accessible names,
        // as their object names do not say what they start.
        const auto findStart = [&] {
            if (entry == QLatin1String("decision")) {
                for (auto* b : home->findChildren<QWidget*>(QStringLiteral("decisionCta")))
                    if (b->isVisible() && b->accessibleName().startsWith(QLatin1String("Start: "))) start = b;
            } else {
                // Goes through the home's widgets of whatever name, because a task row's name ends
                // in its order number and just the prefix is known here.
                for (auto* r : home->findChildren<QWidget*>())
                    if (r->isVisible() && r->objectName().startsWith(QLatin1String("taskRow")) && r->accessibleName().startsWith(QLatin1String("Drill ")))
                        start = r;
            }
            return start != nullptr;
        };
        // The sections' rows are laid out and shown after their loads end: on a busy machine, a
        // turn of the loop later.
        QVERIFY2(world.waitFor(findStart), qPrintable(entry));
        click(start);
        QVERIFY(world.waitFor([&] { return !home->isVisible(); }));
        const auto routes = [&] { return world.navigator().routeNames().join(QStringLiteral(" > ")); };
        QVERIFY2(world.waitFor([&] { return !practice.isEmpty(); }, 15000), qPrintable(routes()));
        // The hub has to sit between the coach and the practice, so the path is checked and not
        // just the top page. endsWith leaves open what lies beneath the home in the stack.
        QVERIFY2(routes().endsWith(QStringLiteral("brainhome > ShowTestScreen > practicetestExams")), qPrintable(routes()));
        // The id is the server's choice, so the test asks that there is one and not which.
        QVERIFY(!practice.value(QStringLiteral("userexamId")).toString().isEmpty());
        QCOMPARE(practice.value(QStringLiteral("isPracticeExam")).toBool(), true);
    }

    // Projections load for the slider's target; quick launch finds a topic in today's plan and
    // hands its practice link to the router, in place of itself.
    // Two practices left part-way are two nudges that differ on screen: each body names its paper
    // and how far it got, and the headline cut to one line is whole on hover.
    void twoUnfinishedPracticesAreTwoNudges() {
        SandboxScreenWorld world(QStringLiteral("coach"), false, {1000, 1100});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // One practice to leave part-way: the exam, and how many of its questions are answered
        // before it is left.
        struct Left {
            const char* exam;
            int answered;
        };
        for (const Left& l : {Left{"exam-card-t1", 2}, Left{"exam-neph-t1", 1}}) {
            const Json created = coachCall("POST", QStringLiteral("/v2/UserExam/create"),
                                           Json{{"exam_id", l.exam}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", true}});
            const Json paper = coachCall("GET", QStringLiteral("/Exam/getAllQuestion/") + QLatin1String(l.exam));
            // The paper needs more questions than are answered. Otherwise the practice would be
            // complete, with nothing left to finish, and paper[i] in the loop below could run past
            // the end.
            QVERIFY(paper.is_array() && int(paper.size()) > l.answered);
            Json answers = Json::array();
            for (int i = 0; i < l.answered; ++i)
                answers.push_back({{"userExam_id", created.value("_id", std::string())}, {"question_id", paper[i]["_id"]},
                                   {"selected_option", paper[i]["correct_option"]}, {"attempted", true}, {"skipped", false}, {"guess", ""},
                                   {"time", "00:00:30"}});
            coachCall("POST", QStringLiteral("/createUserAnswerByType?type=McqExam"), answers);
        }
        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        // Other nudges use the same card name, so the practices are picked by the start of their
        // accessible name. The list is built anew on each call, as the cards appear once the home
        // has loaded.
        const auto cards = [&] {
            QList<QWidget*> out;
            for (QWidget* c : home->findChildren<QWidget*>(QStringLiteral("nudgeCard")))
                if (c->isVisible() && c->accessibleName().startsWith(QLatin1String("Finish your practice of "))) out << c;
            return out;
        };
        QVERIFY(world.waitFor([&] { return cards().size() == 2; }, 20000));
        QStringList shown;
        for (QWidget* c : cards()) {
            QStringList texts;
            // Collects what can be seen on a card, its visible texts joined into one string, so
            // two cards count as different when any of those texts differs.
            for (KitText* t : c->findChildren<KitText*>())
                if (t->isVisible()) texts << t->text();
            shown << texts.join(u'|');
            // The tooltip is the full headline, a line break and then the body: the first check
            // pins the start, the second the " answered" at the end.
            QVERIFY2(c->toolTip().startsWith(c->accessibleName() + QLatin1Char('\n')), qPrintable(c->toolTip()));
            QVERIFY2(c->toolTip().endsWith(QLatin1String(" answered")), qPrintable(c->toolTip()));
        }
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0] != shown[1], qPrintable(shown.join(u'\n')));
        // The 2 is the number of answers posted above for exam-card-t1, and 10 is the number of
        // questions the sandbox's paper has.
        QVERIFY(shown.join(u'\n').contains(QStringLiteral("Cardiology Test 1: Coronary disease and heart failure · 2 of %1 answered").arg(10)));
    }

    // A Grand Mock left running on this device: the coach's "Finish Grand Mock 1" goes straight
    // into that attempt, at its question, as its paused card does (not onto the mocks' series).
    void theCoachsFinishResumesTheMock() {
        SandboxScreenWorld world(QStringLiteral("coach_finish"), false, {1000, 1100});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        DeepLinkRouter::Dependencies deps;
        deps.push = [&world](const QString& route, const std::optional<QVariantMap>& arguments) {
            world.open(route, arguments ? QVariant(*arguments) : QVariant());
            return true;
        };
        deps.privateRoutesOpen = [] { return true; };
        world.scope()->provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), new DeepLinkRouter(deps));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        QList<RouteRow> rows;
        // These two pages are left out of the routes, so a click that leads to one is read from
        // world.opened and the real page is not built.
        for (const RouteRow& row : registry.routes())
            if (row.name != QLatin1String("testMasterExams") && row.name != QLatin1String("examScreen")) rows << row;
        world.useRoutes(rows);
        AttemptEngineServices* attempts = world.scope()->get<AttemptEngineServices>();
        QVERIFY(attempts);
        attempts->sessions().bootstrap();
        // Filled in just when nothing is stored, so an id already written at sign-in stays.
        if (!Preferences::instance().getString(QStringLiteral("user_id")))
            Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("student-coach"));

        const Json created = coachCall("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                       Json{{"exam_id", "mock-grand-1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                            {"end_time", "2026-01-01T10:00:00.000Z"}, {"isPractice", false}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        QVERIFY(!ue.isEmpty());
        // The session as this device holds it. Both of its ids are the id the server gave the
        // attempt, so the attempt on the server and the session here are one and the same mock.
        McqSessionState s;
        s.sessionId = ue;
        s.userExamId = ue;
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Grand Mock 1");
        s.mockExamId = QStringLiteral("mock-grand-1");
        s.totalQuestions = 10;
        s.totalTimeLimitSeconds = 3600;
        // Started 120,000 ms, that is 2 minutes, ago. With a limit of 3600 seconds, 3480 are left
        // by that reckoning, so the mock is still running when the coach opens.
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
        // Not 0, so a resume that began again at the first question would be noticed by the last
        // check of this test.
        s.currentQuestionIndex = 2;
        attempts->sessions().startSession(s);
        // Started first and then let go, so the test no longer holds the session when the home
        // opens, and the coach still has to find it.
        attempts->sessions().releaseSession(s.sessionId);

        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        // The return type is spelled out because the two returns differ, a QWidget* and nullptr,
        // and could not be deduced as one. The card is searched for again at the click, as it may
        // have been rebuilt since the wait.
        const auto finish = [&]() -> QWidget* {
            for (QWidget* c : home->findChildren<QWidget*>(QStringLiteral("nudgeCard")))
                if (c->isVisible() && c->accessibleName().startsWith(QLatin1String("Finish Grand Mock 1"))) return c;
            return nullptr;
        };
        QVERIFY(world.waitFor([&] { return finish() != nullptr; }, 20000));
        click(finish());
        QVERIFY2(world.waitFor([&] { return !world.opened.isEmpty(); }, 15000), qPrintable(world.navigator().routeNames().join(u'>')));
        // The timed exam the mock was first sat in, with the session handed over at its question.
        QCOMPARE(world.opened.last().first, QStringLiteral("examScreen"));
        // What the exam page would pick up: the same session id as the attempt created above, at
        // index 2 as it was left.
        const std::optional<McqSessionState>& pending = attempts->resume().pendingResume();
        QVERIFY2(pending && pending->sessionId == ue, "the session is handed over");
        QCOMPARE(pending->currentQuestionIndex, 2);
    }

    // A mock left part-way is the coach's nudge to finish it; once it is handed in on another
    // page, the coach shown again reads the new record and the nudge is gone.
    void aMockHandedInLeavesTheCoach() {
        SandboxScreenWorld world(QStringLiteral("coach"), false, {1000, 1100});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // An empty page whose one use is to cover the coach, so that going back shows it again.
        Routes::addRows({RouteRow{QStringLiteral("elsewhere"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* { return new QWidget; }, {}}});
        const Json created = coachCall("POST", QStringLiteral("/UserExam/createFullTestUserExam"),
                                       Json{{"exam_id", "mock-grand-1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                            {"end_time", "2026-01-01T10:00:00.000Z"}, {"isPractice", false}});
        const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
        QVERIFY(!ue.isEmpty());
        const Json paper = coachCall("GET", QStringLiteral("/Exam/getAllQuestion/mock-grand-1"));
        // One answer is enough to make the mock a started one. The question id comes from the
        // paper's first entry; if the paper is no array or is empty, a null id is sent and
        // paper[0] is not touched.
        coachCall("POST", QStringLiteral("/UserAnswer/v2/createFullTestAnswer"),
                  Json{{"userExam_id", ue.toStdString()}, {"question_id", paper.is_array() && !paper.empty() ? paper[0].value("_id", Json()) : Json()},
                       {"selected_option", "A"}, {"timePerQuestion", "00:00:30"}});

        world.open(coach::homeRoute());
        auto* home = visible<BrainHomeScreen>(world.window(), QStringLiteral("brainHomeScreen"));
        QVERIFY(home);
        // Looks for the nudge's own body, which starts with the mock's name and ends with "
        // answered", so other text that names the mock does not count.
        const auto nudged = [&] {
            for (auto* t : home->findChildren<KitText*>())
                if (t->isVisible() && t->text().endsWith(QLatin1String(" answered")) && t->text().startsWith(QLatin1String("Grand Mock 1"))) return true;
            return false;
        };
        QVERIFY(world.waitFor(nudged, 20000));
        world.open(QStringLiteral("elsewhere"));
        QVERIFY(world.waitFor([&] { return !home->isVisible(); }));
        // Although it is a GET, this request is what hands the mock in; nothing else in this test
        // does.
        coachCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + ue);
        world.navigator().maybePop();
        QVERIFY(world.waitFor([&] { return home->isVisible(); }));
        // Both halves are needed: the nudge could be off the screen for a moment while its section
        // loads, and a finished load that still shows it has to keep the wait going.
        QVERIFY(world.waitFor([&] { return !nudged() && !home->store()->loading(BrainHomeStore::nudgesSection); }, 20000));
    }

    void projectionsAndQuickLaunch_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // One world is led through four pages in turn. The first three are left with Back; quick
    // launch comes last and has to take itself off the stack.
    void projectionsAndQuickLaunch() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        SandboxScreenWorld world(QStringLiteral("coach"), dark, {1000, 900});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        QStringList routed;
        DeepLinkRouter::Dependencies deps;
        // Records the route name and opens nothing, so the hub's page need not be registered here.
        // Returning true tells the router that the push was done.
        deps.push = [&routed](const QString& route, const std::optional<QVariantMap>&) { routed << route; return true; };
        deps.privateRoutesOpen = [] { return true; };
        auto* router = new DeepLinkRouter(deps);
        QStringList links;
        world.scope()->provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), router);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());

        world.open(coach::projectionsRoute());
        auto* screen = visible<BrainProjectionsScreen>(world.window(), QStringLiteral("brainProjectionsScreen"));
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return !screen->loading(); }));
        QVERIFY(screen->snapshot());
        QCOMPARE(screen->snapshot()->target, 0.9);
        QVERIFY(visible<QWidget>(screen, QStringLiteral("projectionsSummary")));
        QVERIFY(!screen->findChildren<QWidget*>(QStringLiteral("projectionRow")).isEmpty());
        auto* slider = visible<QSlider>(screen, QStringLiteral("targetSlider"));
        QVERIFY(slider);
        slider->setFocus(Qt::TabFocusReason);
        // Each press of Left lowers the target by 0.05: from 0.90 to 0.85, then to 0.80. The
        // slider is given the focus first, as it is moved here by keys.
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Left);
        // Waits for the target as well as the flag, since an answer for an earlier position must
        // not be taken for this one. The difference is compared with a small margin because 0.8
        // reached by arithmetic need not be the same double.
        QVERIFY(world.waitFor([&] { return !screen->loading() && screen->snapshot() && qAbs(screen->snapshot()->target - 0.8) < 1e-9; }));
        QCOMPARE(visible<KitText>(screen, QStringLiteral("targetValue"))->text(), QStringLiteral("80%"));
        world.shot(QStringLiteral("projections") + theme);
        world.back();

        // The digest: a week first, then the 28-day window chosen from the menu.
        world.open(coach::weeklyDigestRoute());
        auto* digest = visible<WeeklyDigestScreen>(world.window(), QStringLiteral("weeklyDigestScreen"));
        QVERIFY(digest);
        QVERIFY(world.waitFor([&] { return !digest->loading(); }));
        QVERIFY(!digest->error() && digest->digest());
        QCOMPARE(digest->digest()->days(), 7);
        QVERIFY(visible<QWidget>(digest, QStringLiteral("digestHeader")));
        QCOMPARE(visible<KitText>(digest, QStringLiteral("digestTotalValue1"))->text(), QStringLiteral("0/7"));
        // The argument counts weeks: 4 × 7 gives the 28 days awaited next. That wait asks for
        // days() too, so the week's digest still held during the load does not pass.
        digest->chooseWindow(4);
        QVERIFY(world.waitFor([&] { return !digest->loading() && digest->digest() && digest->digest()->days() == 28; }));
        world.shot(QStringLiteral("digest") + theme);
        world.back();

        // Techniques: a mood chosen and a reflection saved reach the server and come back.
        world.scope()->provideInstance<LearningTechniquesService>(QStringLiteral("LearningTechniquesService"), new LearningTechniquesService());
        world.open(coach::techniquesRoute());
        auto* techniques = visible<LearningTechniquesScreen>(world.window(), QStringLiteral("learningTechniquesScreen"));
        QVERIFY(techniques);
        QVERIFY(world.waitFor([&] { return !techniques->loading() && techniques->record(); }));
        // The record is in by now, but its buttons are shown a little later, so the click waits
        // for the button itself.
        QVERIFY(world.waitFor([&] { return visible<QWidget>(techniques, QStringLiteral("mood_focused")) != nullptr; }));
        click(visible<QWidget>(techniques, QStringLiteral("mood_focused")));
        QVERIFY(world.waitFor([&] { return !techniques->loading() && techniques->record() && techniques->record()->mood == QStringLiteral("focused"); }));
        auto* reflection = visible<sheet_parts::NoteField>(techniques, QStringLiteral("reflectionField"));
        QVERIFY(reflection);
        reflection->setText(QStringLiteral("Mornings work best"));
        click(visible<QWidget>(techniques, QStringLiteral("saveReflection")));
        QVERIFY(world.waitFor([&] { return techniques->record() && techniques->record()->reflection == QStringLiteral("Mornings work best"); }));
        world.shot(QStringLiteral("techniques") + theme);
        world.back();

        world.open(coach::quickLaunchRoute(), QVariantMap{{"preset", "timed_mixed"}});
        QVERIFY(world.waitFor([&] { return !routed.isEmpty(); }));
        QCOMPARE(routed.last(), QStringLiteral("ShowTestScreen"));
        // The push above opens nothing, so the top route can change just by quick launch leaving
        // the stack.
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() != coach::quickLaunchRoute(); }));
    }

    // The planner: the form restored from the preferences, a generated plan shown, a task ticked
    // through the server and the inputs saved for the home's strip.
    void smartPlanner() {
        SandboxScreenWorld world(QStringLiteral("coach"), true, {1000, 1300});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        auto* contexts = new DuzeriContextBoard(world.scope());
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), contexts);
        // Stored before the page opens, since the form is restored from these values. Of the three
        // entries 1 alone may come through: "x" is no number and 9 lies outside the days the form
        // accepts, so the inputs below have to read {1}.
        Preferences::instance().setStringList(QStringLiteral("brain_planner.off_days"), {"1", "x", "9"});
        Preferences::instance().setInt(QStringLiteral("brain_planner.mcqs_per_day"), 100);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::smartPlannerRoute());
        auto* screen = visible<SmartPlannerScreen>(world.window(), QStringLiteral("smartPlannerScreen"));
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return contexts->current().has_value(); }));
        QCOMPARE(QString::fromStdString(contexts->current()->toJson().dump()), QStringLiteral(R"({"screen":"smart_planner","summary":"Smart Planner"})"));
        QVERIFY(world.waitFor([&] { return !screen->loading() && visible<QWidget>(screen, QStringLiteral("plannerGenerate")); }));
        QCOMPARE(screen->inputs().offDays, QList<int>{1});
        QCOMPARE(visible<KitText>(screen, QStringLiteral("plannerMcqsText"))->text(), QStringLiteral("100 Qs"));
        // The count runs from the world's current day to the exam date, so this text holds as long
        // as neither of them moves.
        QVERIFY(visible<KitText>(screen, QStringLiteral("plannerExamDateText"))->text().endsWith(QStringLiteral(" (119 days)")));
        QVERIFY(world.waitFor([&] { return !screen->inputs().textbooks.isEmpty(); }));  // the first textbook, once listed
        click(visible<QWidget>(screen, QStringLiteral("plannerHours5")));
        // Read with no wait, so the click has to change the inputs before it returns.
        QCOMPARE(screen->inputs().hoursPerDay, 5);
        world.shot(QStringLiteral("planner_form_dark"));
        click(visible<QWidget>(screen, QStringLiteral("plannerGenerate")));
        QVERIFY(world.waitFor([&] { return screen->plan() && !screen->loading(); }, 15000));
        // The same key that the home's strip reads, so generating a plan is what carries the 5
        // over to it. getInt gives an optional, and QCOMPARE wants both sides of one type, hence
        // the spelled-out std::optional<qint64>.
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("brain_planner.hours_per_day")), std::optional<qint64>(5));
        QVERIFY(visible<KitText>(screen, QStringLiteral("plannerHeaderTitle"))->text().startsWith(QStringLiteral("Day 1 of ")));
        auto* first = visible<coach_parts::Tile>(screen, QStringLiteral("plannerTask0"));
        QVERIFY(first && !first->property("completed").toBool());
        click(first);
        // The tile is looked up again on each pass and first is no longer used, since the plan may
        // be drawn anew once the server has the tick.
        QVERIFY(world.waitFor([&] {
            auto* t = visible<coach_parts::Tile>(screen, QStringLiteral("plannerTask0"));
            return t && t->property("completed").toBool();
        }));
        world.shot(QStringLiteral("planner_plan_dark"));
    }
};

// The class carries Q_OBJECT in a .cpp file, so its generated moc code has to be included here,
// after the full class definition; without it the class does not link.
REGISTER_TEST(BrainHomeScreenTest);
#include "brain_home_screen_test.moc"
