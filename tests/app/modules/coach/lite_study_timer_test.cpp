#include <QTest>
#include <QVBoxLayout>

#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/modules/coach/view/lite/brain_lite_study_timer_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

using coach_testing::CoachWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace lite_timer_fixture {

const QString kTimerLogPath = QStringLiteral("/brain/log/append");

BrainLiteTask timerTask(qint64 targetMinutes, std::optional<QString> topicId = QStringLiteral("topic-9")) {
    BrainLiteTask t;
    t.taskId = QStringLiteral("task-9");
    t.type = QStringLiteral("revision");
    t.topicId = std::move(topicId);
    t.topicName = QStringLiteral("Thyroid");
    t.estimatedMinutes = targetMinutes;
    return t;
}

// The timer pushed over a blank page on a navigator of its own, the clock moved by the test
// alone; `result` is what the page was popped with.
struct TimerHost {
    QWidget window;
    testing_support::ShellKitScope shell{&window};
    BrainService service;
    Navigator* navigator = nullptr;
    QWidget* home = nullptr;
    BrainLiteStudyTimerScreen* timer = nullptr;
    // What the push resolved with; shared, since the navigator may resolve it after the host has gone.
    struct Outcome {
        bool closed = false;
        QVariant result;
    };
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    TimerHost(CoachWorld& world, const BrainLiteTask& task) {
        world.clock().setAutoAdvance(false);
        window.resize(800, 700);
        auto* col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator([](const RouteSettings& r) { return std::make_shared<PageRoute>(RouteTransition::instant, r, [] { return new QWidget; }); }, &window);
        col->addWidget(navigator);
        startTask(QStringLiteral("timer test home"), dropResult(navigator->push(std::make_shared<PageRoute>(
                                                         RouteTransition::instant, RouteSettings{QStringLiteral("home"), {}}, [this] { return home = new QWidget; }))));
        window.show();
        QTest::qWaitForWindowExposed(&window);
        timer = new BrainLiteStudyTimerScreen(task, &service);
        running_ = open(home, timer, outcome);
        QTest::qWaitFor([&] { return timer->isVisible(); }, 3000);
    }
    static QCoro::Task<void> dropResult(QCoro::Task<QVariant> t) { co_await std::move(t); }
    static QCoro::Task<void> open(QWidget* home, QWidget* timer, std::shared_ptr<Outcome> outcome) {
        auto pushed = kit_host::pushPage(home, timer, QStringLiteral("brainlitestudytimer"));
        outcome->result = co_await std::move(pushed);
        outcome->closed = true;
    }
    // Moves the clock by whole seconds, a tick at a time, so the screen redraws as it would.
    void run(CoachWorld& world, int seconds) {
        for (int i = 0; i < seconds; ++i) world.clock().advance(1000);
    }
    QString clock() const { return timer->findChild<KitText*>(QStringLiteral("timerClock"))->text(); }
    KitText* target() const { return timer->findChild<KitText*>(QStringLiteral("timerTarget")); }
    QString ring() const { return timer->findChild<QWidget*>(QStringLiteral("timerRing"))->accessibleDescription(); }
    QWidget* control(const char* name) const { return timer->findChild<QWidget*>(QString::fromLatin1(name)); }
    void press(const char* name) {
        QWidget* w = control(name);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private:
    QCoro::Task<void> running_;
};

Json bodySent(CoachWorld& world) {
    for (int i = world.net().requests.size() - 1; i >= 0; --i)
        if (world.net().requests[i].url.path() == CoachWorld::path(kTimerLogPath)) return json_kit::parse(world.net().requests[i].body);
    return Json();
}

}  // namespace lite_timer_fixture

using namespace lite_timer_fixture;

// The study timer on a clock the test moves: the clock text, the target line and ring at the
// target, pauses left out of the time, the saved entry and the result it closes with, and a
// refused save that keeps it running.
class LiteStudyTimerTest : public QObject {
    Q_OBJECT
private slots:
    // Saved whole minutes are rounded down, with no minimum; the clock's text on either side of
    // an hour; the result names the minutes, the topic and the activity.
    void savedMinutes_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("minutes");
        QTest::newRow("59 s") << 59 << "00:59" << 0;
        QTest::newRow("119 s") << 119 << "01:59" << 1;
        QTest::newRow("3,599 s") << 3599 << "59:59" << 59;
        QTest::newRow("3,725 s") << 3725 << "01:02:05" << 62;
    }
    void savedMinutes() {
        QFETCH(int, seconds);
        QFETCH(QString, clock);
        QFETCH(int, minutes);
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(kTimerLogPath), CoachWorld::reply(201, {{"success", true}}));
        const qint64 opened = world.clock().nowMs();
        TimerHost host(world, timerTask(30));
        QCOMPARE(host.clock(), QStringLiteral("00:00"));
        world.clock().advance(qint64(seconds) * 1000);
        QVERIFY(QTest::qWaitFor([&] { return host.clock() == clock; }, 2000));
        host.press("timerDone");
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 3000));
        const QVariantMap result = host.outcome->result.toMap();
        QCOMPARE(result.value(QStringLiteral("duration_minutes")).toInt(), minutes);
        QCOMPARE(result.value(QStringLiteral("topic_id")).toString(), QStringLiteral("topic-9"));
        QCOMPARE(result.value(QStringLiteral("activity_type")).toString(), QStringLiteral("revision"));
        const Json body = bodySent(world);
        QCOMPARE(body["duration_minutes"].get<int>(), minutes);
        QCOMPARE(body["timed"].get<bool>(), true);
        QCOMPARE(body["activity_type"].get<std::string>(), std::string("revision"));
        QCOMPARE(body["brain_task_id"].get<std::string>(), std::string("task-9"));
        QCOMPARE(body["topic_name"].get<std::string>(), std::string("Thyroid"));
        QCOMPARE(QDateTime::fromString(QString::fromStdString(body["started_at"].get<std::string>()), Qt::ISODateWithMs).toMSecsSinceEpoch(), opened);
        QCOMPARE(QDateTime::fromString(QString::fromStdString(body["ended_at"].get<std::string>()), Qt::ISODateWithMs).toMSecsSinceEpoch(),
                 opened + qint64(seconds) * 1000);
        for (const char* key : {"source", "self_rating", "mcq_data"}) QVERIFY2(!body.contains(key), key);
    }

    // Below the target the line is grey and the ring fills; at exactly the target the line
    // turns to "Past target" in green and the ring is full; a target of 0 is past from the start
    // and its ring stays empty.
    void targetLine() {
        CoachWorld world;
        TimerHost host(world, timerTask(2));
        QCOMPARE(host.target()->text(), QStringLiteral("Target \u00b7 2 min"));
        QCOMPARE(host.target()->textStyle().color, QColor(0x8E, 0x8E, 0x93));
        QCOMPARE(host.ring(), QStringLiteral("0% of the target"));
        host.run(world, 60);
        QCOMPARE(host.ring(), QStringLiteral("50% of the target"));
        host.run(world, 59);
        QCOMPARE(host.target()->text(), QStringLiteral("Target \u00b7 2 min"));
        host.run(world, 1);
        QCOMPARE(host.target()->text(), QStringLiteral("Past target \u00b7 2 min"));
        QCOMPARE(host.target()->textStyle().color, QColor(0x34, 0xC7, 0x59));
        QCOMPARE(host.target()->textStyle().font.weight(), QFont::DemiBold);
        QCOMPARE(host.ring(), QStringLiteral("100% of the target"));
        host.run(world, 30);
        QCOMPARE(host.ring(), QStringLiteral("100% of the target"));

        TimerHost zero(world, timerTask(0));
        QCOMPARE(zero.target()->text(), QStringLiteral("Past target \u00b7 0 min"));
        zero.run(world, 5);
        QCOMPARE(zero.ring(), QStringLiteral("0% of the target"));
    }

    // Paused at 10:00 for five minutes: the clock stays at 10:00, reads 10:01 a second after
    // resuming and 11:00 a minute after; "Done" while paused saves the time up to the pause,
    // with the real end time.
    void pausesAreLeftOut() {
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(kTimerLogPath), CoachWorld::reply(201, {{"success", true}}));
        const qint64 opened = world.clock().nowMs();
        TimerHost host(world, timerTask(30, std::nullopt));
        host.run(world, 600);
        QCOMPARE(host.clock(), QStringLiteral("10:00"));
        host.press("timerPause");
        QCOMPARE(host.control("timerPause")->accessibleName(), QStringLiteral("Resume"));
        host.run(world, 300);
        QCOMPARE(host.clock(), QStringLiteral("10:00"));
        host.press("timerPause");
        QCOMPARE(host.control("timerPause")->accessibleName(), QStringLiteral("Pause"));
        host.run(world, 1);
        QCOMPARE(host.clock(), QStringLiteral("10:01"));
        host.run(world, 59);
        QCOMPARE(host.clock(), QStringLiteral("11:00"));
        host.press("timerPause");
        host.run(world, 120);
        host.press("timerDone");
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 3000));
        const Json body = bodySent(world);
        QCOMPARE(body["duration_minutes"].get<int>(), 11);
        QCOMPARE(body["topic_id"].get<std::string>(), std::string());  // a task without a topic sends the empty text
        QCOMPARE(host.outcome->result.toMap().value(QStringLiteral("topic_id")).toString(), QString());
        QCOMPARE(QDateTime::fromString(QString::fromStdString(body["ended_at"].get<std::string>()), Qt::ISODateWithMs).toMSecsSinceEpoch(),
                 opened + 1'080'000);
    }

    // A refused save: the buttons are off while it runs, then the message shows for four
    // seconds and the clock goes on; the next "Done" sends the longer time with the same start.
    void refusedSaveKeepsRunning() {
        CoachWorld world;
        world.net().on("POST", CoachWorld::path(kTimerLogPath), QList<Answer>{Answer::json(400, "{}").after(500), CoachWorld::reply(201, {{"success", true}})});
        const qint64 opened = world.clock().nowMs();
        TimerHost host(world, timerTask(30));
        host.run(world, 150);
        host.press("timerDone");
        QVERIFY(host.timer->saving());
        QCOMPARE(host.control("timerDone")->accessibleName(), QStringLiteral("Saving\u2026"));
        for (const char* name : {"timerDone", "timerPause", "timerClose"}) QVERIFY2(!host.control(name)->isEnabled(), name);
        host.timer->saveAndExit();  // a second press does nothing
        world.clock().advance(500);
        QVERIFY(QTest::qWaitFor([&] { return !host.timer->saving(); }, 3000));
        QCOMPARE(world.sent("POST", kTimerLogPath), 1);
        QVERIFY(!host.outcome->closed);
        for (const char* name : {"timerDone", "timerPause", "timerClose"}) QVERIFY2(host.control(name)->isEnabled(), name);
        QStringList toasts;
        for (auto* t : BottomToast::visibleToasts(&host.window)) toasts << t->message();
        QCOMPARE(toasts, QStringList{QStringLiteral("Could not save \u2014 try again")});
        host.run(world, 3);
        QCOMPARE(BottomToast::visibleToasts(&host.window).size(), 1);
        host.run(world, 2);
        QVERIFY(QTest::qWaitFor([&] { return BottomToast::visibleToasts(&host.window).isEmpty(); }, 3000));
        QCOMPARE(host.clock(), QStringLiteral("02:35"));
        host.run(world, 25);
        host.press("timerDone");
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 3000));
        const Json body = bodySent(world);
        QCOMPARE(body["duration_minutes"].get<int>(), 3);
        QCOMPARE(QDateTime::fromString(QString::fromStdString(body["started_at"].get<std::string>()), Qt::ISODateWithMs).toMSecsSinceEpoch(), opened);
    }

    // Leaving by Escape saves nothing and gives no result.
    void escapeLeavesWithoutResult() {
        CoachWorld world;
        TimerHost host(world, timerTask(30));
        host.run(world, 90);
        host.timer->setFocus();
        QTest::keyClick(host.timer, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return host.outcome->closed; }, 3000));
        QVERIFY(!host.outcome->result.isValid() || host.outcome->result.isNull());
        QCOMPARE(world.sent("POST", kTimerLogPath), 0);
    }
};

REGISTER_TEST(LiteStudyTimerTest);
#include "lite_study_timer_test.moc"
