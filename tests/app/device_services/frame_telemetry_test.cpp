/*
 * Feeds the frame telemetry service made-up durations and checks the counts, averages and
 * percentages in its JSON snapshot, then runs the real feed against painted widget windows. The
 * tests of the service create a DeviceWorld first, because that resets the telemetry singleton and
 * puts its time under the virtual clock; without it, frames of an earlier test would show up in
 * the lifetime counts.
 */
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/services/device/frame_telemetry_service.h"
#include "app/services/device/frame_timing_feed.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;

namespace {

// Builds a batch from durations in microseconds. Starts lie 20,000 µs apart whatever the
// durations, so a 40,049 µs frame overlaps the next one; the expected values rest on the length of
// each frame, not on the gaps.
FrameTimingBatch framesOf(const QList<qint64>& micros) {
    FrameTimingBatch batch;
    qint64 at = 1'000'000;
    for (qint64 us : micros) {
        batch.append(FrameTiming{at, at + us});
        at += 20'000;
    }
    return batch;
}

// Both readers use at(), which throws on a missing key, so a renamed snapshot field fails the test
// instead of reading as zero.
qint64 number(const Json& snapshot, const char* key) { return snapshot.at(key).get<qint64>(); }
double decimal(const Json& snapshot, const char* key) { return snapshot.at(key).get<double>(); }

// A widget that takes a few milliseconds to paint, so its frames are measurable.
class SlowPainter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Puts a floor of 3 ms under a paint, which theFeedMeasuresWidgetFrames compares with
        // 3,000 µs.
        QTest::qSleep(3);
    }
};

}  // namespace

class FrameTelemetryTest : public QObject {
    Q_OBJECT
private slots:
    void noFramesShowsZeros() {
        DeviceWorld world;
        const Json snap = FrameTelemetryService::instance().snapshot();
        // Comparing the dumped text also fixes the key order and the number types: counts are
        // integers, while percentages and times keep their decimal as 0.0.
        QCOMPARE(QString::fromStdString(snap.dump()),
                 QStringLiteral(R"({"window_seconds":60,"window_total_frames":0,"window_jank_frames":0,"window_severe_jank":0,)"
                                R"("window_jank_pct":0.0,"window_avg_ms":0.0,"window_max_ms":0.0,"lifetime_total_frames":0,)"
                                R"("lifetime_jank_frames":0,"lifetime_severe_jank":0,"lifetime_jank_pct":0.0})"));
    }

