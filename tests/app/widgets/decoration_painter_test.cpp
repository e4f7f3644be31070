/*
 * Paints the same shadow in two ways onto equal canvases and compares them channel by channel. One
 * test sets the sliced painting against the shadow blurred at full size and allows a small
 * difference. The other sets an alpha-only template against its colour copy and allows none. Both
 * run at normal and double pixel density.
 */
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "app/helpers/decoration_painter.h"
#include "tests/support/test_registry.h"

namespace {

// The canvas a shadow of `box` is painted on, with room for its spill.
QImage shadowCanvas(const QRectF& box, double dpr) {
    // The 200 extra units leave 100 on each side of a box placed at (100, 100). A 420 by 300 box
    // at density 2 gets 620 by 500 units, which is 1240 by 1000 pixels.
    QImage image((box.size() + QSizeF(200, 200)).toSize() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it is cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    return image;
}

// Returns the largest single difference, not a sum: pixels that differ by 2 in alpha and 1 in red
// give 2. Both images must have 32-bit pixels and b must be at least as large as a, since only a's
// size bounds the loops.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({worst, std::abs(qAlpha(ra[x]) - qAlpha(rb[x])), std::abs(qRed(ra[x]) - qRed(rb[x])),
                              std::abs(qGreen(ra[x]) - qGreen(rb[x])), std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
        }
    }
    return worst;
}

}  // namespace

// Shadows of large boxes are painted from a small blurred template stretched in nine slices (a
// long, low box in three, along its length); they must look like the shadow blurred at full size,
// which is what smaller boxes still get.
class DecorationPainterTest : public QObject {
    Q_OBJECT

private slots:
    void slicedShadowMatchesTheFullBlur_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("spread");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("dpr");
        QTest::newRow("dialog card") << QSizeF(560, 420) << 20.0 << 24.0 << 0.0 << QPointF(0, 12) << 1.0;
        QTest::newRow("wide bar, small blur") << QSizeF(900, 80) << 12.0 << 4.0 << 0.0 << QPointF(0, 1) << 1.0;
        QTest::newRow("spread out") << QSizeF(300, 300) << 16.0 << 10.0 << 4.0 << QPointF(2, 4) << 1.0;
        QTest::newRow("pulled in") << QSizeF(300, 200) << 8.0 << 12.0 << -3.0 << QPointF(0, 6) << 1.0;
        QTest::newRow("square corners") << QSizeF(400, 240) << 0.0 << 8.0 << 0.0 << QPointF(0, 2) << 1.0;
        QTest::newRow("high density screen") << QSizeF(420, 300) << 20.0 << 16.0 << 0.0 << QPointF(0, 8) << 2.0;
        QTest::newRow("wide button, large blur") << QSizeF(600, 47) << 12.0 << 16.0 << 0.0 << QPointF(0, 8) << 1.0;
        QTest::newRow("wide button, half pixels") << QSizeF(571.5, 47.5) << 12.0 << 16.0 << 0.0 << QPointF(0.5, 8.5) << 1.0;
        QTest::newRow("wide button, high density") << QSizeF(420, 47) << 12.0 << 16.0 << 0.0 << QPointF(0, 8) << 2.0;
        QTest::newRow("tall narrow rail") << QSizeF(60, 500) << 8.0 << 16.0 << 2.0 << QPointF(3, 4) << 1.0;
        // The ending "black" matters: the test picks the shadow's colour by it, so renaming this
        // row would change what it paints.
        QTest::newRow("dialog card, black") << QSizeF(560, 420) << 20.0 << 60.0 << 0.0 << QPointF(0, 24) << 1.0;
    }
    void slicedShadowMatchesTheFullBlur() {
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, blur);
        QFETCH(double, spread);
        QFETCH(QPointF, offset);
        QFETCH(double, dpr);
        const QColor colour = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("black")) ? QColor(0, 0, 0, 31)
                                                                                                          : QColor(20, 30, 60, 90);
        const BoxShadow shadow{colour, offset, blur, spread};
        const QRectF box(QPointF(100, 100), size);
        const double margin = DecorationPainter::shadowSliceMargin(radius, shadow);
        // A box no longer than twice the margin on either side is not sliced, and the test would
        // then compare the full blur with itself. For the 600 by 47 button it is the width that
        // has to pass.
        QVERIFY2(size.width() > 2 * margin || size.height() > 2 * margin, "the case must be long enough to slice");

        QImage sliced = shadowCanvas(box, dpr);
        {
            QPainter p(&sliced);
            DecorationPainter::paintShadows(p, box, radius, {shadow});
        }
        QImage whole = shadowCanvas(box, dpr);
        {
            QPainter p(&whole);
            // The image carries a border for the blur and the spread, so it is drawn that much up
            // and to the left. In the "spread out" row, with offset (2, 4) and spread 4, its
            // corner lands at (98 - pad, 100 - pad).
            const double pad = DecorationPainter::shadowExtent({BoxShadow{shadow.color, {}, blur, 0}}) + 1;
            p.drawImage(box.topLeft() + offset - QPointF(pad + spread, pad + spread),
                        DecorationPainter::shadowImage(size, radius, shadow, dpr));
        }
        // Stretching a template rounds differently from a full blur, so up to 3 of 255 levels are
        // accepted in any channel.
        QVERIFY2(largestChannelDifference(sliced, whole) <= 3,
                 qPrintable(QStringLiteral("differs by %1").arg(largestChannelDifference(sliced, whole))));
    }

    // A black shadow's template is its alpha alone, a quarter of the colour image, and paints the
    // same pixels as that colour image, stretched or not, at either density; a coloured glow
    // keeps its colours.
    void blackShadowsKeepTheirAlphaOnly() {
        for (const double dpr : {1.0, 2.0}) {
            const BoxShadow black{QColor(0, 0, 0, 31), QPointF(0, 24), 60, 0};
            const QImage alpha = DecorationPainter::shadowImage(QSizeF(80, 60), 20, black, dpr);
            QCOMPARE(alpha.format(), QImage::Format_Alpha8);
            // Alpha8 converts to black with the same alpha, which is the colour image the shadow
            // would otherwise be.
            const QImage colour = alpha.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(alpha.depth() * 4, colour.depth());
            const auto paint = [&](const QImage& image) {
                QImage canvas = shadowCanvas(QRectF(0, 0, 700, 500), dpr);
                // On a light, opaque ground the black shadow shows in the colour channels too, not
                // only in alpha.
                canvas.fill(QColor(240, 242, 245));
                QPainter p(&canvas);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The fractional position makes the painter interpolate between pixels, where the
                // two formats could drift apart.
                p.drawImage(QPointF(10.5, 20.25), image);
                // Two pixel columns from the middle, in the image's own pixels. They are stretched
                // to 250 units across, while dividing the height by the density keeps them
                // unscaled downwards.
                const QRectF middle(image.width() / 2.0 - 1, 0, 2, image.height());
                p.drawImage(QRectF(300.3, 40, 250, image.height() / dpr), image, middle);
                return canvas;
            };
            QCOMPARE(largestChannelDifference(paint(alpha), paint(colour)), 0);
            const BoxShadow glow{QColor(110, 60, 220, 90), QPointF(0, 8), 16, 0};
            // One alpha channel cannot hold the glow's colour, so this template must keep all
            // four.
            QCOMPARE(DecorationPainter::shadowImage(QSizeF(80, 60), 20, glow, dpr).format(), QImage::Format_ARGB32_Premultiplied);
        }
    }
};

REGISTER_TEST(DecorationPainterTest);
#include "decoration_painter_test.moc"
