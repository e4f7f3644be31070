#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/modules/mock_catalogue/view/segmented_pill.h"
#include "app/widgets/tappable.h"
#include "tests/support/test_registry.h"

// The scope pill: the raised box slides from the old segment to the chosen one over a short
// ease-out instead of jumping, and choosing the segment already chosen does nothing.
class SegmentedPillTest : public QObject {
    Q_OBJECT
private slots:
    void raisedBoxSlidesToTheChosenSegment() {
        SegmentedPill pill({QStringLiteral("NEET SS"), QStringLiteral("INI-SS-ET")}, 0);
        pill.resize(320, 40);
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        const QList<Tappable*> segments = pill.findChildren<Tappable*>();
        QCOMPARE(segments.size(), 2);
        QSignalSpy chosen(&pill, &SegmentedPill::chosen);
        // Near each segment's left end, clear of its label: the raised fill or the pill's track.
        const auto raisedOver = [&](int i) {
            // The pointer's hover tint would lie over the fill: the pointer is taken away first.
            for (Tappable* segment : segments) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(segment, &leave);
            }
            const QPoint at = segments[i]->geometry().topLeft() + QPoint(14, segments[i]->height() / 2);
            const QColor c = pill.grab().toImage().pixelColor(at);
            const QColor surface = AppTokens::surface(&pill);
            return std::abs(c.red() - surface.red()) + std::abs(c.green() - surface.green()) + std::abs(c.blue() - surface.blue()) < 10;
        };
        QVERIFY(raisedOver(0) && !raisedOver(1));

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(segments[1], Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(pill.selected(), 1);
        QVERIFY2(raisedOver(0), qPrintable(QString::number(pill.raisedAt())));  // it has only begun to move
        bool between = false;
        while (pill.raisedAt() < 1.0 && clock.elapsed() < 2000) {
            between = between || (pill.raisedAt() > 0.0 && pill.raisedAt() < 1.0);
            QTest::qWait(10);
        }
        QCOMPARE(pill.raisedAt(), 1.0);
        QVERIFY(between);
        QVERIFY(clock.elapsed() >= SegmentedPill::kSlideMs - 40);
        QVERIFY(raisedOver(1) && !raisedOver(0));

        QTest::mouseClick(segments[1], Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(pill.raisedAt(), 1.0);
    }
};

REGISTER_TEST(SegmentedPillTest);
#include "segmented_pill_test.moc"
