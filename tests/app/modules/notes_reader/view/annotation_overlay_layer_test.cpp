#include <QImage>
#include <QTest>

#include "app/modules/notes_reader/view/annotation_overlay_layer.h"
#include "tests/support/test_registry.h"

// How one record is painted over its page.
class AnnotationOverlayLayerTest : public QObject {
    Q_OBJECT
private slots:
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
};

REGISTER_TEST(AnnotationOverlayLayerTest);
#include "annotation_overlay_layer_test.moc"
