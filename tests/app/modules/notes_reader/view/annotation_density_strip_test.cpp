#include <QTest>

#include "app/modules/notes_reader/view/annotation_density_strip.h"
#include "app/widgets/tappable.h"
#include "tests/support/test_registry.h"

// Where the ticks of the annotations beside the PDF stand, and what a tap on one asks for.
class AnnotationDensityStripTest : public QObject {
    Q_OBJECT
private slots:
    void tickTop_data() {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<double>("top");
        QTest::newRow("first page at the top") << 0 << 10 << 0.0;
        QTest::newRow("page 6 of 10") << 5 << 10 << 200.0;
        QTest::newRow("last page") << 9 << 10 << 360.0;
        QTest::newRow("past the end: bottom") << 12 << 10 << 400.0;
        QTest::newRow("no pages counts one") << 0 << 0 << 0.0;
        QTest::newRow("more than 9999 pages") << 4999 << 20000 << 4999.0 / 9999.0 * 400.0;
    }
    void tickTop() {
        QFETCH(int, pageIndex);
        QFETCH(int, pageCount);
        QFETCH(double, top);
        QCOMPARE(AnnotationDensityStrip::tickTop(pageIndex, pageCount, 400), top);
    }

    // No pages or no records: only the 14-point space. A record past the last page keeps its
    // tick inside the strip; a tap on page 1's tick asks for page 1.
    void ticksAndTaps() {
        int asked = 0;
        AnnotationDensityStrip strip([&asked](int page) { asked = page; });
        strip.resize(14, 400);
        strip.show();
        AnnotationOverlayItem first;
        first.type = QStringLiteral("highlight");
        AnnotationOverlayItem beyond;
        beyond.pageIndex = 30;
        beyond.type = QStringLiteral("note");
        strip.setItems({first, beyond}, 0);
        QCOMPARE(strip.ticks().size(), 0);
        QCOMPARE(strip.width(), AnnotationDensityStrip::kWidth);
        strip.setItems({first, beyond}, 10);
        QCOMPARE(strip.ticks().size(), 2);
        QCOMPARE(strip.ticks()[0]->toolTip(), QString("p1 \u00B7 highlight"));
        QCOMPARE(strip.ticks()[1]->geometry(), QRect(0, 400 - AnnotationDensityStrip::kTickHeight, 14, 8));
        QTest::mouseClick(strip.ticks()[0], Qt::LeftButton);
        QCOMPARE(asked, 1);
        QTest::mouseClick(strip.ticks()[1], Qt::LeftButton);
        QCOMPARE(asked, 31);
    }
};

REGISTER_TEST(AnnotationDensityStripTest);
#include "annotation_density_strip_test.moc"
