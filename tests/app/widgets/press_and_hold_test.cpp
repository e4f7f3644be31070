#include <QTest>
#include <QWidget>

#include "app/widgets/press_and_hold.h"
#include "tests/support/test_registry.h"

// A card's tap and long press: which gesture calls which action, and the keys that stand for
// them on a desktop.
class PressAndHoldTest : public QObject {
    Q_OBJECT
private slots:
    void gestures() {
        QWidget card;
        card.resize(200, 100);
        card.show();
        int taps = 0, holds = 0;
        PressAndHold::attach(&card, [&] { ++taps; }, [&] { ++holds; });
        QCOMPARE(card.focusPolicy(), Qt::StrongFocus);
        // A click taps.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
        QCOMPARE(holds, 0);
        // Held past the hold time: one long press, and the release adds no tap.
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(QTest::qWaitFor([&] { return holds == 1; }, 3000));
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
        QCOMPARE(holds, 1);
        // Let go outside the card: nothing.
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(taps, 1);
        // Another button is not a press.
        QTest::mouseClick(&card, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
        // The keys: Enter, Return and Space tap; the menu key and Shift+F10 long-press.
        card.setFocus();
        QTest::keyClick(&card, Qt::Key_Return);
        QTest::keyClick(&card, Qt::Key_Enter);
        QTest::keyClick(&card, Qt::Key_Space);
        QCOMPARE(taps, 4);
        QTest::keyClick(&card, Qt::Key_Menu);
        QTest::keyClick(&card, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(holds, 3);
        QTest::keyClick(&card, Qt::Key_F10);  // without Shift: not the menu
        QCOMPARE(holds, 3);
    }

    // A press cut short (the card is hidden while held) never long-presses.
    void hiddenWhileHeld() {
        QWidget card;
        card.resize(200, 100);
        card.show();
        int holds = 0;
        PressAndHold::attach(&card, {}, [&] { ++holds; });
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(10, 10));
        card.hide();
        QTest::qWait(PressAndHold::kHoldMs + 200);
        QCOMPARE(holds, 0);
    }
};

REGISTER_TEST(PressAndHoldTest);
#include "press_and_hold_test.moc"
