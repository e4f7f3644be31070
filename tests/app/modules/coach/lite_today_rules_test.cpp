/*
 * Drives the Lite today screen against scripted server replies and checks both what it shows and
 * what it sends. Each test registers its replies on a CoachWorld first, then builds a TodayHost,
 * which creates and shows the screen, and waits for settled() before looking at widgets. Widgets
 * are looked up by object name, so those names are part of the contract between the screen and
 * these tests. User actions are simulated clicks and context menu events; their effect is read
 * from the recorded requests, the visible toasts and the count of loads started.
 */
#include <QContextMenuEvent>
#include <QTest>
#include <QVBoxLayout>

#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/brain_lite_setup_wizard.h"
#include "app/modules/coach/view/lite/brain_lite_today_screen.h"
#include "app/modules/coach/view/lite/quick_log_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace lite_today_fixture {

// Initialised before main() runs, so CoachWorld::path() has to work without an application object.
const QString kTodayPath = CoachWorld::path(QStringLiteral("/brain/lite/today"));

// The topic follows from the id: "a" gives topic_id "topic-a" and topic_name "Topic a". The keys
// of extra are written last, so they replace a default of the same name as well as adding new
// ones; an extra estimated_minutes of 40 takes the place of 25. A default can't be removed this
// way, the caller has to erase it from the result.
Json liteTaskJson(const char* id, const char* type, const Json& extra = Json::object()) {
    Json t{{"task_id", id}, {"type", type}, {"topic_id", std::string("topic-") + id}, {"topic_name", std::string("Topic ") + id},
           {"reason", "Weak on recall"}, {"estimated_minutes", 25}};
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

// The 75 minutes are a fixed value and not a sum over the tasks, so the tests expect "75 min" for
// an empty plan and for one task of 25 minutes alike. As in liteTaskJson, extra replaces whole
// top-level keys; it does not merge into nested objects such as "exam".
Json litePlan(const Json& tasks, const Json& extra = Json::object()) {
    Json r{{"success", true}, {"needs_setup", false}, {"days_remaining", 45}, {"phase", "strengthen"}, {"total_estimated_minutes", 75},
           {"exam", {{"name", "NEET SS"}}}, {"tasks", tasks}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The today screen in a window whose sheets and toasts go to the shell's overlays.
struct TodayHost {
    // Declared ahead of shell, which is built with its address. Members are destroyed in reverse
    // order, so the window also outlives the shell scope.
    QWidget window;
    testing_support::ShellKitScope shell{&window};
    BrainService service;
    // Owned by the window through the Qt parent link, so nothing here deletes it.
    BrainLiteTodayScreen* screen = nullptr;

    // The replies must be registered before this runs: the tests never ask for the first load,
    // they just wait for it to end.
    TodayHost() {
        window.resize(900, 1100);
        auto* col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        screen = new BrainLiteTodayScreen(&service, &window);
        col->addWidget(screen);
        window.show();
    }
    // Runs the event loop until the load ends, for at most 5 seconds, and returns false on a
    // timeout, hence the QVERIFY around the calls. True means that the load is over, not that it
    // succeeded: loadStates() gets true for a reply that cannot be read.
    bool settled() {
        return QTest::qWaitFor([&] { return !screen->loading(); }, 5000);
    }
    // Searches the whole window and not just the screen, because menus, sheets and the wizard live
    // in overlays beside it. The result is the first visible match of both name and type, or null,
    // and the tests use null as proof that something is not shown.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // Widgets released with deleteLater() stay in the tree until their deletion event is
        // handled. Handling those events now, for all receivers, keeps a closed sheet or a
        // replaced card from being found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T* w : window.findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // There is no visibility filter here, unlike in find(), so flushing the deferred deletions is
    // what keeps the cards of an earlier load out of the count. The list is in child order, which
    // taskCards() compares with the order of the plan.
    QList<coach_parts::Tile*> cards() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->findChildren<coach_parts::Tile*>(QStringLiteral("liteTask"));
    }
    // The marker separates a label that is missing from one that is there but empty, and makes a
    // failed comparison easy to read.
    QString textOf(const QString& name) const {
        auto* t = find<KitText>(name);
        return t ? t->text() : QStringLiteral("<none>");
    }
    // A snapshot of the toasts visible at the moment of the call, so a test has to wait for the
    // action to finish before it reads them.
    QStringList toasts() const {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(&window)) out << t->message();
        return out;
    }
};

// The body of the last request to an API path (a reload may have gone out after it).
Json bodySentTo(CoachWorld& world, const QString& apiPath) {
    const QString path = CoachWorld::path(apiPath);
    for (int i = world.net().requests.size() - 1; i >= 0; --i)
        if (world.net().requests[i].url.path() == path) return json_kit::parse(world.net().requests[i].body);
    // A null value when nothing was sent to the path. The callers index the result without
    // checking, so they first wait until world.sent() has counted the request.
    return Json();
}

// QVERIFY in a helper returns from the helper alone: a null widget marks the test as failed, but
// the calling test goes on to its next line.
void todayClick(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Accepts a null card, so host.cards().value(0), which is null for an empty list, can be passed
// straight in. The null then travels on to todayClick(), which reports it.
template <typename T>
T* inLiteCard(QWidget* card, const QString& name) {
    return card ? card->findChild<T*>(name) : nullptr;
}

}  // namespace lite_today_fixture

using namespace lite_today_fixture;

// The Lite today screen on the fake server: the header, streak, readiness and task cards as
// tables; the task menu, "Mark Done", the load states and the setup state with its wizard.
class LiteTodayRulesTest : public QObject {
    Q_OBJECT
private slots:
    // An empty badge stands for a badge that must not be there. The "zero" row sets at_risk as
    // well, to show that a count of 0 hides the badge even when the streak is flagged.
    void streakBadge_data() {
        QTest::addColumn<QByteArray>("streak");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("tone");
        QTest::newRow("running") << QByteArray(R"({"current":3,"at_risk":false})") << QStringLiteral("\U0001F525 3 day streak") << "danger";
        QTest::newRow("at risk") << QByteArray(R"({"current":2,"at_risk":true})") << QStringLiteral("\u26A1 2 at risk") << "warning";
        QTest::newRow("zero") << QByteArray(R"({"current":0,"at_risk":true})") << QString() << "";
        QTest::newRow("absent") << QByteArray() << QString() << "";
    }
    void streakBadge() {
        QFETCH(QByteArray, streak);
        QFETCH(QString, badge);
        QFETCH(QString, tone);
        CoachWorld world;
        Json extra = Json::object();
        // The "absent" row has no bytes to parse; skipping it leaves the key out of the reply,
        // which is the case that row is about.
        if (!streak.isEmpty()) extra["streak"] = Json::parse(streak.toStdString());
        world.net().on("GET", kTodayPath, CoachWorld::ok(litePlan(Json::array(), extra)));
        TodayHost host;
        QVERIFY(host.settled());
        QCOMPARE(host.textOf(QStringLiteral("liteDays")), QStringLiteral("45 days"));
        QCOMPARE(host.textOf(QStringLiteral("litePhase")), QStringLiteral("STRENGTHEN"));
        auto* shown = host.find<KitText>(QStringLiteral("liteStreak"));
        // A missing label is read as an empty string, so one comparison covers both the rows with
        // a badge and the two without.
        QCOMPARE(shown ? shown->text() : QString(), badge);
        // The label is null in the rows without a badge, so the colour can be compared only when
        // it was found.
        if (shown) QCOMPARE(shown->textStyle().color, tone == QLatin1String("danger") ? AppTokens::danger(shown) : AppTokens::warning(shown));
        // No readiness in the reply: no card; an empty plan still counts its tasks and minutes.
        QVERIFY(!host.find(QStringLiteral("liteReadiness")));
        // The two numbers come from different places: 0 is the length of the task list, 75 is the
        // total stated in the reply.
        QCOMPARE(host.textOf(QStringLiteral("litePlanCount")), QStringLiteral("0 tasks \u00b7 75 min"));
        QVERIFY(host.cards().isEmpty());
    }

    // The six topic counts are the distinct values 1 to 6, so two swapped counts would change the
    // text list. The coverage line combines 41 and 180, while the overall 62 is sent but not
    // expected among the card's KitText labels.
    void readinessCard() {
        CoachWorld world;
        world.net().on("GET", kTodayPath,
                       CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "reading")}),
                                           {{"readiness", {{"overall_percentage", 62}, {"coverage_percentage", 41}, {"universe_size", 180}, {"topics_critical", 1},
                                                           {"topics_weak", 2}, {"topics_developing", 3}, {"topics_strong", 4}, {"topics_mastered", 5},
                                                           {"topics_untouched", 6}}}})));
        TodayHost host;
        QVERIFY(host.settled());
        auto* card = host.find(QStringLiteral("liteReadiness"));
        QVERIFY(card);
        QStringList texts;
        // Collects the labels in child order, so the comparison fixes their sequence as well as
        // their wording, and an extra label fails it too.
        for (KitText* t : card->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts, (QStringList{"Readiness", "41% of 180 topics touched", "1", "Critical", "2", "Weak", "3", "Dev", "4", "Strong", "5", "Mastered", "6", "New"}));
        // The noun is not adapted to the number: a single task reads "1 tasks".
        QCOMPARE(host.textOf(QStringLiteral("litePlanCount")), QStringLiteral("1 tasks \u00b7 75 min"));
    }

    // One card per task in order: the activity label, the minutes pill coloured by "composite"
    // and the buttons by type.
    void taskCards() {
        CoachWorld world;
        world.net().on("GET", kTodayPath,
                       CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "reading", {{"composite", 39}}), liteTaskJson("b", "mcq_practice", {{"composite", 40}}),
                                                        liteTaskJson("c", "video_lecture", {{"composite", 69}}), liteTaskJson("d", "revision", {{"composite", 70}}),
                                                        liteTaskJson("e", "mock_exam"), Json{{"task_id", "f"}, {"topic_name", "Defaults"}}}))));
        TodayHost host;
        QVERIFY(host.settled());
        const QList<coach_parts::Tile*> cards = host.cards();
        QCOMPARE(cards.size(), 6);
        // A type without a label of its own, here "mock_exam", is shown by its raw key. The last
        // task has no type at all and is shown as "Reading".
        const QStringList labels{"Reading", "MCQ Practice", "Video", "Revision", "mock_exam", "Reading"};
        // The scores sit on the edges of the colour bands: 39 is still accent, 40 and 69 are
        // warning, 70 is success. The last two tasks have no "composite" and get the same accent
        // as a low score.
        const QList<QColor (*)(const QObject*)> tones{&AppTokens::accent, &AppTokens::warning, &AppTokens::warning,
                                                      &AppTokens::success, &AppTokens::accent, &AppTokens::accent};
        // The first five carry the fixture's 25 minutes; the last task gives none and falls back
        // to 30.
        const QStringList minutes{"25m", "25m", "25m", "25m", "25m", "30m"};
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(inLiteCard<KitText>(cards[i], QStringLiteral("liteTaskActivity"))->text(), labels[i]);
            auto* pill = inLiteCard<QWidget>(cards[i], QStringLiteral("liteTaskMinutes"));
            QVERIFY(pill);
            KitText* pillText = pill->findChild<KitText*>();
            QCOMPARE(pillText->text(), minutes[i]);
            QCOMPARE(pillText->textStyle().color, tones[i](pillText));
            // Only the second card is "mcq_practice". It offers "liteLogScore" in place of
            // "liteMarkDone" and "liteCustomLog", while the timer button is expected on all six
            // cards.
            const bool mcq = i == 1;
            QVERIFY(inLiteCard<QWidget>(cards[i], QStringLiteral("liteStartTimer")));
            QCOMPARE(inLiteCard<QWidget>(cards[i], QStringLiteral("liteLogScore")) != nullptr, mcq);
            QCOMPARE(inLiteCard<QWidget>(cards[i], QStringLiteral("liteMarkDone")) != nullptr, !mcq);
            QCOMPARE(inLiteCard<QWidget>(cards[i], QStringLiteral("liteCustomLog")) != nullptr, !mcq);
        }
    }

    // The menu's three choices, each sent as the skip action; the message names the topic, and
    // the screen loads again. A failed skip says nothing and loads nothing.
    void taskMenu_data() {
        // The "refused" row repeats a valid choice with status 400, so the status is all that
        // differs from "deferred". Its empty message also tells taskMenu() to take the branch
        // where nothing may happen.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("skipped") << "skipped" << 200 << QStringLiteral("Topic a \u00b7 Skipped for today");
        QTest::newRow("deferred") << "deferred" << 200 << QStringLiteral("Topic a \u00b7 Deferred to tomorrow");
        QTest::newRow("blocked") << "blocked" << 200 << QStringLiteral("Topic a \u00b7 Hidden for 90 days");
        QTest::newRow("refused") << "deferred" << 400 << QString();
    }
    void taskMenu() {
        QFETCH(QString, choice);
        QFETCH(int, status);
        QFETCH(QString, message);
        CoachWorld world;
        world.net().on("GET", kTodayPath, CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "reading")}))));
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/lite/topic/skip")), CoachWorld::reply(status, {{"success", status == 200}}));
        TodayHost host;
        QVERIFY(host.settled());
        todayClick(inLiteCard<QWidget>(host.cards().value(0), QStringLiteral("liteTaskOptions")));
        // The menu is not assumed to be there right after the click, so the test waits for it to
        // become visible.
        QVERIFY(QTest::qWaitFor([&] { return host.find(QStringLiteral("liteTaskMenu")) != nullptr; }, 3000));
        QWidget* menu = host.find(QStringLiteral("liteTaskMenu"));
        QStringList texts;
        for (KitText* t : menu->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts, (QStringList{"Topic a", "Skip today", "Hidden until tomorrow", "Defer to tomorrow", "Same task on tomorrow's plan",
                                     "I already know this", "Hidden for 90 days"}));
        // Taken before the choice is clicked, so that the later checks count just the loads which
        // the choice causes.
        const int loads = host.screen->loadsStarted();
        // The menu entries are named "liteMenu_" plus the action they send, so the same column
        // finds the entry here and checks the request body below.
        todayClick(menu->findChild<QWidget*>(QStringLiteral("liteMenu_") + choice));
        QVERIFY(QTest::qWaitFor([&] { return world.sent("POST", QStringLiteral("/brain/lite/topic/skip")) == 1; }, 3000));
        const Json body = bodySentTo(world, QStringLiteral("/brain/lite/topic/skip"));
        QCOMPARE(QString::fromStdString(body["action"].get<std::string>()), choice);
        QCOMPARE(QString::fromStdString(body["topic_id"].get<std::string>()), QStringLiteral("topic-a"));
        if (message.isEmpty()) {
            // There is no event to wait for when nothing should happen; the pause gives an
            // unwanted reload or toast time to appear before the checks.
            QTest::qWait(100);
            QCOMPARE(host.screen->loadsStarted(), loads);
            QVERIFY(host.toasts().isEmpty());
            return;
        }
        // Both conditions are needed: the count rises while the reply is still outstanding, and
        // loading() alone can be false before the reload has begun.
        QVERIFY(QTest::qWaitFor([&] { return host.screen->loadsStarted() == loads + 1 && !host.screen->loading(); }, 3000));
        QCOMPARE(host.toasts(), QStringList{message});
    }

    // A task without a topic opens no menu, neither from its options button nor from the
    // desktop's long press (a right click); closing the menu without a choice sends nothing.
    void noMenuWithoutTopic() {
        CoachWorld world;
        Json bare = liteTaskJson("a", "reading");
        // The first card has no topic_id key and the second has an empty one; both must count as
        // having no topic. The third keeps its topic and serves as the control.
        bare.erase("topic_id");
        world.net().on("GET", kTodayPath, CoachWorld::ok(litePlan(Json::array({bare, liteTaskJson("b", "reading", {{"topic_id", ""}}), liteTaskJson("c", "reading")}))));
        TodayHost host;
        QVERIFY(host.settled());
        const QList<coach_parts::Tile*> cards = host.cards();
        for (int i = 0; i < 2; ++i) {
            todayClick(inLiteCard<QWidget>(cards[i], QStringLiteral("liteTaskOptions")));
            QContextMenuEvent press(QContextMenuEvent::Mouse, cards[i]->rect().center());
            QCoreApplication::sendEvent(cards[i], &press);
        }
        QTest::qWait(100);
        QVERIFY(!host.find(QStringLiteral("liteTaskMenu")));
        // The same event on the card with a topic does open the menu, which shows that the silence
        // of the first two comes from the missing topic and not from an event that went unheard.
        QContextMenuEvent press(QContextMenuEvent::Mouse, cards[2]->rect().center());
        QCoreApplication::sendEvent(cards[2], &press);
        QVERIFY(QTest::qWaitFor([&] { return host.find(QStringLiteral("liteTaskMenu")) != nullptr; }, 3000));
        kit_host::close(host.find(QStringLiteral("liteTaskMenu")));
        QTest::qWait(100);
        QCOMPARE(world.sent("POST", QStringLiteral("/brain/lite/topic/skip")), 0);
    }

    // "Mark Done" logs the task's own minutes, untimed, with nothing of a timed session; the
    // message and a reload follow success, nothing follows a refusal.
    void markDone_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("stored") << 201;
        QTest::newRow("refused") << 400;
    }
    void markDone() {
        QFETCH(int, status);
        CoachWorld world;
        // The 40 differs from the fixture's default of 25 and from the 30 shown for a task without
        // minutes, so a body with 40 proves that the task's own value was sent.
        world.net().on("GET", kTodayPath, CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "revision", {{"estimated_minutes", 40}})}))));
        world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/log/append")), CoachWorld::reply(status, {{"success", status == 201}}));
        TodayHost host;
        QVERIFY(host.settled());
        const int loads = host.screen->loadsStarted();
        todayClick(inLiteCard<QWidget>(host.cards().value(0), QStringLiteral("liteMarkDone")));
        QVERIFY(QTest::qWaitFor([&] { return world.sent("POST", QStringLiteral("/brain/log/append")) == 1; }, 3000));
        const Json body = bodySentTo(world, QStringLiteral("/brain/log/append"));
        QCOMPARE(QString::fromStdString(body["activity_type"].get<std::string>()), QStringLiteral("revision"));
        QCOMPARE(QString::fromStdString(body["brain_task_id"].get<std::string>()), QStringLiteral("a"));
        QCOMPARE(body["duration_minutes"].get<int>(), 40);
        QCOMPARE(QString::fromStdString(body["topic_id"].get<std::string>()), QStringLiteral("topic-a"));
        QCOMPARE(QString::fromStdString(body["topic_name"].get<std::string>()), QStringLiteral("Topic a"));
        QCOMPARE(body["timed"].get<bool>(), false);
        // The keys must be absent, not just null, since contains() is also true for a null value.
        // The key is passed as the message so that a failure names it.
        for (const char* key : {"started_at", "ended_at", "source", "self_rating", "mcq_data"}) QVERIFY2(!body.contains(key), key);
        if (status != 201) {
            QTest::qWait(100);
            QCOMPARE(host.screen->loadsStarted(), loads);
            QVERIFY(host.toasts().isEmpty());
            // After a refusal the card is still there, so the task can be marked again.
            QCOMPARE(host.cards().size(), 1);
            return;
        }
        // The wait ends once the reload has started, not when it is done, so the toast has to be
        // up by then.
        QVERIFY(QTest::qWaitFor([&] { return host.screen->loadsStarted() == loads + 1; }, 3000));
        QCOMPARE(host.toasts(), QStringList{QStringLiteral("Topic a \u00b7 40 min logged")});
    }

    // A reply that cannot be read and a failed call both show the retry text, and the "Log
    // Study" sheet, closed without saving, still loads the screen again.
    void loadStates() {
        CoachWorld world;
        // One answer for each of the three loads, in order: valid JSON whose "tasks" is a number
        // instead of a list, then a 404, then a good plan. A further load in between would use up
        // the plan too early and break the last check.
        world.net().on("GET", kTodayPath,
                       QList<Answer>{CoachWorld::ok({{"success", true}, {"needs_setup", false}, {"tasks", 7}}), Answer::json(404, "{}"),
                                     CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "reading")})))});
        TodayHost host;
        QVERIFY(host.settled());
        QCOMPARE(host.textOf(QStringLiteral("liteError")), QStringLiteral("Could not load Vidir Lite \u2014 pull to retry"));
        // Starts the second load directly and waits for it to finish, so the 404 has been handled
        // before the checks below.
        testing_support::awaitTask(host.screen->load());
        QVERIFY(!host.screen->today());
        QCOMPARE(host.textOf(QStringLiteral("liteError")), QStringLiteral("Could not load Vidir Lite \u2014 pull to retry"));
        QVERIFY(!host.find(QStringLiteral("liteExamHeader")));
        QVERIFY(!host.find(QStringLiteral("liteSetupState")));
        const int loads = host.screen->loadsStarted();
        // The button has to work in the error state too, as no plan has been loaded yet. Opened
        // from here and not from a card, the sheet starts with "reading" and without a task id.
        todayClick(host.find(QStringLiteral("liteLogStudy")));
        QVERIFY(QTest::qWaitFor([&] { return host.find<QuickLogSheet>(QStringLiteral("liteQuickLog")) != nullptr; }, 3000));
        QCOMPARE(host.find<QuickLogSheet>(QStringLiteral("liteQuickLog"))->draft().activity, QStringLiteral("reading"));
        QVERIFY(!host.find<QuickLogSheet>(QStringLiteral("liteQuickLog"))->draft().taskId);
        kit_host::close(host.find<QuickLogSheet>(QStringLiteral("liteQuickLog")));
        // Closing the sheet triggers the third load, whose plan replaces the error with its single
        // card.
        QVERIFY(QTest::qWaitFor([&] { return host.screen->loadsStarted() == loads + 1 && !host.screen->loading(); }, 3000));
        QCOMPARE(host.cards().size(), 1);
    }

    // A reply asking for the setup shows the set-up state and opens the wizard by itself; a
    // wizard closed with false leaves the state as it was, one closed with true loads again.
    void setupState() {
        CoachWorld world;
        // The plan must stay unused until the wizard is closed with true; a reload after the first
        // close would fetch it and remove the set-up state too soon.
        world.net().on("GET", kTodayPath,
                       QList<Answer>{CoachWorld::ok({{"success", true}, {"needs_setup", true}}), CoachWorld::ok(litePlan(Json::array({liteTaskJson("a", "reading")})))});
        TodayHost host;
        QVERIFY(host.settled());
        auto* state = host.find(QStringLiteral("liteSetupState"));
        QVERIFY(state);
        QStringList texts;
        for (KitText* t : state->findChildren<KitText*>()) texts << t->text();
        QCOMPARE(texts, (QStringList{"Set up Vidir Lite", "Tell Vidir about your exam to get a daily study plan tailored to your sources."}));
        // No click comes before this wait: the wizard opens on its own.
        QVERIFY(QTest::qWaitFor([&] { return host.find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard")) != nullptr; }, 3000));
        const int loads = host.screen->loadsStarted();
        kit_host::close(host.find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard")), false);
        QTest::qWait(100);
        QCOMPARE(host.screen->loadsStarted(), loads);
        QVERIFY(host.find(QStringLiteral("liteSetupState")));
        // The second wizard is opened by the button and starts at step 0.
        todayClick(host.find(QStringLiteral("liteStartSetup")));
        QVERIFY(QTest::qWaitFor([&] { return host.find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard")) != nullptr; }, 3000));
        QCOMPARE(host.find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard"))->draft().step, 0);
        kit_host::close(host.find<BrainLiteSetupWizard>(QStringLiteral("liteSetupWizard")), true);
        // Still measured from the count taken before the first close, which added no load, so
        // exactly one reload is expected over both closes.
        QVERIFY(QTest::qWaitFor([&] { return host.screen->loadsStarted() == loads + 1 && !host.screen->loading(); }, 3000));
        QCOMPARE(host.cards().size(), 1);
        QVERIFY(!host.find(QStringLiteral("liteSetupState")));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated moc code is included below, after
// the class is complete.
REGISTER_TEST(LiteTodayRulesTest);
#include "lite_today_rules_test.moc"
