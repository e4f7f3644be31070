#include <QTest>
#include <memory>

#include "app/widgets/kit_color.h"
#include "app/widgets/tick_spinner.h"
#include "tests/support/test_registry.h"

// The twelve-tick indicator: the lead tick in the active colour, the ticks behind it fading into
// the inactive one, half a turn behind and beyond wholly inactive; the lead goes round while
// the indicator is shown and rests while it is hidden.
class TickSpinnerTest : public QObject {
    Q_OBJECT
private slots:
    void leadAndTrail() {
        auto window = std::make_unique<QWidget>();
        auto* ticks = new TickSpinner(20, 1000, kit_color::fixed(QColor(0, 0, 255)), kit_color::fixed(QColor(200, 200, 200)), window.get());
        QCOMPARE(ticks->size(), QSize(40, 40));
        QCOMPARE(ticks->tickColor(0), QColor(0, 0, 255));
        const QColor next = ticks->tickColor(TickSpinner::kTicks - 1);
        QVERIFY(next != QColor(0, 0, 255) && next != QColor(200, 200, 200));
        QCOMPARE(ticks->tickColor(6), QColor(200, 200, 200));
        QCOMPARE(ticks->tickColor(1), QColor(200, 200, 200));  // ahead of the lead: not lit yet
        window->show();
        QVERIFY(ticks->running());
        QTRY_VERIFY_WITH_TIMEOUT(ticks->tickColor(0) != QColor(0, 0, 255), 1000);
        window->hide();
        QVERIFY(!ticks->running());
    }
};

REGISTER_TEST(TickSpinnerTest);
#include "tick_spinner_test.moc"
