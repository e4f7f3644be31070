#include <QCalendarWidget>
#include <QSlider>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/smart_planner_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace coach_module {
void registerModule(ModuleRegistry& registry);
}

// Named, not anonymous: the area's test files are compiled as one unit.
namespace planner_screen_test {

using coach_testing::CoachWorld;
using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;

template <typename T>
T* visible(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

template <typename T>
QList<T*> allVisible(QWidget* root, const QString& name) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) out << w;
    return out;
}

QString textOf(QWidget* root, const QString& name) {
    auto* t = visible<KitText>(root, name);
    return t ? t->text() : QStringLiteral("<none>");
}

// Lets a rebuilt body settle: the replaced children go and the new ones are shown.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Waits for `done`, then lets the body settle.
bool until(const std::function<bool()>& done, int ms = 8000) {
    const bool ok = SandboxScreenWorld::waitFor(done, ms);
    settle();
    return ok;
}

void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
}

bool selected(QWidget* root, const QString& name) {
    auto* w = visible<QWidget>(root, name);
    return w && (w->accessibleName().endsWith(QStringLiteral(", selected")) || w->accessibleName().endsWith(QStringLiteral(", off day")) ||
                 w->accessibleName().endsWith(QStringLiteral(", included")));
}

QStringList snackTexts(QWidget* window) {
    QStringList out;
    for (auto* toast : BottomToast::visibleToasts(window)) out << toast->message();
    return out;
}

// A plan that holds every row the view has a rule for.
Json fixturePlan() {
    Json adaptations = Json::array();
    for (int i = 1; i <= 5; ++i)
        adaptations.push_back({{"date", "2026-12-1" + std::to_string(i)}, {"changes", Json::array({{{"message", "change " + std::to_string(i)}}})}});
    Json week = Json::array();
    for (int i = 0; i < 10; ++i)
        week.push_back({{"date", "2026-12-" + std::to_string(16 + i)}, {"is_off_day", i == 1}, {"is_mock_day", i == 2},
                        {"tasks", i == 1 ? Json::array() : Json::array({"a", "b", "c", "d"})}, {"total_minutes", 180}, {"total_mcqs", 30}});
    week[3].erase("total_minutes");
    week[3].erase("tasks");
    week[4] = "not a day";
    Json tasks = Json::array();
    tasks.push_back({{"title", "Cardiology drill"}, {"description", "Weakest topic"}, {"estimated_minutes", 40}, {"mcq_count", 20},
                     {"deep_link", "morventazqd://mcq/topic/cardio"}, {"completed", true},
                     {"rationale", {{"reason", "Lowest accuracy"}, {"weak_topic_accuracy", 42.7}, {"days_since_review", 9.0},
                                    {"is_mock_week", true}, {"topics", Json::array({"Heart", "Valves", "Rhythm", "Vessels"})},
                                    {"note", ""}, {"skipped", nullptr}, {"evidence", "Last 3 attempts"}, {"rule", "weakest first"}}}});
    tasks.push_back("not a task");
    tasks.push_back({{"title", "Read the renal notes"}, {"description", ""}, {"estimated_minutes", 25}, {"mcq_count", 0},
                     {"is_carried_forward", true}, {"rationale", {{"rule", "carry unfinished reading"}}}});
    return Json{{"plan_id", "sp-7"},
                {"overview", {{"total_days", 119}, {"mocks_scheduled", 10}, {"total_hours_planned", 37.5}}},
                {"progress", {{"day", 12}, {"percentage", 150}}},
                {"today", {{"date", "2026-12-15"}, {"phase", {{"name", "Foundation"}}}, {"tasks", tasks}}},
                {"adaptations", adaptations},
                {"upcoming_week", week}};
}

// A planner screen on the fake transport, in a window with its own scope and a router that
// records the links it is handed.
struct PlannerHost {
    CoachWorld world;
    AppScope scope;
    QWidget window;
    BrainService service;
    QStringList routed;
    SmartPlannerScreen* screen = nullptr;