    void framesAreClassifiedAtTheThresholds_data() {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<bool>("jank");
        QTest::addColumn<bool>("severe");
        QTest::newRow("smooth") << qint64(8'000) << false << false;
        // Both limits belong to the milder side: 16,700 µs is still smooth and 16,701 is jank;
        // 33,000 is plain jank and 33,001 is severe as well.
        QTest::newRow("exactly 16.7 ms") << qint64(16'700) << false << false;
        QTest::newRow("16.701 ms") << qint64(16'701) << true << false;
        QTest::newRow("exactly 33 ms") << qint64(33'000) << true << false;
        QTest::newRow("33.001 ms") << qint64(33'001) << true << true;
    }
    void framesAreClassifiedAtTheThresholds() {
        QFETCH(qint64, micros);
        QFETCH(bool, jank);
        QFETCH(bool, severe);
        DeviceWorld world;
        auto& telemetry = FrameTelemetryService::instance();
        telemetry.onFrameTimings(framesOf({micros}));
        const Json snap = telemetry.snapshot();
        // The batch holds a single frame, so the expected flag cast to 0 or 1 is the whole count.
        QCOMPARE(number(snap, "window_jank_frames"), qint64(jank));
        QCOMPARE(number(snap, "window_severe_jank"), qint64(severe));
        QCOMPARE(number(snap, "lifetime_jank_frames"), qint64(jank));
        QCOMPARE(number(snap, "lifetime_severe_jank"), qint64(severe));
    }

    // Several batches add up; averages, maxima and percentages are rounded to one decimal.
    void batchesAddUpAndRound() {
        DeviceWorld world;
        auto& telemetry = FrameTelemetryService::instance();
        telemetry.onFrameTimings(framesOf({10'000, 20'000, 40'049}));
        // An empty batch must leave the frame count, and with it the average, as it was.
        telemetry.onFrameTimings(framesOf({}));
        telemetry.onFrameTimings(framesOf({10'000, 10'000, 10'000}));
        const Json snap = telemetry.snapshot();
        QCOMPARE(number(snap, "window_total_frames"), qint64(6));
        // 20,000 and 40,049 µs are over 16.7 ms, and the second is over 33 ms too. Two of six
        // frames give 33.3 percent.
        QCOMPARE(number(snap, "window_jank_frames"), qint64(2));
        QCOMPARE(number(snap, "window_severe_jank"), qint64(1));
        QCOMPARE(decimal(snap, "window_jank_pct"), 33.3);
        QCOMPARE(decimal(snap, "window_avg_ms"), 16.7);  // 100,049 µs / 6 frames
        QCOMPARE(decimal(snap, "window_max_ms"), 40.0);
        QCOMPARE(number(snap, "lifetime_total_frames"), qint64(6));
        QCOMPARE(decimal(snap, "lifetime_jank_pct"), 33.3);
    }

    // The window restarts on the first batch or snapshot at least 60 whole seconds after it
    // began; the lifetime counts carry on.
    void theWindowRollsAfterSixtySeconds() {
        DeviceWorld world;
        // With auto-advance off, time moves just by the advance calls below, so the window's edge
        // can be hit to the millisecond.
        world.clock().setAutoAdvance(false);
        auto& telemetry = FrameTelemetryService::instance();
        telemetry.onFrameTimings(framesOf({50'000, 8'000}));
        // 59,999 ms is 59 whole seconds, so the window must still be open.
        world.clock().advance(59'999);
        QCOMPARE(number(telemetry.snapshot(), "window_total_frames"), qint64(2));
        // Arrives while the old window is open, so after the roll it is left in the lifetime
        // counts alone.
        telemetry.onFrameTimings(framesOf({20'000}));
        world.clock().advance(1);
        telemetry.onFrameTimings(framesOf({9'000}));  // rolls first, then counts
        Json snap = telemetry.snapshot();
        QCOMPARE(number(snap, "window_total_frames"), qint64(1));
        QCOMPARE(number(snap, "window_jank_frames"), qint64(0));
        QCOMPARE(decimal(snap, "window_max_ms"), 9.0);
        // Lifetime frames are 50,000, 8,000, 20,000 and 9,000 µs. The first and third are jank,
        // hence 50.0 percent, and the first is severe.
        QCOMPARE(number(snap, "lifetime_total_frames"), qint64(4));
        QCOMPARE(number(snap, "lifetime_jank_frames"), qint64(2));
        QCOMPARE(number(snap, "lifetime_severe_jank"), qint64(1));
        QCOMPARE(decimal(snap, "lifetime_jank_pct"), 50.0);

        world.clock().advance(60'000);  // a quiet minute: the snapshot itself rolls
        snap = telemetry.snapshot();
        QCOMPARE(number(snap, "window_total_frames"), qint64(0));
        QCOMPARE(decimal(snap, "window_avg_ms"), 0.0);
        QCOMPARE(number(snap, "lifetime_total_frames"), qint64(4));
    }

    // Started twice, the service listens once, and the app's own frames reach its counts.
    void startListensOnceToTheAppsFrames() {
        DeviceWorld world;
        auto& telemetry = FrameTelemetryService::instance();
        telemetry.start();
        telemetry.start();
        QVERIFY(telemetry.isStarted());
        int feeds = 0;
        // Looks among the application's direct children; a second start that installed another
        // feed would make this two.
        for (QObject* child : qApp->children()) feeds += qobject_cast<FrameTimingFeed*>(child) ? 1 : 0;
        QCOMPARE(feeds, 1);
        SlowPainter widget;
        widget.resize(100, 60);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.update();
        QTRY_VERIFY(number(telemetry.snapshot(), "lifetime_total_frames") > 0);
    }

    // The feed times the real frames of a widget window and hands each over.
    void theFeedMeasuresWidgetFrames() {
        QList<FrameTiming> frames;
        // Declared after frames, so the feed and its callback are gone before the list they append
        // to.
        std::unique_ptr<FrameTimingFeed> feed(FrameTimingFeed::install([&frames](const FrameTimingBatch& batch) { frames.append(batch); }));
        QVERIFY(feed);
        SlowPainter widget;
        widget.resize(120, 80);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_VERIFY(widget.paints > 0);
        // Throws away the frames of the first showing, so the one measured below comes from the
        // update.
        frames.clear();
        const int paintsBefore = widget.paints;
        widget.update();
        QTRY_VERIFY(widget.paints > paintsBefore);
        QTRY_VERIFY(!frames.isEmpty());
        QVERIFY2(frames.last().totalUs() >= 3'000, qPrintable(QString::number(frames.last().totalUs())));
    }
};

REGISTER_TEST(FrameTelemetryTest);
#include "frame_telemetry_test.moc"
