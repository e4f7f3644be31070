/*
 * Draws the same rounded frame with QPainter::drawRoundedRect and with RoundedFramePainter::paint
 * on equal canvases, then compares the two images pixel by pixel. Each data row gives the box,
 * radius, fill, line width, pixel ratio and offset. The reference is drawn once per row and the
 * painter under test runs twice against it, so both of its results answer to the same image. A row
 * passes when no colour channel differs by more than 2.
 */
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdlib>

#include "app/widgets/attempt/rounded_frame_painter.h"
#include "tests/support/test_registry.h"

namespace {

// The image holds size × dpr device pixels while painters keep working in logical units: 640 × 200
// at ratio 1.5 gives 960 × 300 pixels. The opaque fill gives a see-through frame something to
// blend with.
QImage canvas(QSize size, double dpr) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    return image;
}

// The largest difference of one colour channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Keeps the worst single channel rather than a mean, so one wrong corner pixel is not
            // hidden by thousands of matching ones.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace

// The copied rounded frame looks like the drawn one: for cells and cards, whole and fractional
// positions and line widths, opaque and see-through fills, both pixel ratios, first drawn and
// then taken from the cache.
class RoundedFramePainterTest : public QObject {
    Q_OBJECT
private slots:
    void looksLikeTheDrawnFrame_data() {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("dpr");
        QTest::addColumn<QPoint>("moved");
        const QColor surface(Qt::white), accentSoft(0xE8, 0xE4, 0xFB), seeThrough(0x5B, 0x4B, 0xD6, 0x40);
        QTest::newRow("palette cell, 1.2 line") << QRectF(2.6, 2.6, 34.8, 34.8) << 8.0 << surface << 1.2 << 1.0 << QPoint();
        QTest::newRow("palette cell, 1.6 line, moved") << QRectF(2.8, 2.8, 34.4, 34.4) << 8.0 << accentSoft << 1.6 << 1.0 << QPoint(40, 7);
        QTest::newRow("option card, thin line") << QRectF(0.84, 0.84, 598.32, 70.32) << 16.0 << surface << 0.84 << 1.0 << QPoint();
        QTest::newRow("option card chosen, 1.5 line") << QRectF(1.5, 1.5, 597, 69) << 16.0 << accentSoft << 1.5 << 1.0 << QPoint(3, 120);
        QTest::newRow("option card at pixel ratio 2") << QRectF(1.5, 1.5, 597, 69) << 16.0 << accentSoft << 1.5 << 2.0 << QPoint();
        // At ratio 1.5 the offset of 1 becomes 1.5 device pixels and falls between pixels; in the
        // other rows the offset stays whole.
        QTest::newRow("cell at pixel ratio 1.5: drawn") << QRectF(2.6, 2.6, 34.8, 34.8) << 8.0 << surface << 1.2 << 1.5 << QPoint(1, 1);
        QTest::newRow("see-through fill") << QRectF(1, 1, 120, 48) << 12.0 << seeThrough << 2.0 << 1.0 << QPoint();
        // Two corners of radius 9 use 18 of the 20 units, leaving only 2 of straight edge.
        QTest::newRow("too small for its corners: drawn") << QRectF(1, 1, 20, 20) << 9.0 << surface << 1.5 << 1.0 << QPoint();
    }
    void looksLikeTheDrawnFrame() {
        QFETCH(QRectF, box);
        QFETCH(double, radius);
        QFETCH(QColor, fill);
        QFETCH(double, width);
        QFETCH(double, dpr);
        QFETCH(QPoint, moved);
        const QColor border(0x5B, 0x4B, 0xD6);
        const QSize size(640, 200);
        QImage drawn = canvas(size, dpr);
        {
            // The block ends this painter before the image is read; p.end() does the same for the
            // copy.
            QPainter p(&drawn);
            p.translate(moved);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(border, width));
            p.setBrush(fill);
            p.drawRoundedRect(box, radius, radius);
        }
        for (int round = 0; round < 2; ++round) {  // drawn into the cache, then taken from it
            QImage copied = canvas(size, dpr);
            QPainter p(&copied);
            p.translate(moved);
            RoundedFramePainter::paint(p, box, radius, fill, border, width);
            p.end();
            QVERIFY2(largestDifference(drawn, copied) <= 2, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(largestDifference(drawn, copied))));
        }
    }
};

REGISTER_TEST(RoundedFramePainterTest);
#include "rounded_frame_painter_test.moc"
