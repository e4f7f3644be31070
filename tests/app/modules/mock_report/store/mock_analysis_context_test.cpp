/*
 * Turns a block of count texts into the tutor's screen context and checks both outputs: the
 * readable summary and the exam object in the JSON. The counts arrive as strings, so the data rows
 * cover empty, unreadable and negative texts as well as the rounding of the share.
 */
#include <QTest>

#include "app/modules/mock_report/store/mock_analysis_context.h"
#include "tests/support/test_registry.h"

// The analysis page tells the tutor the attempt's counts and accuracy; a report that lacks a
// count (or sends it unreadable) never gives a wrong share or a division by nothing.
class MockAnalysisContextTest : public QObject {
    Q_OBJECT
private slots:
    void counts_data() {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("accuracy");
        // The total is the sum of the three counts, 30 + 12 + 8 = 50, so skipped questions lower
        // the accuracy.
        QTest::newRow("all three") << "30" << "12" << "8" << "Mock analysis · 30/50 · 60%" << 60;
        // 1 of 8 is 12.5%, and the half goes up to 13.
        QTest::newRow("rounds half up") << "1" << "7" << "0" << "Mock analysis · 1/8 · 13%" << 13;
        // 2 of 3 is 66.67%, which gives 67.
        QTest::newRow("rounds down") << "2" << "1" << "0" << "Mock analysis · 2/3 · 67%" << 67;
        // The total is 0 here, and the accuracy must come out as 0 without dividing by it.
        QTest::newRow("nothing answered") << "" << "" << "0" << "Mock analysis · 0/0 · 0%" << 0;
        // Both "abc" and "-2" become 0, leaving a total of 4. Taking -2 as it stands would make
        // the total 2.
        QTest::newRow("unreadable counts as 0") << "abc" << "4" << "-2" << "Mock analysis · 0/4 · 0%" << 0;
    }
    void counts() {
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        QFETCH(QString, skipped);
        QFETCH(QString, summary);
        QFETCH(int, accuracy);
        mock_details_figures::MarksBlock block;
        block.correct = correct;
        block.incorrect = incorrect;
        block.skipped = skipped;
        const DuzeriScreenContext c = mock_analysis_context::of(block);
        QCOMPARE(c.screen, QStringLiteral("mock_analysis"));
        QCOMPARE(c.summary, summary);
        QVERIFY(!c.restricted);
        const Json exam = c.toJson().at("exam");
        QCOMPARE(exam.at("accuracy_pct").get<int>(), accuracy);
        // The size is checked exactly, so a key added to or removed from the exam object fails
        // here until the count is updated.
        QCOMPARE(exam.size(), std::size_t(4));
    }
};
REGISTER_TEST(MockAnalysisContextTest);
#include "mock_analysis_context_test.moc"
