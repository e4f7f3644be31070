/*
 * Two tests open a picker over a bare window, work it with simulated mouse and keys, and check the
 * value its coroutine returns. A helper coroutine copies that result into locals and raises a
 * flag, which the test waits on while events run. Both tests find the open dialog among the
 * window's children, and press its buttons by accessible name.
 */
#include <QCalendarWidget>
#include <QSpinBox>
#include <QTest>

#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/time_picker_dialog.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

namespace {
// Stores the result before raising the flag, so a test that sees done can read out. Both pointers
// refer to the caller's locals, which must live until the task finishes.
template <typename T>
QCoro::Task<void> kitPickersKeep(QCoro::Task<std::optional<T>> task, std::optional<T>* out, bool* done) {
    *out = co_await std::move(task);
    *done = true;
}

// Takes the first button whose accessible name matches exactly, or null when none does.
sheet_parts::CtaButton* kitPickersButton(QWidget* dialog, const QString& name) {
    for (auto* b : dialog->findChildren<sheet_parts::CtaButton*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}
}  // namespace

// The kit's date and time pickers hand back what the student chose, and nothing when cancelled.
class KitPickersTest : public QObject {
    Q_OBJECT

private slots:
    void datePickerKeepsItsBoundsAndHandsBackThePick() {
        QWidget window;
        window.resize(900, 700);
        testing_support::ShellKitScope scope(&window);
        window.show();
        std::optional<QDate> picked;
        bool done = false;
        // A QCoro task starts at once and runs to its first suspension, so the dialog can be
        // looked up on the next line without waiting.
        auto waiter = kitPickersKeep(DatePickerDialog::pick(&window, {QStringLiteral("Exam date"), QDate(2027, 3, 4),
                                                                      QDate(2027, 1, 1), QDate(2027, 12, 31)}),
                                     &picked, &done);
        auto* dialog = window.findChild<DatePickerDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Exam date"));
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(2027, 1, 1));
        QCOMPARE(dialog->calendar()->maximumDate(), QDate(2027, 12, 31));
        dialog->calendar()->setSelectedDate(QDate(2026, 5, 5));  // before the minimum: clamped
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2027, 1, 1));
        dialog->calendar()->setSelectedDate(QDate(2027, 6, 9));
        QTest::mouseClick(kitPickersButton(dialog, QStringLiteral("OK")), Qt::LeftButton);
        QTRY_VERIFY(done);
        QCOMPARE(picked, std::optional<QDate>(QDate(2027, 6, 9)));
    }

    void timePickerEnterPicksAndCancelGivesNothing() {
        QWidget window;
        window.resize(900, 700);
        testing_support::ShellKitScope scope(&window);
        window.show();
        std::optional<QTime> picked;
        bool done = false;
        auto first = kitPickersKeep(TimePickerDialog::pick(&window, QStringLiteral("Start time"), QTime(7, 30)), &picked, &done);
        auto* dialog = window.findChild<TimePickerDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->time(), QTime(7, 30));
        // The second spin box holds the minutes: 7:30 becomes 7:45.
        dialog->findChildren<QSpinBox*>().at(1)->setValue(45);
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(done);
        QCOMPARE(picked, std::optional<QTime>(QTime(7, 45)));

        // Runs any pending deleteLater, so that the lookup below does not find the first dialog
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Still true from the first pick, the flag would end the later wait at once. The old 7:45
        // stays in picked, so an empty value at the end shows that cancelling overwrote it.
        done = false;
        auto second = kitPickersKeep(TimePickerDialog::pick(&window, QStringLiteral("Start time"), QTime()), &picked, &done);
        dialog = window.findChild<TimePickerDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->time(), QTime(9, 0));  // no time yet: a morning default
        QTest::mouseClick(kitPickersButton(dialog, QStringLiteral("Cancel")), Qt::LeftButton);
        QTRY_VERIFY(done);
        QVERIFY(!picked);
    }
};

REGISTER_TEST(KitPickersTest);
#include "kit_pickers_test.moc"
