#include <QElapsedTimer>
#include <QTest>

#include "app/modules/auth/view/preparing_for_screen.h"
#include "tests/support/test_registry.h"

// A choice of the target-exam picker takes its chosen look over 160 ms, and gives it up the same
// way; a row built chosen shows so at once.
class PreparingOptionRowTest : public QObject {
    Q_OBJECT
private slots:
    void theChosenLookBlendsIn() {
        PreparingOptionRow row(QStringLiteral("Super Speciality"), [] {});
        row.resize(320, 54);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QElapsedTimer clock;
        clock.start();
        row.setSelected(true);
        QCOMPARE(row.selectionShown(), 0.0);
        QTest::qWait(60);
        QVERIFY2(row.selectionShown() > 0.0 && row.selectionShown() < 1.0, qPrintable(QString::number(row.selectionShown())));
        QTRY_COMPARE_WITH_TIMEOUT(row.selectionShown(), 1.0, 1000);
        QVERIFY(clock.elapsed() >= 150);
        row.setSelected(false);
        QTRY_COMPARE_WITH_TIMEOUT(row.selectionShown(), 0.0, 1000);
    }

    void aRowBuiltChosenShowsAtOnce() {
        PreparingOptionRow row(QStringLiteral("NEET SS"), [] {});
        row.setSelected(true);
        QCOMPARE(row.selectionShown(), 1.0);
        QCOMPARE(row.accessibleDescription(), QStringLiteral("selected"));
    }
};

REGISTER_TEST(PreparingOptionRowTest);
#include "preparing_option_row_test.moc"
