#include <QList>
#include <QTest>
#include <memory>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/modules/recall/view/recall_bars.h"
#include "app/modules/recall/view/vozaza_stats_screen.h"
#include "tests/support/test_registry.h"

namespace {

// The chart laid out 480 wide, as the statistics page gives it.
std::unique_ptr<RecallBars> laidOut(RecallBars* chart) {
    std::unique_ptr<RecallBars> owned(chart);
    owned->resize(480, owned->height());
    return owned;
}

}  // namespace

// The statistics page's two bar charts at their stated scales: a week's accuracy stands 56 high
// at 100 % and a week without sessions is a 4-high stub; the busiest hour stands 56 high and a
// quiet hour 2.8 (5 % of it); the five hour marks sit in five equal cells under the bars.
class VozazaStatsChartsTest : public QObject {
    Q_OBJECT
private slots:
    void trendBars() {
        QList<VozazaTrendPoint> trend(4);
        trend[0].accuracy = 80;
        trend[2].accuracy = 61;
        trend[3].accuracy = 100;
        const auto chart = laidOut(VozazaStatsScreen::trendChart(trend, nullptr));
        QCOMPARE(chart->barCount(), 4);
        QCOMPARE(chart->barRect(0).height(), 0.8 * 56);
        QCOMPARE(chart->barRect(1).height(), 4.0);
        QCOMPARE(chart->barRect(2).height(), 0.61 * 56);
        QCOMPARE(chart->barRect(3).height(), 56.0);
        // The bars stand on one floor, and the full week's label has room above it.
        QCOMPARE(chart->barRect(1).bottom(), chart->barRect(3).bottom());
        QVERIFY(chart->barRect(3).top() >= 12);
        QVERIFY(chart->height() >= 60);
    }

    void hourBars() {
        QList<int> hours(24, 0);
        hours[9] = 3;
        hours[20] = 3;
        hours[14] = 1;
        const auto chart = laidOut(VozazaStatsScreen::hourChart(hours, nullptr));
        QCOMPARE(chart->barCount(), 24);
        QCOMPARE(chart->barRect(9).height(), 56.0);
        QCOMPARE(chart->barRect(20).height(), 56.0);
        QCOMPARE(chart->barRect(14).height(), 56.0 / 3);
        QCOMPARE(chart->barRect(0).height(), 2.8);
        QCOMPARE(chart->barRect(0).bottom(), chart->barRect(9).bottom());
        // A short list still draws the day's 24 hours.
        QCOMPARE(laidOut(VozazaStatsScreen::hourChart(QList<int>{2, 1}, nullptr))->barCount(), 24);
        // The marks: five equal cells, the first to the left, the last to the right, the rest centred.
        const double cell = 480 / 5.0;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(chart->markRect(i).left(), i * cell);
            QCOMPARE(chart->markRect(i).width(), cell);
            QVERIFY(chart->markRect(i).top() >= chart->barRect(9).bottom());
        }
        QCOMPARE(chart->markAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(chart->markAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(chart->markAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
};

REGISTER_TEST(VozazaStatsChartsTest);
#include "vozaza_stats_charts_test.moc"