    explicit PlannerHost(const Json& plan) {
        world.signIn();
        world.net().setFallback(Answer::json(404, "{}"));
        world.net().on("GET", CoachWorld::path(QStringLiteral("/brain/smart-planner/today")), CoachWorld::ok({{"success", true}, {"plan", plan}}));
        DeepLinkRouter::Dependencies deps;
        deps.push = [this](const QString& route, const std::optional<QVariantMap>&) { routed << route; return true; };
        deps.privateRoutesOpen = [] { return true; };
        scope.provideInstance<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), new DeepLinkRouter(deps));
        AppScope::attach(&window, &scope);
        window.resize(900, 1400);
        screen = new SmartPlannerScreen(&service, &window);
        screen->resize(window.size());
    }
    bool shown() {
        window.show();
        const bool up = SandboxScreenWorld::waitFor([this] { return !screen->loading() && screen->plan() && visible<QWidget>(screen, QStringLiteral("plannerHeader")); });
        settle();
        return up;
    }
    int reads() const { return world.sent("GET", QStringLiteral("/brain/smart-planner/today")); }
    // The body of the last tick sent.
    QString lastTick() {
        for (auto it = world.net().requests.crbegin(); it != world.net().requests.crend(); ++it)
            if (it->url.path().endsWith(QStringLiteral("/complete-task"))) return QString::fromUtf8(it->body);
        return QString();
    }
};


