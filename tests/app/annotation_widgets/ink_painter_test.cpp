/*
 * Paints a few strokes onto a small pane and reads the alpha of single pixels back, so coverage
 * and opacity are judged but colour is not. Strokes come from one builder, pass through paintPane
 * together with the pen's day filter and the current time, and return as an image probed near the
 * edge where ink should end. The thumbnail test takes another path: it hands paintThumb a painter
 * on an image of its own. The tests share no state, so their order does not matter.
 */
#include <QTest>

#include "app/widgets/ink_painter.h"
#include <QPainter>

#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using ink::InkStroke;

namespace {

// The highlight flag has three states: true for a highlighter, false for a pen, and unset, which
// paints at an opacity of its own. The colour is fully opaque, so an alpha below 255 in the result
// comes from the painter.
InkStroke painterTestStroke(QList<QPointF> pts, double width, std::optional<bool> highlight, bool eraser = false) {
    InkStroke s;
    s.points = std::move(pts);
    s.width = width;
    s.highlight = highlight;
    s.eraser = eraser;
    s.color = 0xFF1E88E5;
    return s;
}

// Alpha 0 means no ink touched the pixel. The position must lie inside the image, because
// QImage::pixel gives no defined result outside it.
int painterAlphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

// With recentDays left at 0 the time filter is off, so tests that leave strokes undated still see
// them painted.
QImage painterPane(const QList<InkStroke>& strokes, qint64 recentDays = 0, qint64 now = 0) {
    InkPaintInput in;
    in.strokes = strokes;
    in.pen.recentDays = recentDays;
    in.nowMs = now;
    return ink_painter::paintPane(QSize(100, 100), 1.0, in);
}

}  // namespace

