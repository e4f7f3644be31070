/*
 * Checks how a list of attempts becomes the comparison table: filterValid drops attempts with too
 * small a share answered, and buildTable turns the rest into numbered columns and labelled rows.
 * Expected cells hold a text, a change chip and a flag for a change for the better. Where the chip
 * is empty the flag is false.
 */
#include <QTest>

#include "app/modules/mock_report/store/attempt_comparison.h"
#include "tests/support/test_registry.h"

using namespace attempt_comparison;
using exam_attempts_model::Attempt;

namespace {

// The total is fixed at 200, which is where "/200" in the expected Score cells comes from.
Attempt attempt(qint64 n, qint64 marks, qint64 rank, QString accuracy, qint64 correct, qint64 incorrect, qint64 skipped) {
    Attempt a;
    a.isAttemptcount = n;
    a.mymark = marks;
    a.totalMarks = 200;
    a.userRank = rank;
    a.accuracyPercentage = std::move(accuracy);
    a.correctAnswers = correct;
    a.incorrectAnswers = incorrect;
    a.skippedAnswers = skipped;
    return a;
}

// The pointer looks into the given table, so that table must outlive it. A label that isn't there
// gives null.
const Row* rowNamed(const Table& t, const QString& label) {
    for (const Row& r : t.rows)
        if (r.label == label) return &r;
    return nullptr;
}

}  // namespace

// Which attempts count, the columns' order, each change against the column before it, its sign,
// unit and colour, and the rows left out once results are declared.
class AttemptComparisonTest : public QObject {
    Q_OBJECT
private slots:
    void validity_data() {
        QTest::addColumn<qint64>("answered");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<bool>("valid");
        // The share is answered over answered plus skipped: 1 of 5 is 20% and counts, 1 of 6 is
        // about 17% and does not.
        QTest::newRow("1 of 5 counts") << qint64(1) << qint64(4) << true;
        QTest::newRow("1 of 6 does not") << qint64(1) << qint64(5) << false;
        QTest::newRow("nothing counted") << qint64(0) << qint64(0) << false;
        QTest::newRow("all answered") << qint64(10) << qint64(0) << true;
    }
    void validity() {
        QFETCH(qint64, answered);
        QFETCH(qint64, skipped);
        QTEST(filterValid({attempt(1, 0, 1, "0", answered, 0, skipped)}).size() == 1, "valid");
    }

    void table() {
        // The numbers come out of order and attempt 4 answered 1 of 100, so three columns sorted
        // by number must remain.
        const QList<Attempt> given{attempt(3, 150, 101, "74", 70, 20, 10), attempt(1, 120, 120, "70", 60, 25, 4),
                                   attempt(2, 140, 108, "75.5", 62, 20, 7), attempt(4, 10, 900, "1", 1, 0, 99)};
        const QList<Attempt> valid = filterValid(given);
        QCOMPARE(valid.size(), 3);
        const Table t = buildTable(valid, false);
        QCOMPARE(t.columns, QStringList({"Attempt 1", "Attempt 2", "Attempt 3"}));
        QStringList labels;
        for (const Row& r : t.rows) labels << r.label;
        // QCOMPARE leaves the function on failure, so the rowNamed results below are dereferenced
        // only once these labels are known to exist.
        QCOMPARE(labels, QStringList({"Score", "Rank", "Accuracy", "Attempted", "Skipped"}));
        // Each change against the column to its left; lower is better for rank and skipped.
        QCOMPARE(rowNamed(t, "Score")->cells, (QList<Cell>{{"120/200", "", false}, {"140/200", "+20", true}, {"150/200", "+10", true}}));
        QCOMPARE(rowNamed(t, "Rank")->cells, (QList<Cell>{{"#120", "", false}, {"#108", "-12", true}, {"#101", "-7", true}}));
        QCOMPARE(rowNamed(t, "Accuracy")->cells, (QList<Cell>{{"70%", "", false}, {"75.5%", "+5.5%", true}, {"74%", "-1.5%", false}}));
        // Attempted is correct plus incorrect: 70 + 20 = 90 against 62 + 20 = 82 gives +8.
        QCOMPARE(rowNamed(t, "Attempted")->cells[2], (Cell{"90", "+8", true}));
        QCOMPARE(rowNamed(t, "Skipped")->cells, (QList<Cell>{{"4", "", false}, {"7", "+3", false}, {"10", "+3", false}}));
    }

    void unchangedAndUnreadable() {
        const Table t = buildTable({attempt(1, 100, 50, "70", 50, 10, 5), attempt(2, 100, 50, "70.0", 50, 10, 5),
                                    attempt(3, 100, 50, "n/a", 50, 10, 5)},
                                   true);
        // With true as the second argument the Rank row is left out, so four of the five rows
        // stay.
        QVERIFY(!rowNamed(t, "Rank"));
        QCOMPARE(t.rows.size(), 4);
        const Row* accuracy = rowNamed(t, "Accuracy");
        // "70" and "70.0" are compared as numbers, while the cell keeps the text as it was given.
        QCOMPARE(accuracy->cells[1], (Cell{"70.0%", "", false}));  // no change, no chip
        QCOMPARE(accuracy->cells[2], (Cell{"n/a%", "-70.0%", false}));  // reads as 0
        QVERIFY(rowNamed(t, "Score")->cells[1].chip.isEmpty());
    }

    void emptyTexts() {
        QCOMPARE(emptyText(1), QStringLiteral("Only one valid attempt so far — submit a second attempt to compare."));
        QCOMPARE(emptyText(0), QStringLiteral("No valid attempts to compare yet."));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp, not
// in a header.
REGISTER_TEST(AttemptComparisonTest);
#include "attempt_comparison_test.moc"
