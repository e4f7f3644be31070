/*
 * Checks the time tracker on a virtual clock, so time passes only when a test advances it. Every
 * case gets a new clock, installed as the global source before any tracker is built, and reads the
 * tracker's HH:MM:SS text to see what was counted.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "tests/support/test_registry.h"

// The per-question time tracker: carried time plus a stopwatch that accumulates across
// stops and starts.
class TimeTrackerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        // The global source is cleared first, so it never points at a destroyed clock.
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void carriesTimeAndAccumulates() {
        TimeTracker tracker(QStringLiteral("00:01:30"));
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:01:30"));
        tracker.start();
        clock_->advance(15'000);
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:01:45"));
        QCOMPARE(tracker.stop(), QStringLiteral("00:01:45"));
        clock_->advance(60'000);  // stopped: not counted
        tracker.start();
        tracker.start();  // a second start changes nothing
        clock_->advance(10'000);
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:01:55"));
        // Disposing drops the carried 90 s along with the 25 s measured, so the next start counts
        // from zero.
        tracker.dispose();
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:00:00"));
        tracker.start();
        clock_->advance(5000);
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:00:05"));
    }

    void hoursAreNotWrapped() {
        TimeTracker tracker;
        tracker.start();
        // This is 360,000,000 ms; the hours field grows to three digits rather than starting again
        // at 24.
        clock_->advance(100LL * 3600 * 1000);
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("100:00:00"));
    }

    // A wall clock set back does not shorten the time spent.
    void wallClockChangesDoNotCount() {
        TimeTracker tracker;
        tracker.start();
        clock_->advance(20'000);
        clock_->setNowMs(clock_->nowMs() - 3'600'000);
        QCOMPARE(tracker.getCurrentTime(), QStringLiteral("00:00:20"));
    }

    void carriedTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");  // empty: refused
        QTest::newRow("plain") << "01:02:03" << "01:02:03";
        QTest::newRow("extra parts ignored") << "00:00:05:99" << "00:00:05";
        // Minutes above 59 are accepted and carried over: 75 minutes read back as 1 h 15 min.
        QTest::newRow("minutes past an hour") << "00:75:00" << "01:15:00";
        QTest::newRow("two parts") << "10:00" << "";
        QTest::newRow("not numbers") << "a:b:c" << "";
        QTest::newRow("empty") << "" << "";
    }
    void carriedTexts() {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        // An empty reading marks a text the constructor must refuse by throwing, so there is no
        // tracker to read.
        if (reading.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(TimeTracker::FormatError, TimeTracker{text});
            return;
        }
        QCOMPARE(TimeTracker(text).getCurrentTime(), reading);
    }
};

REGISTER_TEST(TimeTrackerTest);
#include "time_tracker_test.moc"