// The smart planner: its form against the sandbox (restored inputs, generation refused and
// granted, Regenerate, Escape), and its plan view over a plan that holds every rule's case.
class SmartPlannerScreenTest : public QObject {
    Q_OBJECT
private slots:
    void formRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void formRoad() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        SandboxScreenWorld world(QStringLiteral("coach"), dark, {1000, 1300});
        QVERIFY(world.ready());
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        Preferences::instance().setInt(QStringLiteral("brain_planner.hours_per_day"), 8);
        Preferences::instance().setInt(QStringLiteral("brain_planner.mcqs_per_day"), 100);
        StartupSteps steps;
        ModuleRegistry registry(steps);
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::smartPlannerRoute());
        auto* screen = visible<SmartPlannerScreen>(world.window(), QStringLiteral("smartPlannerScreen"));
        QVERIFY(screen);
        QVERIFY(until([&] { return !screen->loading() && visible<QWidget>(screen, QStringLiteral("plannerGenerate")); }));
        QVERIFY(until([&] { return !screen->inputs().textbooks.isEmpty() && visible<QWidget>(screen, QStringLiteral("plannerTextbook")); }));
        QVERIFY(!visible<QWidget>(screen, QStringLiteral("plannerRegenerate")));

        // Restored and default values as the form shows them.
        QCOMPARE(textOf(screen, QStringLiteral("plannerMcqsText")), QStringLiteral("100 Qs"));
        QCOMPARE(visible<QSlider>(screen, QStringLiteral("plannerMcqs"))->value(), 14);  // at 80, its end
        QVERIFY(textOf(screen, QStringLiteral("plannerExamDateText")).endsWith(QStringLiteral(" (119 days)")));
        QCOMPARE(textOf(screen, QStringLiteral("plannerMocksText")), QStringLiteral("12 mocks (1/10d)"));
        for (int h = 1; h <= 5; ++h) QVERIFY2(!selected(screen, QStringLiteral("plannerHours%1").arg(h)), "8 hours selects no chip");
        QVERIFY(selected(screen, QStringLiteral("plannerStudyDays6")));
        QVERIFY(!selected(screen, QStringLiteral("plannerStudyDays7")));
        QVERIFY(selected(screen, QStringLiteral("plannerOff0")));
        QVERIFY(!selected(screen, QStringLiteral("plannerOff1")));
        QVERIFY(selected(screen, QStringLiteral("plannerTextbook")));  // the server's first textbook
        world.shot(QStringLiteral("planner_form") + theme);

        // The slider replaces the restored 100 by its own steps of 5, from the keyboard too.
        auto* mcqs = visible<QSlider>(screen, QStringLiteral("plannerMcqs"));
        mcqs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mcqs, Qt::Key_Left);
        QCOMPARE(screen->inputs().mcqsPerDay, 75);
        QCOMPARE(textOf(screen, QStringLiteral("plannerMcqsText")), QStringLiteral("75 Qs"));
        auto* mocks = visible<QSlider>(screen, QStringLiteral("plannerMocks"));
        mocks->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mocks, Qt::Key_End);
        QCOMPARE(screen->inputs().totalMocks, 30);
        QCOMPARE(textOf(screen, QStringLiteral("plannerMocksText")), QStringLiteral("30 mocks (1/4d)"));

        // The picker runs from a week to three years ahead; a picked day counts from its midnight,
        // and Escape leaves the date as it was.
        const auto openPicker = [&]() -> DatePickerDialog* {
            click(visible<QWidget>(screen, QStringLiteral("plannerExamDate")));
            DatePickerDialog* dialog = nullptr;
            until([&] { return (dialog = visible<DatePickerDialog>(world.window(), QString())) != nullptr; });
            return dialog;
        };
        DatePickerDialog* picker = openPicker();
        QVERIFY(picker);
        const QDate today = Clock::now().date();
        QCOMPARE(picker->calendar()->minimumDate(), today.addDays(7));
        QCOMPARE(picker->calendar()->maximumDate(), today.addDays(1095));
        QCOMPARE(picker->calendar()->selectedDate(), screen->inputs().examDate.date());
        picker->calendar()->setSelectedDate(today.addDays(30));
        sheet_parts::CtaButton* ok = nullptr;
        for (auto* b : picker->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QStringLiteral("OK")) ok = b;
        const QDateTime picked = Clock::now();
        click(ok);
        QVERIFY(until([&] { return screen->inputs().examDate == QDateTime(today.addDays(30), QTime(0, 0)); }));
        // Whole 24-hour spans from now to that midnight: 29, one fewer once the day has turned since
        // `today` or where the clocks go forward on the way.
        const QDateTime examMidnight(today.addDays(30), QTime(0, 0));
        const QString examDay = examMidnight.date().toString(QStringLiteral("yyyy-MM-dd"));
        const auto daysText = [&](const QDateTime& now) { return examDay + QStringLiteral(" (%1 days)").arg(now.msecsTo(examMidnight) / 86'400'000); };
        QString shown;
        QVERIFY2(until([&] {
            shown = textOf(screen, QStringLiteral("plannerExamDateText"));
            return shown == daysText(picked) || shown == daysText(Clock::now());
        }), qPrintable(shown + QStringLiteral(" at ") + Clock::now().toString(Qt::ISODate)));
        picker = openPicker();
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(today.addDays(60));
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(until([&] { return visible<DatePickerDialog>(world.window(), QString()) == nullptr; }));
        QCOMPARE(screen->inputs().examDate, QDateTime(today.addDays(30), QTime(0, 0)));

        // Every weekday off: the server refuses, the snack bar says so, the form keeps its inputs
        // and they are saved all the same.
        for (int d = 1; d <= 6; ++d) click(visible<QWidget>(screen, QStringLiteral("plannerOff%1").arg(d)));
        QCOMPARE(screen->inputs().offDays, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        click(visible<QWidget>(screen, QStringLiteral("plannerGenerate")));
        QVERIFY(screen->generating());
        auto* busy = visible<sheet_parts::CtaButton>(screen, QStringLiteral("plannerGenerate"));
        QVERIFY(busy && busy->loading() && !busy->active());
        QVERIFY(until([&] { return !screen->generating(); }, 15000));
        settle();
        QVERIFY(!screen->plan());
        QVERIFY(until([&] { return snackTexts(world.window()).contains(QStringLiteral("Couldn't generate \u2014 try adjusting inputs.")); }));
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("brain_planner.off_days")),
                 std::optional<QStringList>(QStringList{"0", "1", "2", "3", "4", "5", "6"}));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("brain_planner.mcqs_per_day")), std::optional<qint64>(75));
        QCOMPARE(screen->inputs().offDays.size(), 7);
        QVERIFY(visible<QWidget>(screen, QStringLiteral("plannerGenerate")));

        // Saturday back on: a plan, then Regenerate shows the form without touching the server.
        click(visible<QWidget>(screen, QStringLiteral("plannerOff6")));
        click(visible<QWidget>(screen, QStringLiteral("plannerHours4")));
        QVERIFY(selected(screen, QStringLiteral("plannerHours4")));
        click(visible<QWidget>(screen, QStringLiteral("plannerGenerate")));
        QVERIFY(until([&] { return screen->plan() && !screen->loading() && visible<QWidget>(screen, QStringLiteral("plannerHeader")); }, 15000));
        QVERIFY(textOf(screen, QStringLiteral("plannerHeaderTitle")).startsWith(QStringLiteral("Day 1 of ")));
        world.shot(QStringLiteral("planner_plan") + theme);
        auto* regenerate = visible<QWidget>(screen, QStringLiteral("plannerRegenerate"));
        QVERIFY(regenerate);
        QCOMPARE(regenerate->toolTip(), QStringLiteral("Regenerate"));
        click(regenerate);
        QVERIFY(!screen->plan());
        QVERIFY(visible<QWidget>(screen, QStringLiteral("plannerGenerate")));
        QCOMPARE(screen->inputs().hoursPerDay, 4);
        QVERIFY(!visible<QWidget>(screen, QStringLiteral("plannerRegenerate")));

        // Escape leaves; opening again shows the server's plan, which Regenerate left in place.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(until([&] { return world.navigator().routeNames().last() != coach::smartPlannerRoute(); }));
        world.open(coach::smartPlannerRoute());
        auto* again = visible<SmartPlannerScreen>(world.window(), QStringLiteral("smartPlannerScreen"));
        QVERIFY(again && again != screen);
        QVERIFY(until([&] { return !again->loading() && again->plan(); }, 15000));
        QCOMPARE(again->inputs().hoursPerDay, 4);
        QCOMPARE(again->inputs().offDays, (QList<int>{0, 1, 2, 3, 4, 5}));
    }

    // The plan view's texts and rows from a plan holding each rule's case.
    void planView() {
        PlannerHost host(fixturePlan());
        SmartPlannerScreen* s = host.screen;
        QVERIFY(s->loading());  // from the start, until the first read is in
        QVERIFY(host.shown());
        QCOMPARE(textOf(s, QStringLiteral("plannerHeaderTitle")), QStringLiteral("Day 12 of 119 \u00b7 Foundation"));
        QCOMPARE(textOf(s, QStringLiteral("plannerHeaderCaption")), QStringLiteral("150% complete \u00b7 10 mocks \u00b7 37.5h planned"));
        QCOMPARE(textOf(s, QStringLiteral("plannerToday")), QStringLiteral("Today \u00b7 2026-12-15"));
        QStringList dates;
        for (auto* d : allVisible<KitText>(s, QStringLiteral("plannerAdaptationDate"))) dates << d->text();
        QCOMPARE(dates, (QStringList{"2026-12-15", "2026-12-14", "2026-12-13"}));

        // Seven of the ten days, a divider under all but the last.
        const QList<KitText*> days = allVisible<KitText>(s, QStringLiteral("plannerDay"));
        QCOMPARE(days.size(), 7);
        QCOMPARE(allVisible<QWidget>(s, QStringLiteral("plannerDivider")).size(), 6);
        QCOMPARE(days[0]->text(), QStringLiteral("4 tasks \u00b7 180m \u00b7 30Qs"));
        QCOMPARE(days[1]->text(), QStringLiteral("Off day"));
        QCOMPARE(days[3]->text(), QStringLiteral("0 tasks \u00b7 0m \u00b7 30Qs"));
        QCOMPARE(days[4]->text(), QStringLiteral("0 tasks \u00b7 0m \u00b7 0Qs"));  // an entry that is not a day
        QCOMPARE(allVisible<QWidget>(s, QStringLiteral("plannerMockDay")).size(), 1);
        // An off day's date is grey like its summary; the others' in ink.
        const QList<KitText*> dayDates = allVisible<KitText>(s, QStringLiteral("plannerDayDate"));
        QCOMPARE(dayDates.size(), 7);
        QCOMPARE(dayDates[1]->textStyle().color, AppTokens::muted(s));
        QCOMPARE(dayDates[0]->textStyle().color, AppTokens::ink(s));

        // The entry that is not a map keeps its place: the third task is index 2.
        QVERIFY(visible<QWidget>(s, QStringLiteral("plannerTask0")));
        QVERIFY(!visible<QWidget>(s, QStringLiteral("plannerTask1")));
        auto* reading = visible<coach_parts::Tile>(s, QStringLiteral("plannerTask2"));
        QVERIFY(reading);
        QCOMPARE(textOf(reading, QStringLiteral("plannerTaskSubtitle")), QStringLiteral("25 min"));
        QCOMPARE(textOf(visible<QWidget>(s, QStringLiteral("plannerTask0")), QStringLiteral("plannerTaskSubtitle")),
                 QStringLiteral("40 min \u00b7 20 Qs  \u00b7  Weakest topic"));
        QVERIFY(!visible<QWidget>(reading, QStringLiteral("plannerOpen2")));  // no link: the title ticks

        // The facts of a rationale as chips, by the number rule; empty values and nulls get none.
        QVERIFY(!visible<QWidget>(s, QStringLiteral("plannerRationale")));
        click(visible<QWidget>(s, QStringLiteral("plannerWhy0")));
        auto* panel = visible<QWidget>(s, QStringLiteral("plannerRationale"));
        QVERIFY(panel);
        QStringList facts;
        for (auto* f : allVisible<QWidget>(panel, QStringLiteral("plannerFact"))) facts << f->accessibleName();
        QCOMPARE(facts, (QStringList{"weak topic accuracy 42%", "days since review 9", "is mock week yes", "topics Heart, Valves, Rhythm"}));
        QCOMPARE(textOf(panel, QStringLiteral("plannerReason")), QStringLiteral("Lowest accuracy"));
        QCOMPARE(textOf(panel, QStringLiteral("plannerEvidence")), QStringLiteral("Evidence: Last 3 attempts"));
        QCOMPARE(textOf(panel, QStringLiteral("plannerRule")), QStringLiteral("Rule: weakest first"));
        QVERIFY(visible<QWidget>(s, QStringLiteral("plannerWhy0"))->property("expanded").toBool());
        // A rationale of a rule alone: the pill, and a panel with the rule line only.
        click(visible<QWidget>(s, QStringLiteral("plannerWhy2")));
        QCOMPARE(allVisible<QWidget>(s, QStringLiteral("plannerRationale")).size(), 2);
        auto* ruleOnly = allVisible<QWidget>(s, QStringLiteral("plannerRationale")).last();
        QCOMPARE(textOf(ruleOnly, QStringLiteral("plannerRule")), QStringLiteral("Rule: carry unfinished reading"));
        QVERIFY(!visible<QWidget>(ruleOnly, QStringLiteral("plannerReason")) && allVisible<QWidget>(ruleOnly, QStringLiteral("plannerFact")).isEmpty());
        click(visible<QWidget>(s, QStringLiteral("plannerWhy0")));  // closes again
        QCOMPARE(allVisible<QWidget>(s, QStringLiteral("plannerRationale")).size(), 1);
    }

    // Ticks go to the server and show only once the plan is read again; a completed task is
    // inert but its title still opens its link; a refused tick changes nothing.
    void ticks_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("click, accepted") << false << 200 << true;
        QTest::newRow("space, accepted") << true << 200 << true;
        QTest::newRow("click, refused") << false << 500 << false;
    }
    void ticks() {
        QFETCH(bool, byKey);
        QFETCH(int, status);
        QFETCH(bool, reloads);
        PlannerHost host(fixturePlan());
        SmartPlannerScreen* s = host.screen;
        host.world.net().on("POST", CoachWorld::path(QStringLiteral("/brain/smart-planner/complete-task")),
                            CoachWorld::reply(status, status == 200 ? Json{{"success", true}} : Json{{"success", false}}));
        QVERIFY(host.shown());
        const int readsBefore = host.reads();

        // The completed task: its row does nothing, its title opens the link.
        click(visible<QWidget>(s, QStringLiteral("plannerTask0")));
        QCOMPARE(host.world.sent("POST", QStringLiteral("/brain/smart-planner/complete-task")), 0);
        click(visible<QWidget>(s, QStringLiteral("plannerOpen0")));
        QVERIFY(until([&] { return !host.routed.isEmpty(); }));
        QCOMPARE(host.world.sent("POST", QStringLiteral("/brain/smart-planner/complete-task")), 0);

        auto* reading = visible<coach_parts::Tile>(s, QStringLiteral("plannerTask2"));
        if (byKey) {
            reading->setFocus(Qt::TabFocusReason);
            QTest::keyClick(reading, Qt::Key_Space);
        } else {
            click(visible<QWidget>(reading, QStringLiteral("plannerTaskTitle")));
        }
        QVERIFY(until([&] { return host.world.sent("POST", QStringLiteral("/brain/smart-planner/complete-task")) == 1; }));
        QCOMPARE(host.lastTick(), QStringLiteral(R"({"plan_id":"sp-7","date":"2026-12-15","task_index":2})"));
        if (reloads) {
            QVERIFY(until([&] { return host.reads() == readsBefore + 1 && !s->loading(); }));
        } else {
            QTest::qWait(50);  // a refused tick starts nothing to wait for
            QCOMPARE(host.reads(), readsBefore);
            QVERIFY(!s->loading());
            QVERIFY(visible<QWidget>(s, QStringLiteral("plannerTask2")));
        }
    }
};

REGISTER_TEST(SmartPlannerScreenTest);
}  // namespace planner_screen_test

#include "smart_planner_screen_test.moc"
