#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "tests/support/test_registry.h"

// The exam countdown on a virtual clock: duration texts, expiry exactly once, pauses that keep
// the exam's time running, and restarts that leave one ticker.
class CountdownTimerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void durationTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hours") << "01:30:00" << qint64(5400) << "01:30:00";
        QTest::newRow("unpadded parts") << "1:2:3" << qint64(3723) << "01:02:03";
        QTest::newRow("more than 99 hours") << "120:00:00" << qint64(432000) << "120:00:00";
        QTest::newRow("minutes past an hour") << "00:90:00" << qint64(5400) << "01:30:00";
        QTest::newRow("a part that is no number") << "ab:01:00" << qint64(60) << "00:01:00";
        QTest::newRow("no duration") << "00:00:00" << qint64(0) << "00:00:00";
    }
    void durationTexts() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        QCOMPARE(CountdownTimer::parseTimeString(text), seconds);
        CountdownTimer timer(text);
        QCOMPARE(timer.timeText(), shown);
        QCOMPARE(timer.getCurrentTime(), shown);
        QVERIFY(!timer.isRunning());
    }

    void malformedDurationsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("four parts") << "1:2:3:4";
        QTest::newRow("two parts") << "10:00";
        QTest::newRow("one part") << "90";
        QTest::newRow("empty") << "";
    }
    void malformedDurationsAreRefused() {
        QFETCH(QString, text);
        try {
            CountdownTimer timer(text);
            QFAIL("a malformed duration was accepted");
        } catch (const TimeFormatError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid time format. Use HH:MM:SS."));
        }
    }

    // Completes at the first tick with less than a whole second left, once, and stops ticking.
    void expiresOnceAtTheFirstTickBelowOneSecond() {
        CountdownTimer timer(QStringLiteral("00:00:05"));
        QSignalSpy texts(&timer, &CountdownTimer::timeTextChanged);
        int completed = 0;
        int completedAtTick = 0;
        timer.start([&] { ++completed; });
        // Ticks arrive a little after each full second, as real timers do.
        clock_->setNowMs(clock_->nowMs() + 10);
        for (int tick = 1; tick <= 5 && !completed; ++tick) {
            clock_->advance(1000);
            if (completed) completedAtTick = tick;
        }
        QCOMPARE(completed, 1);
        QCOMPARE(completedAtTick, 4);
        QCOMPARE(timer.timeText(), QStringLiteral("00:00:00"));
        QVERIFY(!timer.isRunning());
        QVERIFY(!timer.isTicking());
        clock_->advance(5000);
        QCOMPARE(completed, 1);
        // One notification per second of change, none for a tick that shows the same text.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(clock_->pendingTimers(), 0);
    }

    void pauseKeepsTheExamTimeRunning() {
        CountdownTimer timer(QStringLiteral("00:10:00"));
        int completed = 0;
        timer.start([&] { ++completed; });
        clock_->advance(60'000);
        QCOMPARE(timer.getCurrentTime(), QStringLiteral("00:09:00"));
        timer.pause();
        QVERIFY(timer.isRunning());
        QVERIFY(!timer.isTicking());
        clock_->advance(30'000);
        QCOMPARE(timer.timeText(), QStringLiteral("00:09:00"));  // not ticking while paused
        timer.resume([&] { ++completed; });
        QCOMPARE(timer.timeText(), QStringLiteral("00:08:30"));
        QVERIFY(timer.isTicking());
        QCOMPARE(completed, 0);
    }

    // A hold is a true standstill: however long it lasts the time left stays, a resume meanwhile
    // (the program back from the background) keeps it held, and the release goes on from there
    // to the end, which still comes once.
    void holdStandsStillUntilTheRelease() {
        CountdownTimer timer(QStringLiteral("00:00:10"));
        int completed = 0;
        timer.start([&] { ++completed; });
        clock_->advance(3'000);
        timer.hold();
        QVERIFY(timer.isHeld());
        QVERIFY(!timer.isTicking());
        clock_->advance(5'000);
        QCOMPARE(timer.getCurrentTime(), QStringLiteral("00:00:07"));
        timer.resume([&] { ++completed; });
        QVERIFY(!timer.isTicking());
        clock_->advance(60'000);
        QCOMPARE(timer.getCurrentTime(), QStringLiteral("00:00:07"));
        QCOMPARE(completed, 0);
        timer.release();
        QVERIFY(timer.isTicking());
        QCOMPARE(timer.getCurrentTime(), QStringLiteral("00:00:07"));
        clock_->advance(2'000);
        QCOMPARE(timer.timeText(), QStringLiteral("00:00:05"));
        clock_->advance(10'000);
        QCOMPARE(completed, 1);
        QVERIFY(!timer.isRunning());
        QCOMPARE(clock_->pendingTimers(), 0);
    }

    void resumeAfterTheEndCompletesAtOnce() {
        CountdownTimer timer(QStringLiteral("00:00:30"));
        int completed = 0;
        timer.start([&] { ++completed; });
        timer.pause();
        clock_->advance(45'000);
        QCOMPARE(completed, 0);
        timer.resume([&] { ++completed; });
        QCOMPARE(completed, 1);
        QVERIFY(!timer.isTicking());
        QVERIFY(!timer.isRunning());
        QCOMPARE(clock_->pendingTimers(), 0);
    }

    void stopEndsWithoutCallingBack() {
        CountdownTimer timer(QStringLiteral("00:01:00"));
        int completed = 0;
        timer.start([&] { ++completed; });
        clock_->advance(20'000);
        timer.stop();
        clock_->advance(20'000);
        QCOMPARE(timer.getCurrentTime(), QStringLiteral("00:00:40"));  // the last computed value
        timer.resume([&] { ++completed; });
        QVERIFY(!timer.isTicking());
        clock_->advance(60'000);
        QCOMPARE(completed, 0);
    }

    void startTwiceRestartsWithOneTicker() {
        CountdownTimer timer(QStringLiteral("00:02:00"));
        int completed = 0;
        timer.start([&] { ++completed; });
        clock_->advance(50'000);
        timer.start([&] { ++completed; });
        QCOMPARE(clock_->pendingTimers(), 1);
        clock_->advance(1000);
        QCOMPARE(timer.timeText(), QStringLiteral("00:01:59"));
        clock_->advance(200'000);
        QCOMPARE(completed, 1);
    }

    // After dispose nothing is published any more, even by a late read.
    void disposeReleasesTheTicker() {
        CountdownTimer timer(QStringLiteral("00:01:00"));
        QSignalSpy texts(&timer, &CountdownTimer::timeTextChanged);
        timer.start({});
        timer.dispose();
        QCOMPARE(clock_->pendingTimers(), 0);
        clock_->advance(5000);
        timer.getCurrentTime();
        QCOMPARE(texts.size(), 0);
    }
};

REGISTER_TEST(CountdownTimerTest);
#include "countdown_timer_test.moc"
