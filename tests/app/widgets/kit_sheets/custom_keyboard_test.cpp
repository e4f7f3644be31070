#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>

#include "app/widgets/contact_change_flow.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/custom_keyboard.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;

// The on-screen number pad: what each key does to the field it types into, and the pad as the
// change-contact sheet opens it.
class CustomKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closed");
        QTest::newRow("back on an empty field") << "" << QStringList{"←"} << "" << false;
        QTest::newRow("one digit, then back") << "" << QStringList{"7", "←"} << "" << false;
        QTest::newRow("three digits, then back") << "" << QStringList{"1", "2", "3", "←"} << "12" << false;
        QTest::newRow("done keeps the text") << "98" << QStringList{"Done"} << "98" << true;
        QTest::newRow("an eleventh digit is refused") << "9876543210" << QStringList{"7"} << "9876543210" << false;
    }
    void keys() {
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(bool, closed);
        QLineEdit field;
        field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), &field));
        field.setText(start);
        bool wasClosed = false;
        for (const QString& key : keys) applyKeyboardKey(&field, key, [&wasClosed] { wasClosed = true; });
        QCOMPARE(field.text(), text);
        QCOMPARE(wasClosed, closed);
    }

    // The pad's gaps: 8 between the handle and the keys, 3 between digit rows, 4 above the row
    // of "←" and "Done", whose two keys are equal and 8 apart; 0 is centred under 8.
    void layout() {
        CustomKeyboard pad([](const QString&) {});
        pad.resize(360, pad.sizeHint().height());
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        const auto box = [&](const char* label) { return pad.key(QString::fromUtf8(label))->geometry(); };
        const QWidget* handle = pad.findChild<QWidget*>(QStringLiteral("PadHandle"));
        QVERIFY(handle);
        QCOMPARE(handle->size(), QSize(44, 4));
        QCOMPARE(box("1").top() - handle->geometry().bottom() - 1, 8);
        QCOMPARE(box("4").top() - box("1").bottom() - 1, 3);
        QCOMPARE(box("←").top() - box("0").bottom() - 1, 4);
        QCOMPARE(box("Done").left() - box("←").right() - 1, 8);
        QCOMPARE(box("Done").width(), box("←").width());
        QCOMPARE(box("0").center().x(), box("8").center().x());
        QCOMPARE(box("1").top(), 12 + 4 + 8);
    }

    // The sheet's pad button takes the focus off the field, and the pad's keys type into it.
    void padOfTheChangeSheet() {
        FakeKitHost host;
        auto shown = CustomChangeMobileBottomSheet::show(&host.window, true, contact_change::ContactChangeActions{});
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        QVERIFY(sheet && sheet->padButton());
        sheet->input()->setFocus();
        sheet->padButton()->click();
        auto* pad = host.lastAs<CustomKeyboard>();
        QVERIFY(pad);
        QVERIFY(!sheet->input()->hasFocus());
        QVERIFY(pad->property(kit_host::kBareSheetProperty).toBool());  // transparent backdrop, no card
        for (const char* label : {"9", "8", "7", "←", "0"}) QTest::keyClick(pad->key(QString::fromUtf8(label)), Qt::Key_Space);
        QCOMPARE(sheet->input()->text(), QStringLiteral("980"));
        static_cast<QAbstractButton*>(pad->key(QStringLiteral("Done")))->click();
        QVERIFY(host.last()->closed);
        QCOMPARE(sheet->input()->text(), QStringLiteral("980"));
        QVERIFY(!host.shown[0]->closed);  // the change sheet stays
        QVERIFY(!CustomChangeMobileBottomSheet(false, {}).padButton());  // e-mail is typed
    }
};

REGISTER_TEST(CustomKeyboardTest);
#include "custom_keyboard_test.moc"
