#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

// How one record is painted over its page.
class AnnotationOverlayLayerTest : public QObject {
    Q_OBJECT
private slots:
    // The shipped faces, so that a label's weight changes its width as it does in the app.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    // A note is an 18 × 18 marker whose shadow is soft: it fades out over a few points below the
    // marker (offset 1, blurred), rather than ending in a hard one-point edge.
    void noteMarkerCastsASoftShadow() {
        AnnotationOverlayLayer layer;
        layer.resize(100, 100);
        AnnotationOverlayItem note;
        note.type = QStringLiteral("note");
        note.bbox = QList<double>{40, 40, 200, 200};
        note.color = QStringLiteral("#FF1E88E5");
        layer.setItems({note});
        layer.setPages({QVariantMap{{"page", 1}, {"x", 0}, {"y", 0}, {"width", 100}, {"height", 100},
                                    {"pointWidth", 100}, {"pointHeight", 100}}});
        QCOMPARE(layer.drawn().first().rect, QRectF(40, 40, 18, 18));
        QImage shot(layer.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        layer.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(shot.pixelColor(42, 49).rgb(), QColor(0x1E88E5).rgb());
        // Below the marker the shadow fades: darker next to it, fainter further down, gone far off.
        const int near = shot.pixelColor(49, 58).alpha(), further = shot.pixelColor(49, 60).alpha();
        QVERIFY2(near > further && further > 0, qPrintable(QString("%1 %2").arg(near).arg(further)));
        QVERIFY(near <= 51);
        QVERIFY(shot.pixelColor(49, 62).alpha() > 0);
        QCOMPARE(shot.pixelColor(49, 66).alpha(), 0);
        // Above it (the offset pushes the shadow down) less shows than below.
        QVERIFY(shot.pixelColor(49, 39).alpha() < near);
    }

    // A record without a box takes the corner badge; its pill is wide enough for the whole label
    // in the heavy face it is drawn in, so no letter is cut off at the pill's end.
    void badgeHoldsItsWholeLabel() {
        AnnotationOverlayLayer layer;
        layer.resize(320, 120);
        AnnotationOverlayItem item;
        item.type = QStringLiteral("WWWWMMMM review drawing");
        item.color = QStringLiteral("#1E88E5");
        layer.setItems({item});
        layer.setPages({QVariantMap{{"page", 1}, {"x", 0}, {"y", 0}, {"width", 320}, {"height", 120},
                                    {"pointWidth", 320}, {"pointHeight", 120}}});
        const auto drawn = layer.drawn();
        QVERIFY(drawn.size() == 1 && drawn.first().badge);
        const QRect pill = drawn.first().rect.toAlignedRect();
        QCOMPARE(pill.right(), 320 - 6 - 1);
        QCOMPARE(pill.top(), 6);
        QImage shot(layer.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        layer.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        // The label's white ink, right of the icon and its gap.
        const auto inkSpan = [](const QImage& image, int fromX) {
            int left = INT_MAX, right = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = fromX; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > 200 && c.red() > 220 && c.green() > 220 && c.blue() > 220) left = qMin(left, x), right = qMax(right, x);
                }
            return right < 0 ? 0 : right - left + 1;
        };
        const int shown = inkSpan(shot.copy(pill), 20);
        // The same label unclipped, in the overline style at weight 800.
        QFont font = AppTokens::overline(&layer).font;
        font.setWeight(QFont::ExtraBold);
        QImage free(600, 40, QImage::Format_ARGB32_Premultiplied);
        free.fill(Qt::transparent);
        {
            QPainter p(&free);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPointF(10, 28), item.type);
        }
        const int whole = inkSpan(free, 0);
        QVERIFY(whole > 100);
        QVERIFY2(qAbs(shown - whole) <= 1, qPrintable(QString("%1 of %2").arg(shown).arg(whole)));
    }
};

REGISTER_TEST(AnnotationOverlayLayerTest);
#include "annotation_overlay_layer_test.moc"
