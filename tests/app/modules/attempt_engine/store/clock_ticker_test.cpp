#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/clock_ticker.h"
#include "tests/support/test_registry.h"

// Tickers on a shared beat: started apart, they tick in the same firing, once per interval each;
// the beat ends with its last ticker, and a ticker that stops or restarts in its own tick is
// neither lost nor ticked twice.
class ClockTickerTest : public QObject {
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

    // The second ticker joins the first one's beat: both tick at the first one's seconds.
    void tickersStartedApartTickTogether_data() {
        QTest::addColumn<bool>("onBeat");
        QTest::addColumn<int>("timers");   // timers pending once both run
        QTest::addColumn<int>("secondAt");  // ms after the first start of the second ticker's first tick
        QTest::newRow("on the beat") << true << 1 << 1000;
        QTest::newRow("each its own") << false << 2 << 1300;
    }
    void tickersStartedApartTickTogether() {
        QFETCH(bool, onBeat);
        QFETCH(int, timers);
        QFETCH(int, secondAt);
        QList<qint64> first, second;
        const qint64 t0 = Clock::monotonicMs();
        ClockTicker a, b;
        const auto start = [onBeat](ClockTicker& t, std::function<void()> fn) {
            if (onBeat) t.startOnBeat(1000, std::move(fn));
            else t.start(1000, std::move(fn));
        };
        start(a, [&] { first << Clock::monotonicMs() - t0; });
        clock_->advance(300);
        start(b, [&] { second << Clock::monotonicMs() - t0; });
        QCOMPARE(clock_->pendingTimers(), timers);
        clock_->advance(2700);
        QCOMPARE(first, (QList<qint64>{1000, 2000, 3000}));
        QCOMPARE(second.value(0), qint64(secondAt));
        QCOMPARE(second.size(), onBeat ? 3 : 2);
    }

    // Stopping every ticker ends the beat; a new ticker starts one of its own from its start.
    void theBeatEndsWithItsLastTicker() {
        int ticks = 0;
        {
            ClockTicker a, b;
            a.startOnBeat(1000, [&] { ++ticks; });
            b.startOnBeat(1000, [&] { ++ticks; });
            clock_->advance(1000);
            QCOMPARE(ticks, 2);
            a.stop();
            clock_->advance(1000);
            QCOMPARE(ticks, 3);
        }
        QCOMPARE(clock_->pendingTimers(), 0);
        clock_->advance(400);
        ClockTicker c;
        c.startOnBeat(1000, [&] { ++ticks; });
        clock_->advance(999);
        QCOMPARE(ticks, 3);
        clock_->advance(1);
        QCOMPARE(ticks, 4);
    }

    // A ticker that stops itself, or restarts, in its tick: the others still tick once, and the
    // restarted one ticks again at the next firing.
    void stopOrRestartInsideATick() {
        int stopped = 0, restarted = 0, other = 0;
        ClockTicker stopper, restarter, bystander;
        stopper.startOnBeat(1000, [&] {
            ++stopped;
            stopper.stop();
        });
        std::function<void()> again = [&] {
            ++restarted;
            restarter.startOnBeat(1000, again);
        };
        restarter.startOnBeat(1000, again);
        bystander.startOnBeat(1000, [&] { ++other; });
        clock_->advance(3000);
        QCOMPARE(stopped, 1);
        QCOMPARE(restarted, 3);
        QCOMPARE(other, 3);
        // The last ticker stopping itself inside the firing ends the beat safely.
        restarter.stop();
        ClockTicker last;
        bystander.stop();
        last.startOnBeat(1000, [&] { last.stop(); });
        clock_->advance(1000);
        QVERIFY(!last.isActive());
        QCOMPARE(clock_->pendingTimers(), 0);
    }
};

REGISTER_TEST(ClockTickerTest);
#include "clock_ticker_test.moc"
