#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kVideoRoadStepMs = 15000;
}

// The video lectures in the real program: from the home's Videos tile to the video home (its
// module loaded on first use), a subject's chapter, its lectures, and today's study session.
class VideoRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool showPlayerControls() { return world_->showPlayerControls(); }
    // Presses a control of the player's chrome until `opened` holds: on a busy machine the
    // controls may hide between finding the control and the press, which then only taps the picture.
    bool pressInPlayer(const QString& control, const std::function<bool()>& opened) {
        for (int i = 0; i < 3; ++i) {
            if (!showPlayerControls()) return false;
            if (QWidget* w = world_->named(control)) MainRoadWorld::click(w);
            if (QTest::qWaitFor(opened, 5000)) return true;
        }
        return false;
    }

    // Answers the first run's questions ("Use Auto", "Skip", "Not now") until none is left.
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
        QVERIFY(world_->enterTheDemoCode(kVideoRoadStepMs));
        QWidget* last = world_->named(QStringLiteral("Code digit 4"));
        QVERIFY(last);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kVideoRoadStepMs);
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        // A run after another class of this program may start signed in already.
        QTRY_VERIFY_WITH_TIMEOUT(world_->top() == QLatin1String("login") || world_->named(QStringLiteral("Videos")), kVideoRoadStepMs);
        if (world_->top() == QLatin1String("login")) signIn();
        answerFirstRun();
    }
    void cleanupTestCase() { world_.reset(); }

    // Videos → a subject → its chapter's lectures; back, then today's plan plays as a session.
    void videosToASubjectAndTheStudySession() {
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Videos")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Videos")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("videolectures"), kVideoRoadStepMs);
        // The tour offer of the video home comes once; decline it.
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Not now")) != nullptr; }, 4000))
            MainRoadWorld::click(world_->named(QStringLiteral("Not now")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Cardiology")), kVideoRoadStepMs);
        world_->shot(QStringLiteral("video_home"));
        MainRoadWorld::click(world_->named(QStringLiteral("Cardiology")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Ischaemic heart disease")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Ischaemic heart disease")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("videotopiclist"), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("STEMI: from ECG to reperfusion")), kVideoRoadStepMs);
        world_->shot(QStringLiteral("video_topic_list"));
        QVERIFY(world_->backTo(QStringLiteral("videolectures")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Today's plan")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Today's plan")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Play all back-to-back")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Play all back-to-back")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Play session")), kVideoRoadStepMs);
        world_->shot(QStringLiteral("video_study_session"));
    }

    // A lecture of the topic list plays in the real player; it downloads from its quality
    // sheet, shows in the manager, and once on disk plays from the file.
    void aLecturePlaysDownloadsAndPlaysOffline() {
        QVERIFY(world_->backTo(QStringLiteral("videolectures")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Cardiology")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Cardiology")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Ischaemic heart disease")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("Ischaemic heart disease")));
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("STEMI: from ECG to reperfusion")), kVideoRoadStepMs);
        MainRoadWorld::click(world_->named(QStringLiteral("STEMI: from ECG to reperfusion")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("videoplaydetail"), kVideoRoadStepMs);
        // Playing: the button offers the pause and the position leaves 00:00.
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->named(QStringLiteral("Pause")), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && !world_->named(QStringLiteral("Position 00:00 of 00:00")) &&
                                     world_->namedStarting(QStringLiteral("Position 00:0")) &&
                                     !world_->namedStarting(QStringLiteral("Position 00:00 of")),
                                 kVideoRoadStepMs);
        world_->shot(QStringLiteral("video_player"));
        QVERIFY(pressInPlayer(QStringLiteral("Download"), [this] {
            return world_->named(QStringLiteral("Start download")) || world_->namedStarting(QStringLiteral("Download · ~"));
        }));
        world_->shot(QStringLiteral("video_quality_sheet"));
        QWidget* start = world_->named(QStringLiteral("Start download"));
        if (!start) start = world_->namedStarting(QStringLiteral("Download · ~"));
        MainRoadWorld::click(start);
        world_->settle(600);
        QVERIFY(world_->backTo(QStringLiteral("videotopiclist")));
        // The lecture is on disk once its row shows it so; the player then plays the file.
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("STEMI: from ECG to reperfusion")), kVideoRoadStepMs);
        QTest::qWait(3000);
        MainRoadWorld::click(world_->named(QStringLiteral("STEMI: from ECG to reperfusion")));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("videoplaydetail"), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Lecture picture (the downloaded copy)")), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->named(QStringLiteral("Pause")), kVideoRoadStepMs);
        world_->shot(QStringLiteral("video_player_offline"));
        QVERIFY(world_->backTo(QStringLiteral("videotopiclist")));
    }
};

REGISTER_TEST(VideoRoadTest);
#include "video_road_test.moc"
