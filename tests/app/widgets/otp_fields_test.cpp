/*
 * Sends real key presses, clipboard pastes and auto-read codes into two four-cell code fields and
 * checks the cell texts, the focused cell and the callbacks. A shared recorder collects what the
 * field reports, and tests clear it midway to look at one step alone. Focus is part of nearly
 * every check, so each test that follows it first shows and activates the field. The two fields
 * differ on purpose in the expectations: where a paste starts, where focus ends and what Backspace
 * does in a filled cell.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVariantAnimation>

#include "app/services/platform/otp_autofill_service.h"
#include "app/widgets/otp_autofill_field.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "tests/support/test_registry.h"

namespace {

// What a field told its caller.
struct Calls {
    // Lists, not last values, so a callback fired twice or in the wrong order fails the
    // comparison.
    QStringList changed;
    QStringList completed;
};

// Each field class has its own Options type, hence the template. The callbacks hold a reference to
// calls, so the recorder must outlive the field; the tests declare it first for that.
template <typename Field>
typename Field::Options optionsFor(Calls& calls) {
    typename Field::Options o;
    o.onChanged = [&calls](const QString& v) { calls.changed << v; };
    o.onCompleted = [&calls](const QString& v) { calls.completed << v; };
    return o;
}

// Qt gives keyboard focus only inside the active window, so focus checks need this. A failed
// QVERIFY returns from this helper alone; the calling test records the failure and runs on.
void showActive(QWidget& w) {
    w.resize(400, 120);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Goes through the real clipboard and Ctrl+V, so the cell's own key handling is under test;
// whatever the clipboard held is replaced.
void paste(OtpCell* cell, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// Focus movement, paste distribution and Backspace in the two code fields.
class OtpFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void typingMovesFocusAndCompletesOnce() {
        Calls calls;
        OtpField field(optionsFor<OtpField>(calls));
        showActive(field);
        QTRY_COMPARE(field.focusedIndex(), 0);  // autofocus after the first frame
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(field.cell(i), char('1' + i));
            // The focus runs 1, 2, 3 and then -1: the last digit leaves no cell focused.
            QCOMPARE(field.focusedIndex(), i < 3 ? i + 1 : -1);
        }
        QCOMPARE(calls.changed, QStringList({"1", "12", "123", "1234"}));
        QCOMPARE(calls.completed, QStringList({"1234"}));
    }

    void onlyDigitsReachACell() {
        Calls calls;
        OtpField field(optionsFor<OtpField>(calls));
        showActive(field);
        QTest::keyClick(field.cell(0), 'a');
        QTest::keyClick(field.cell(0), '-');
        QCOMPARE(field.cell(0)->text(), QString());
        // Refused keys must not be reported as a change, not even with an unchanged value.
        QVERIFY(calls.changed.isEmpty());
        QTest::keyClick(field.cell(0), '7');
        QTest::keyClick(field.cell(0), '8');  // a full cell refuses more
        QCOMPARE(field.cell(0)->text(), QStringLiteral("7"));
    }

    void backspaceInAnEmptyCellStepsBack() {
        Calls calls;
        OtpField field(optionsFor<OtpField>(calls));
        showActive(field);
        QTest::keyClick(field.cell(0), '1');
        QTest::keyClick(field.cell(1), '2');
        QCOMPARE(field.focusedIndex(), 2);
        calls.changed.clear();
        // One key press does both: cell 2 is empty, so focus moves to cell 1 and its digit goes
        // too, taking "12" to "1".
        QTest::keyClick(field.cell(2), Qt::Key_Backspace);
        QCOMPARE(field.focusedIndex(), 1);
        QCOMPARE(field.cell(1)->text(), QString());
        QCOMPARE(calls.changed, QStringList({"1"}));
        // Backspace in a filled cell deletes its digit and keeps the focus there.
        field.cell(0)->setFocus();
        // Backspace deletes to the left of the cursor, so the cursor has to stand after the digit.
        field.cell(0)->setCursorPosition(1);
        calls.changed.clear();
        QTest::keyClick(field.cell(0), Qt::Key_Backspace);
        QCOMPARE(field.cell(0)->text(), QString());
        QCOMPARE(field.focusedIndex(), 0);
        QCOMPARE(calls.changed, QStringList({""}));
        // Backspace in the empty first cell does nothing.
        calls.changed.clear();
        QTest::keyClick(field.cell(0), Qt::Key_Backspace);
        QCOMPARE(field.focusedIndex(), 0);
        QVERIFY(calls.changed.isEmpty());
    }

    void pasteSpreadsFromThePastingCell_data() {
        QTest::addColumn<QString>("before");  // cells 0 and 1, typed first
        QTest::addColumn<int>("pasteInto");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("completed");
        QTest::newRow("whole code into the first cell") << "" << 0 << "1234" << "1234" << -1 << QStringList{"1234"};
        // Cells 0 and 1 hold "12"; from cell 2 on only "56" fits and "78" is dropped, giving
        // "1256".
        QTest::newRow("surplus dropped after the last cell") << "12" << 2 << "5678" << "1256" << -1 << QStringList{"1256"};
        // Reaching the last cell releases the focus, but completion needs all four digits: the
        // value is just "56".
        QTest::newRow("not complete without the first cells") << "" << 2 << "5678" << "56" << -1 << QStringList{};
        QTest::newRow("separators stripped") << "" << 0 << "12-3" << "123" << 3 << QStringList{};
        QTest::newRow("nothing without digits") << "" << 0 << "abc" << "" << 0 << QStringList{};
    }
    void pasteSpreadsFromThePastingCell() {
        QFETCH(QString, before);
        QFETCH(int, pasteInto);
        QFETCH(QString, clipboard);
        QFETCH(QString, value);
        QFETCH(int, focus);
        QFETCH(QStringList, completed);
        Calls calls;
        OtpField field(optionsFor<OtpField>(calls));
        showActive(field);
        for (int i = 0; i < before.size(); ++i) QTest::keyClick(field.cell(i), before[i].toLatin1());
        // Typing left the focus on the cell after the typed digits, which need not be the pasting
        // one: with nothing typed, the third row still pastes into cell 2.
        field.cell(pasteInto)->setFocus();
        paste(field.cell(pasteInto), clipboard);
        QCOMPARE(field.value(), value);
        QCOMPARE(field.focusedIndex(), focus);
        QCOMPARE(calls.completed, completed);
    }

    void autofillSpreadsAWholeCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QStringList>("completed");
        // Six digits are cut to the first four, and the spread reports one change, not one per
        // cell. Here the focus stays on the last cell, where the other field's paste releases it.
        QTest::newRow("dash and space") << "12-34 56" << QStringList{"1", "2", "3", "4"} << 3 << QStringList{"1234"}
                                        << QStringList{"1234"};
        QTest::newRow("exactly four digits") << "1234" << QStringList{"1", "2", "3", "4"} << 3 << QStringList{"1234"}
                                             << QStringList{"1234"};
        QTest::newRow("three digits") << "123" << QStringList{"1", "2", "3", ""} << 3 << QStringList{"123"} << QStringList{};
        // The letter is dropped before the digits are placed, so 7 and 9 sit side by side and the
        // focus goes to cell 2, the first empty one.
        QTest::newRow("two digits") << "7x9" << QStringList{"7", "9", "", ""} << 2 << QStringList{"79"} << QStringList{};
        QTest::newRow("no digits") << "abc" << QStringList{"", "", "", ""} << -1 << QStringList{} << QStringList{};
    }
    void autofillSpreadsAWholeCode() {
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        QFETCH(int, focus);
        QFETCH(QStringList, changed);
        QFETCH(QStringList, completed);
        // The same code through the auto-read stream and through a paste into any cell.
        for (int route = 0; route < 2; ++route) {
            Calls calls;
            OtpAutofillField field(optionsFor<OtpAutofillField>(calls));
            showActive(field);
            // No cell takes the focus by itself (the bare test window hands it to its first child).
            if (field.focusedIndex() >= 0) field.cell(field.focusedIndex())->clearFocus();
            // The paste goes into cell 2, yet the same cells are expected as for the delivered
            // code: this field fills from cell 0 wherever the paste lands.
            if (route == 0) field.autofillService()->deliver(code);
            else paste(field.cell(2), code);
            for (int i = 0; i < 4; ++i) QCOMPARE(field.cell(i)->text(), cells[i]);
            QCOMPARE(field.focusedIndex(), focus);
            QCOMPARE(calls.changed, changed);
            QCOMPARE(calls.completed, completed);
        }
        QCOMPARE(OtpAutofillField(OtpAutofillField::Options{}).cell(0)->property("autofillHints").toString(), QStringLiteral("oneTimeCode"));
    }

    void autofillTypingAndDeleting() {
        Calls calls;
        OtpAutofillField field(optionsFor<OtpAutofillField>(calls));
        showActive(field);
        field.cell(0)->setFocus();
        for (int i = 0; i < 4; ++i) QTest::keyClick(field.cell(i), char('4' + i));
        QCOMPARE(calls.completed, QStringList({"4567"}));
        QCOMPARE(field.focusedIndex(), -1);  // the fourth digit releases the focus
        field.cell(3)->setFocus();
        field.cell(3)->setCursorPosition(1);
        QTest::keyClick(field.cell(3), Qt::Key_Backspace);
        // Unlike the other field, which keeps the focus on a filled cell after Backspace.
        QCOMPARE(field.focusedIndex(), 2);  // clearing a cell steps back
        QCOMPARE(calls.changed.last(), QStringLiteral("456"));
    }

    void errorShakesThenClears() {
        Calls calls;
        OtpAutofillField field(optionsFor<OtpAutofillField>(calls));
        showActive(field);
        field.distribute(QStringLiteral("9999"));
        // Drops the change reported by the fill, so the list at the end holds only the clearing.
        calls.changed.clear();
        field.setErrorState(0, true);  // same count: colours only, no shake
        QCOMPARE(field.shakeAnimation()->state(), QAbstractAnimation::Stopped);
        // A new count is what starts the shake; the error flag was already true in the call
        // before.
        field.setErrorState(1, true);
        QCOMPARE(field.shakeAnimation()->state(), QAbstractAnimation::Running);
        QCOMPARE(field.shakeAnimation()->duration(), 350);
        // The checks that follow do not retry, so the code must already be cleared and cell 0
        // focused once the animation reads as stopped.
        QTRY_COMPARE_WITH_TIMEOUT(field.shakeAnimation()->state(), QAbstractAnimation::Stopped, 2000);
        QCOMPARE(field.currentCode(), QString());
        QCOMPARE(field.focusedIndex(), 0);
        // Clearing four cells is reported once, with the empty value.
        QCOMPARE(calls.changed, QStringList({""}));
        QCOMPARE(OtpAutofillField::shakeOffset(0), 0.0);
        // The shake has to end where it began, or the cells would stay shifted; the tolerance
        // allows for floating-point rounding.
        QVERIFY(qAbs(OtpAutofillField::shakeOffset(1.0)) < 1e-9);
        QVERIFY(qAbs(OtpAutofillField::shakeOffset(1.0 / 16)) > 6);  // first swing near full width
    }
};

REGISTER_TEST(OtpFieldsTest);
#include "otp_fields_test.moc"
