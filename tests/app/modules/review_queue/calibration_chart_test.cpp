/*
 * Feeds rows of bucket, accuracy and expected point through CalibrationChart::pointFor for an area
 * of 400 by 176 and compares the result.
 */
#include <QTest>

#include "app/modules/review_queue/view/calibration_chart.h"
#include "tests/support/test_registry.h"

// Where a bucket of the calibration curve lands in the drawing area: confidence along x,
// accuracy up from the bottom.
class CalibrationChartTest : public QObject {
    Q_OBJECT

private slots:
    void bucketPoints_data() {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("sure and right: top right") << 100 << 100.0 << QPointF(400, 0);
        QTest::newRow("unsure and wrong: bottom left") << 0 << 0.0 << QPointF(0, 176);
        QTest::newRow("on the diagonal") << 50 << 50.0 << QPointF(200, 88);
        // x is 90 / 100 * 400 = 360. Since y grows downwards, 25 % accuracy lies at 176 * (1 -
        // 0.25) = 132, in the lower part of the area.
        QTest::newRow("overconfident") << 90 << 25.0 << QPointF(360, 132);
    }
    void bucketPoints() {
        QFETCH(int, bucket);
        QFETCH(double, accuracy);
        QFETCH(QPointF, point);
        CalibrationBucket b;
        b.bucket = bucket;
        b.accuracyPct = accuracy;
        QCOMPARE(CalibrationChart::pointFor(b, QSizeF(400, 176)), point);
    }
};

REGISTER_TEST(CalibrationChartTest);
#include "calibration_chart_test.moc"
