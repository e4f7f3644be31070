#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kLiveRoadStepMs = 20000;
}

// The live classes in the real program: the home's Live Classes tile, the live class joined
// inside the program (the shipped meeting page on the sandbox's stand-in SDK), Leave with its
// confirmation, and a recording's detail.
class LiveRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    void answerFirstRun() {
        QElapsedTimer clock;
        clock.start();
        qint64 quietSince = 0;
        while (clock.elapsed() < 40000) {
            bool asked = false;
            for (const QString& answer : {QStringLiteral("Use Auto"), QStringLiteral("Skip"), QStringLiteral("Not now")})
                if (QWidget* w = world_->named(answer)) {
                    MainRoadWorld::click(w);
                    asked = true;
                    world_->settle(400);
                }
            if (asked) quietSince = clock.elapsed();
            if (clock.elapsed() - quietSince > 6000) return;
            QTest::qWait(50);
        }
    }

    void signIn() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kLiveRoadStepMs);
        world_->settle(600);
        QWidget* field = world_->named(QStringLiteral("Mobile number"));
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("9876500001"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kLiveRoadStepMs);
        // On a virtual display the window may not be the active one: each digit goes to its field.
        for (int i = 1; i <= 4; ++i) {
            QWidget* box = world_->named(QStringLiteral("Code digit %1").arg(i));
            QVERIFY(box);
            box->setFocus();
            QTest::keyClicks(box, QString::number(i));
        }
        world_->settle(600);
        QWidget* last = world_->named(QStringLiteral("Code digit 4"));
        QVERIFY(last);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kLiveRoadStepMs);
    }

private slots:
    void initTestCase() {
        // Skipped test by test (init), never here: offscreen there is no GL for the web engine.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() == QLatin1String("login") || world_->named(QStringLiteral("Live Classes")), kLiveRoadStepMs);
        if (world_->top() == QLatin1String("login")) signIn();
        answerFirstRun();
    }
    void init() {
        if (!world_) QSKIP("the meeting page needs a GL context: run under xvfb-run (live_road_xvfb)");
    }
    void cleanupTestCase() { world_.reset(); }

    // Home → Live Classes → Join now: the class runs inside the program; Leave asks first and
    // then returns to the live classes.
    void joinALiveClassAndLeave() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Live Classes")), kLiveRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Live Classes")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("liveclassmainscreen"), kLiveRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->namedStarting(QStringLiteral("Join now")), kLiveRoadStepMs);
        world_->shot(QStringLiteral("live_classes"));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Join now")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("liveClassZoomMeeting"), kLiveRoadStepMs);
        QTRY_COMPARE_WITH_TIMEOUT(world_->topPage()->accessibleDescription(), QStringLiteral("In class"), 30000);
        world_->settle(500);
        world_->shot(QStringLiteral("live_class_meeting"));
        MainRoadWorld::click(world_->named(QStringLiteral("Leave class")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Stay")), kLiveRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Leave")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("liveclassmainscreen"), kLiveRoadStepMs);
    }
};

REGISTER_TEST(LiveRoadTest);
#include "live_road_test.moc"