// The pane's pixels against what each stroke kind must cover: dot radii, widths from pressure,
// the eraser clearing only earlier ink, stored alpha replaced, and the time filter.
class InkPainterTest : public QObject {
    Q_OBJECT

private slots:
    // A dot's radius is width × 0.75 within 3 to 24: probe just inside and just outside it.
    void dotRadii_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<std::optional<bool>>("highlight");
        QTest::addColumn<int>("radius");
        QTest::newRow("pen width 3: raised to 3") << 3.0 << std::optional<bool>(false) << 3;
        QTest::newRow("highlighter width 3: 16 wide, 12") << 3.0 << std::optional<bool>(true) << 12;
        QTest::newRow("pen width 20: 15") << 20.0 << std::optional<bool>(false) << 15;
    }
    void dotRadii() {
        QFETCH(double, width);
        QFETCH(std::optional<bool>, highlight);
        QFETCH(int, radius);
        const QImage image = painterPane({painterTestStroke({QPointF(50, 50)}, width, highlight)});
        // The pixel at the radius itself is not judged, as a smoothed edge may cover it in part.
        // For radius 3 the probes are x 52, which must have ink, and x 54, which must have none.
        QVERIFY(painterAlphaAt(image, 50 + radius - 1, 50) > 0);
        QCOMPARE(painterAlphaAt(image, 50 + radius + 1, 50), 0);
    }

    void opacityReplacesStoredAlpha_data() {
        QTest::addColumn<std::optional<bool>>("highlight");
        QTest::addColumn<int>("alpha");
        // Expected alphas are the opacity times 255, rounded: 0.85 gives 216.75 and so 217, 0.3
        // gives 76.5 and so 77, 0.55 gives 140.25 and so 140.
        QTest::newRow("pen 0.85") << std::optional<bool>(false) << 217;
        QTest::newRow("highlighter 0.3") << std::optional<bool>(true) << 77;
        QTest::newRow("no flag 0.55") << std::optional<bool>() << 140;
    }
    void opacityReplacesStoredAlpha() {
        QFETCH(std::optional<bool>, highlight);
        QFETCH(int, alpha);
        InkStroke s = painterTestStroke({QPointF(10, 50), QPointF(90, 50)}, 6, highlight);
        s.color = 0x801E88E5;  // half alpha stored
        // Multiplying the stored 128 by the opacity would give about 109 for the pen, far from
        // 217. The margin of 2 only absorbs rounding.
        QVERIFY(qAbs(painterAlphaAt(painterPane({s}), 50, 50) - alpha) <= 2);
    }

    // Pressures (one per point) set each segment's width: 20 × 1.5 is held at 24, 20 × 0.2 is 4.
    void pressureWidths_data() {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<int>("halfWidth");
        QTest::newRow("clamped at 24") << 1.5 << 12;
        QTest::newRow("4 wide") << 0.2 << 2;
    }
    void pressureWidths() {
        QFETCH(double, pressure);
        QFETCH(int, halfWidth);
        InkStroke s = painterTestStroke({QPointF(10, 50), QPointF(90, 50)}, 20, false);
        // Both ends carry the same pressure, so the width does not depend on how a segment
        // combines its two points.
        s.pressures = QList<double>{pressure, pressure};
        const QImage image = painterPane({s});
        QVERIFY(painterAlphaAt(image, 50, 50 + halfWidth - 1) > 0);
        // Two pixels of room are left for a smoothed edge: the 4 wide line spans y 48 to 52, and y
        // 54 must be clear.
        QCOMPARE(painterAlphaAt(image, 50, 50 + halfWidth + 2), 0);
    }

    // A highlighter keeps its broad translucent path whatever pressures its stroke carries: one
    // path at least 16 wide, not the thin segments a pen with those pressures would draw.
    void highlighterIgnoresPressures() {
        InkStroke s = painterTestStroke({QPointF(10, 50), QPointF(90, 50)}, 3, true);
        s.pressures = QList<double>{0.2, 0.2};
        const QImage image = painterPane({s});
        // A path 16 wide reaches 8 to each side of y 50, so the pixel at 57 is the last one inside
        // it.
        QVERIFY(painterAlphaAt(image, 50, 57) > 0);
        const int middle = painterAlphaAt(image, 50, 50);
        // One layer at 0.3 gives about 77. Two overlapping layers would give about 130, so the
        // range also shows that the ink was laid down once.
        QVERIFY2(middle > 55 && middle < 100, qPrintable(QString::number(middle)));
    }

    // An eraser clears ink drawn before it (a disc of 18 for a dot), not ink drawn after it.
    void eraserClearsOnlyEarlierInk() {
        const InkStroke under = painterTestStroke({QPointF(0, 50), QPointF(100, 50)}, 10, false);
        const InkStroke eraser = painterTestStroke({QPointF(50, 50)}, 3, std::nullopt, true);
        const QImage erased = painterPane({under, eraser});
        QCOMPARE(painterAlphaAt(erased, 50, 50), 0);
        // This probe is 16 from the eraser's centre, inside its radius of 18; the next one, 22
        // away, must keep its ink.
        QCOMPARE(painterAlphaAt(erased, 66, 50), 0);
        QVERIFY(painterAlphaAt(erased, 72, 50) > 0);
        // List order is paint order: the same line put after the eraser covers the cleared spot
        // again.
        const QImage redrawn = painterPane({under, eraser, under});
        QVERIFY(painterAlphaAt(redrawn, 50, 50) > 0);
    }

    // With a 7 day window, the stroke 8 days old is hidden and the one a day old stays. A stroke
    // without a time is hidden too, but only while the filter is on.
    void recentDaysHidesOldAndUndatedStrokes() {
        const qint64 day = 86'400'000;
        const qint64 now = 100 * day;
        InkStroke old = painterTestStroke({QPointF(20, 20)}, 10, false);
        old.time = now - 8 * day;
        InkStroke undated = painterTestStroke({QPointF(50, 50)}, 10, false);
        InkStroke recent = painterTestStroke({QPointF(80, 80)}, 10, false);
        recent.time = now - day;
        const QImage filtered = painterPane({old, undated, recent}, 7, now);
        QCOMPARE(painterAlphaAt(filtered, 20, 20), 0);
        QCOMPARE(painterAlphaAt(filtered, 50, 50), 0);
        QVERIFY(painterAlphaAt(filtered, 80, 80) > 0);
        const QImage all = painterPane({old, undated, recent}, 0, now);
        QVERIFY(painterAlphaAt(all, 20, 20) > 0 && painterAlphaAt(all, 50, 50) > 0);
    }

    // Normalized points are fractions of the surface: x 0.1 to 0.3 on a 40 wide thumbnail lands at
    // 4 to 12, and y 0.5 at 20. Ink at x 30 would mean the stroke had been stretched or moved to
    // fill the thumbnail.
    void thumbnailKeepsThePlaceOnItsSurface() {
        InkStroke left = painterTestStroke({QPointF(0.1, 0.5), QPointF(0.3, 0.5)}, 3, false);
        left.normalized = true;
        QImage thumb(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this fill the check for alpha 0 would
        // mean nothing.
        thumb.fill(Qt::transparent);
        QPainter p(&thumb);
        ink_painter::paintThumb(p, QSizeF(40, 40), left);
        p.end();
        QVERIFY(painterAlphaAt(thumb, 10, 20) > 0);
        QCOMPARE(painterAlphaAt(thumb, 30, 20), 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it.
REGISTER_TEST(InkPainterTest);
#include "ink_painter_test.moc"
