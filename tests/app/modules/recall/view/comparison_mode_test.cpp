#include <QLineEdit>
#include <QTest>

#include "app/modules/recall/view/comparison_cell_field.h"
#include "app/modules/recall/view/comparison_mode.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

namespace {

// A 2-column table of `rows` rows: row i holds the cells "a<i>" and "b<i>", except that the
// expected texts given replace the first ones.
VozazaItem cmpItem(int rows, const QStringList& firstCells = {}) {
    VozazaItem item;
    item.id = QStringLiteral("cmp-1");
    item.headers = {QStringLiteral("Hypo"), QStringLiteral("Hyper")};
    int n = 0;
    for (int i = 0; i < rows; ++i) {
        VozazaComparisonRow row;
        row.label = QStringLiteral("R%1").arg(i + 1);
        for (const char* side : {"alpha", "beta"}) {
            row.cells << (n < firstCells.size() ? firstCells[n] : QStringLiteral("%1 %2").arg(QLatin1String(side)).arg(i + 1));
            ++n;
        }
        item.rows << row;
    }
    return item;
}

}  // namespace

// The comparison grid: the chip's title, a heading per column, a cell per expected text; the
// score, rating and correct flag on each side of the 80 % and 50 % turns; the result cells'
// texts; and a table with no rows.
class ComparisonModeTest : public QObject {
    Q_OBJECT
private slots:
    void title_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("chip");
        QTest::newRow("front") << "Thyroid states" << "Endocrine" << "Thyroid states";
        QTest::newRow("topic") << "" << "Endocrine" << "Endocrine";
        QTest::newRow("neither") << "" << "" << "Comparison";
    }
    void title() {
        QFETCH(QString, front);
        QFETCH(QString, topic);
        QFETCH(QString, chip);
        RecallModeWorld w;
        VozazaItem item = cmpItem(1);
        item.front = front;
        item.topic = topic;
        ComparisonMode mode(item, w.rate());
        mode.resize(600, 520);
        mode.show();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("recallChipText")), QStringList{chip});
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("Hypo")));
        QVERIFY(RecallModeWorld::texts(&mode, QString()).contains(QStringLiteral("R1")));
        QCOMPARE(mode.fields().size(), 2);
        QCOMPARE(mode.fields()[0]->hint(), QStringLiteral("—"));
    }

    // `right` cells of `rows` x 2 filled with their expected texts, the rest left wrong.
    void score_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::newRow("8 of 10: good") << 5 << 8 << "8 / 10 correct" << int(VozazaRating::good) << true;
        QTest::newRow("10 of 10: good, never easy") << 5 << 10 << "10 / 10 correct" << int(VozazaRating::good) << true;
        QTest::newRow("7 of 10: hard") << 5 << 7 << "7 / 10 correct" << int(VozazaRating::hard) << false;
        QTest::newRow("5 of 10: hard") << 5 << 5 << "5 / 10 correct" << int(VozazaRating::hard) << false;
        QTest::newRow("4 of 10: again") << 5 << 4 << "4 / 10 correct" << int(VozazaRating::again) << false;
        QTest::newRow("no rows: 0 / 0, again") << 0 << 0 << "0 / 0 correct" << int(VozazaRating::again) << false;
    }
    void score() {
        QFETCH(int, rows);
        QFETCH(int, right);
        QFETCH(QString, score);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        RecallModeWorld w;
        const VozazaItem item = cmpItem(rows);
        ComparisonMode mode(item, w.rate());
        mode.resize(700, 600);
        mode.show();
        w.clock.advance(4200);
        QStringList expected;
        for (const VozazaComparisonRow& r : item.rows) expected << r.cells;
        for (int i = 0; i < mode.fields().size(); ++i) QTest::keyClicks(mode.fields()[i], i < right ? expected[i].toUpper() : QStringLiteral("zzz"));
        // Enter in a cell does not check.
        if (!mode.fields().isEmpty()) QTest::keyClick(mode.fields()[0], Qt::Key_Return);
        QVERIFY(!mode.checked());
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("comparisonCheck")));
        QVERIFY(mode.checked());
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(int(w.rated[0].rating), rating);
        QCOMPARE(w.rated[0].correct, correct);
        QCOMPARE(w.rated[0].ms, 4200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("comparisonScore")), QStringList{score});
        QVERIFY(!mode.findChild<QWidget*>(QStringLiteral("comparisonCheck")));
        QVERIFY(mode.findChildren<ComparisonCellField*>().isEmpty());
        QCOMPARE(mode.findChildren<QWidget*>(QStringLiteral("comparisonPassed")).size(), right);
        QCOMPARE(mode.findChildren<QWidget*>(QStringLiteral("comparisonFailed")).size(), rows * 2 - right);
        // Passed cells show what was typed; failed ones the expected text, never the wrong one.
        QStringList shown;
        for (int i = 0; i < rows * 2; ++i) shown << (i < right ? expected[i].toUpper() : expected[i]);
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("comparisonResultText")), shown);
        if (right == 8) recallModeShot(&mode, QStringLiteral("mode_comparison_marked"));
    }

    // 2 of 3 (67 %) rates hard; an empty expected cell passes blank and counts in the total; a
    // passed blank cell shows its (empty) expected text; a row longer than the headings shows all.
    void oddCells() {
        RecallModeWorld w;
        VozazaItem item = cmpItem(1, {QStringLiteral("TSH"), QString()});
        item.rows[0].cells << QStringLiteral("T4");
        ComparisonMode mode(item, w.rate());
        mode.resize(700, 600);
        mode.show();
        QCOMPARE(mode.fields().size(), 3);
        QTest::keyClicks(mode.fields()[0], QStringLiteral("hypothy tsh"));
        QTest::keyClicks(mode.fields()[2], QStringLiteral("t4"));
        RecallModeWorld::click(mode.findChild<QWidget*>(QStringLiteral("comparisonCheck")));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.rated.size() == 1; }));
        QCOMPARE(w.rated[0].rating, VozazaRating::hard);
        QVERIFY(!w.rated[0].correct);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("comparisonScore")), QStringList{"2 / 3 correct"});
        QCOMPARE(RecallModeWorld::texts(&mode, QStringLiteral("comparisonResultText")), (QStringList{"TSH", "", "t4"}));
    }
};

REGISTER_TEST(ComparisonModeTest);
#include "comparison_mode_test.moc"
