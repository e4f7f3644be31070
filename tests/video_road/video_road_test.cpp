#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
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

    // Whether the lecture's picture paints frames rather than its black ground (a grid of samples).
    bool showsPicture() const {
        QWidget* picture = world_->named(QStringLiteral("Lecture video"));
        if (!picture) return false;
        const QImage shot = picture->grab().toImage();
        int lit = 0;
        for (int y = 1; y < 8; ++y)
            for (int x = 1; x < 8; ++x)
                if (qGray(shot.pixel(shot.width() * x / 8, shot.height() * y / 8)) > 40) ++lit;
        return lit > 10;
    }
    // How far along the seek bar its played part is painted (the accent red), from 0 to 1.
    double playedShare() const {
        QWidget* bar = world_->named(QStringLiteral("Position in the lecture"));
        if (!bar) return -1;
        const QImage shot = bar->grab().toImage();
        int last = -1;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, shot.height() / 2);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) last = x;
        }
        return shot.width() > 0 ? double(last + 1) / shot.width() : -1;
    }
    bool clickWhenShown(const QString& name) {
        if (!world_->waitFor("a row", [&] { return world_->named(name) != nullptr; }, kVideoRoadStepMs)) return false;
        MainRoadWorld::click(world_->named(name));
        return true;
    }
    // Videos → Cardiology → `subject`'s topic list → `lecture` playing in the real player.
    bool opensLecture(const QString& subject, const QString& lecture) {
        if (!world_->backTo(QStringLiteral("videolectures"))) return false;
        // The subject's chapters fold and unfold on its click and stay as left from an earlier
        // visit (folded, their rows still answer by name): a row that does not open unfolds them.
        const auto topicList = [this] { return world_->top() == QLatin1String("videotopiclist"); };
        for (int i = 0; i < 2 && !topicList(); ++i) {
            if (!clickWhenShown(QStringLiteral("Cardiology"))) return false;
            world_->settle(600);
            if (!clickWhenShown(subject)) return false;
            QTest::qWaitFor(topicList, 5000);
        }
        if (!topicList() || !clickWhenShown(lecture)) return false;
        return playerPlays();
    }
    // The player page open and its lecture playing.
    bool playerPlays() {
        if (!world_->waitFor("the player", [this] { return world_->top() == QLatin1String("videoplaydetail"); }, kVideoRoadStepMs)) return false;
        // The player's tour is offered on a first visit; declined, it stays out of the way.
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Not now")) != nullptr; }, 2000))
            MainRoadWorld::click(world_->named(QStringLiteral("Not now")));
        return world_->waitFor("the lecture playing", [this] { return showPlayerControls() && world_->named(QStringLiteral("Pause")); },
                               kVideoRoadStepMs);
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
        // Playing: the button offers the pause and the position leaves 00:00. The player's tour
        // question (due two seconds in) is not put over the playing lecture: past its moment
        // the lecture (four seconds long here) has played on with nothing over it.
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->named(QStringLiteral("Pause")), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && !world_->named(QStringLiteral("Position 00:00 of 00:00")) &&
                                     world_->namedStarting(QStringLiteral("Position 00:0")) &&
                                     !world_->namedStarting(QStringLiteral("Position 00:00 of")),
                                 kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && (world_->namedStarting(QStringLiteral("Position 00:03")) ||
                                                          world_->namedStarting(QStringLiteral("Position 00:04"))),
                                 kVideoRoadStepMs);
        QVERIFY(!world_->named(QStringLiteral("Not now")));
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

    // A streamed lecture played to its end keeps its last picture; a speed chosen there and the
    // replay after it keep the picture too, not only the clock.
    void aLectureKeepsItsPictureThroughSpeedAndReplay() {
        // The video home's resume card opens it (begun in today's study session).
        QVERIFY(world_->backTo(QStringLiteral("videolectures")));
        QVERIFY(clickWhenShown(QStringLiteral("Resume: Heart failure pillars")) && playerPlays());
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(), kVideoRoadStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->named(QStringLiteral("Play")) &&
                                     world_->namedStarting(QStringLiteral("Position 00:04")),
                                 kVideoRoadStepMs);
        QVERIFY2(showsPicture(), "black at the end");
        QVERIFY(pressInPlayer(QStringLiteral("Playback speed 1x"), [this] { return world_->named(QStringLiteral("Playback speed 1.25x")) != nullptr; }));
        world_->settle(800);
        QVERIFY2(showsPicture(), "black after a speed change at the end");
        QVERIFY(pressInPlayer(QStringLiteral("Play"), [this] { return world_->named(QStringLiteral("Pause")) != nullptr; }));
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->namedStarting(QStringLiteral("Position 00:01")), kVideoRoadStepMs);
        QVERIFY2(showsPicture(), "black on replay");
        world_->shot(QStringLiteral("video_player_replayed"));
        QVERIFY(world_->backTo(QStringLiteral("videolectures")));
    }

    // A quarter-hour lecture plays a clip as long as its record, and a chapter of the list beside
    // the video seeks to its start: the clock and the seek bar follow.
    void theChapterListSeeksALongLecture() {
        QVERIFY(opensLecture(QStringLiteral("Ischaemic heart disease"), QStringLiteral("Stable angina: from symptoms to stents")));
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->namedStarting(QStringLiteral("Position 00:")) &&
                                     world_->namedStarting(QStringLiteral("Position 00:"))->accessibleName().endsWith(QLatin1String(" of 15:05")),
                                 kVideoRoadStepMs);
        // Paused, so the clock and the bar can only move by the seek.
        QVERIFY(pressInPlayer(QStringLiteral("Pause"), [this] { return world_->named(QStringLiteral("Play")) != nullptr; }));
        // The list's own row (the chapters sheet, when open, has one of the same name).
        QWidget* stress = nullptr;
        QVERIFY(world_->waitFor("the chapter list", [&] {
            for (QWidget* row : world_->window()->findChildren<QWidget*>(QStringLiteral("chapterRow")))
                if (row->isVisible() && row->accessibleName().startsWith(QLatin1String("Chapter 2: Stress tests"))) stress = row;
            return stress != nullptr;
        }));
        MainRoadWorld::click(stress);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->namedStarting(QStringLiteral("Position 05:0")), kVideoRoadStepMs);
        // The bar's played part ends a third of the way along (5:00 of 15:05).
        const double played = playedShare();
        QVERIFY2(played > 0.28 && played < 0.40, qPrintable(QString::number(played)));
        world_->shot(QStringLiteral("video_player_chapter_seek"));
        QVERIFY(world_->backTo(QStringLiteral("videotopiclist")));
    }

    // A chapter chosen as soon as the lecture plays moves the position by minutes in a few
    // seconds: the day's video minutes grow only by the time it played.
    void aChapterSoughtAtOnceAddsOnlyTheTimePlayed() {
        const auto videoToday = [this] {
            return world_->sandboxData(QStringLiteral("/__sandbox/figures?phone=9876500001")).toObject()
                .value(QStringLiteral("study")).toObject().value(QStringLiteral("video_today")).toInt(-1);
        };
        const int before = videoToday();
        QVERIFY(before >= 0);
        QElapsedTimer played;
        played.start();
        // Again from the topic list the last road left open, else from the video home.
        const QString lecture = QStringLiteral("Stable angina: from symptoms to stents");
        if (world_->top() == QLatin1String("videotopiclist")) QVERIFY(clickWhenShown(lecture) && playerPlays());
        else QVERIFY(opensLecture(QStringLiteral("Ischaemic heart disease"), lecture));
        QWidget* stent = nullptr;
        QVERIFY(world_->waitFor("the chapter list", [&] {
            for (QWidget* row : world_->window()->findChildren<QWidget*>(QStringLiteral("chapterRow")))
                if (row->isVisible() && row->accessibleName().startsWith(QLatin1String("Chapter 3: When to stent"))) stent = row;
            return stent != nullptr;
        }));
        MainRoadWorld::click(stent);
        QTRY_VERIFY_WITH_TIMEOUT(showPlayerControls() && world_->namedStarting(QStringLiteral("Position 12:")), kVideoRoadStepMs);
        QVERIFY(world_->backTo(QStringLiteral("videotopiclist")));
        // The closing report goes out as the player closes.
        world_->settle(2000);
        const int after = videoToday();
        const int ranMinutes = int(played.elapsed() / 60'000) + 1;
        QVERIFY2(after >= before && after - before <= ranMinutes,
                 qPrintable(QStringLiteral("%1 -> %2 video minutes in %3 ms").arg(before).arg(after).arg(played.elapsed())));
    }
};

REGISTER_TEST(VideoRoadTest);
#include "video_road_test.moc"
