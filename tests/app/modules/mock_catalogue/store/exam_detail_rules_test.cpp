/*
 * Checks the rules behind the exam page: whether a mock may be started, how the last attempt is
 * summed up, which attempts count, and how hard the mock was for the cohort. Many tests build a
 * list of attempts from compact rows and then ask about an index in it. The share of answered
 * questions runs through these rules: an incomplete attempt stays visible, but shows no score and
 * is passed over for the best mark and for comparisons. The start check gets the current moment as
 * an argument, so its result does not depend on when the tests run.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/exam_detail_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace exam_detail_rules;

namespace {
// (correct, incorrect, skipped, marks) per attempt, oldest first.
QList<Attempt> attempts(const QList<std::array<int, 4>>& rows) {
    QList<Attempt> out;
    int n = 0;
    for (const auto& r : rows) {
        Attempt a;
        // Ordinals start at 1 and follow the position, so index 0 is attempt 1. A test that needs
        // the two to disagree changes the ordinal afterwards.
        a.isAttemptcount = ++n;
        a.correctAnswers = r[0];
        a.incorrectAnswers = r[1];
        a.skippedAnswers = r[2];
        a.mymark = r[3];
        a.totalMarks = 200;
        // Accuracy is text and the same for each row, whatever the answer counts say. Labels that
        // show 62.5% or 63% therefore prove that this field is used, not a value worked out from
        // the counts.
        a.accuracyPercentage = QStringLiteral("62.5");
        out << a;
    }
    return out;
}
TestExamPaperListModel paperWith(const Json& j) { return TestExamPaperListModel::fromJson(j); }
}  // namespace

// Starting a mock, the last attempt's summary, which attempts count, and the cohort difficulty.
class ExamDetailRulesTest : public QObject {
    Q_OBJECT
private slots:
    void startButton_data() {
        QTest::addColumn<Json>("paperJson");
        QTest::addColumn<int>("routeCount");  // -1: absent
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("nowOffsetMs");  // from "from" (or a fixed time without a window)
        QTest::addColumn<bool>("shown");
        const QString from = QStringLiteral("2025-03-12T10:00:00Z"), to = QStringLiteral("2025-03-12T13:00:00Z");
        // A count of 0 is a real value and must not be mistaken for an absent one; otherwise the
        // paper's 3 would show the button.
        QTest::newRow("route count 0 beats the paper") << Json{{"remainingAttempts", 3}} << 0 << "" << "" << 0 << false;
        QTest::newRow("no count anywhere") << Json::object() << -1 << "" << "" << 0 << false;
        // An empty start means there is no window to wait for, even with an end given. The next
        // row is the reverse: a start without an end hides the button.
        QTest::newRow("no window") << Json{{"remainingAttempts", 1}} << -1 << "" << to << 0 << true;
        QTest::newRow("window without an end") << Json{{"remainingAttempts", 1}} << -1 << from << "" << 0 << false;
        QTest::newRow("a second early") << Json{{"remainingAttempts", 1}} << -1 << from << to << -1000 << false;
        // The start is not compared to the millisecond: 09:59:59.500 is accepted, while
        // 09:59:59.000 in the row above is refused.
        QTest::newRow("half a second early") << Json{{"remainingAttempts", 1}} << -1 << from << to << -500 << true;
        // The window lasts three hours, so this offset of 10,801,000 ms lands on 13:00:01.
        QTest::newRow("a second after the end") << Json{{"remainingAttempts", 1}} << -1 << from << to << 3 * 3600 * 1000 + 1000 << false;
        // A start that cannot be parsed hides the button; it is not treated like an empty one.
        QTest::newRow("unreadable start") << Json{{"remainingAttempts", 1}} << -1 << "soon" << to << 0 << false;
    }
    void startButton() {
        QFETCH(Json, paperJson);
        QFETCH(int, routeCount);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, nowOffsetMs);
        ExamAttemptsModel model;
        model.fromtime = from;
        model.totime = to;
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-03-12T10:00:00Z"), Qt::ISODate).addMSecs(nowOffsetMs);
        // The table cannot hold an absent number, so -1 stands for it and is turned into nullopt
        // here, which lets the paper's own count apply.
        const std::optional<qint64> count = routeCount < 0 ? std::nullopt : std::optional<qint64>(routeCount);
        QTEST(canStart(model, count, paperWith(paperJson), now), "shown");
    }

    // A saved attempt of another mock with the same name is not this mock's.
    void crashedAttemptMatchesTheExam() {
        const auto paper = paperWith({{"_id", "mock-1"}, {"exam_name", "Grand Mock"}});
        QVERIFY(isSameExam(QStringLiteral("mock-1"), paper));
        QVERIFY(!isSameExam(QStringLiteral("mock-2"), paper));
        // Two missing ids are not a match, even when the names agree.
        QVERIFY(!isSameExam(QString(), paperWith({{"exam_name", "Grand Mock"}})));
    }

    void lastAttempt() {
        ExamAttemptsModel model;
        QCOMPARE(attemptCountLabel(model), QStringLiteral("0 attempts"));
        // Without any attempt, both the date and the score are replaced by a dash, so the line
        // keeps its form.
        QCOMPARE(lastAttemptSummary(model), QStringLiteral("— · —"));
        model.lastTime = QStringLiteral("12 Mar 2025");
        model.attemptList = attempts({{{30, 10, 10, 110}}});
        model.attemptList[0].userRank = 14;
        QCOMPARE(attemptCountLabel(model), QStringLiteral("1 attempt"));
        // 40 of 50 questions were answered, so the attempt is complete and all four parts appear:
        // date, marks out of the total, accuracy and rank.
        QCOMPARE(lastAttemptSummary(model), QStringLiteral("12 Mar 2025 · 110/200 · 62.5% · #14"));
        // Before the results are declared the rank stays out.
        QCOMPARE(lastAttemptSummary(model, false), QStringLiteral("12 Mar 2025 · 110/200 · 62.5%"));
        // A submitted attempt with 5 of 40 answered is scored by the server, but its card says
        // there is not enough data for scoring: the head line shows no score beside it.
        model.attemptList = attempts({{{4, 1, 35, 15}}});
        model.attemptList[0].userRank = 2793;
        // 5 of 40 is 12.5%, below the fifth that is needed. The rank set above disappears together
        // with the marks and the accuracy; only the date is left.
        QCOMPARE(lastAttemptSummary(model), QStringLiteral("12 Mar 2025 · —"));
    }

    void validity_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<bool>("incomplete");
        // The limit itself passes: 1 of 5 is exactly 20%. In the next row 1 of 6 is about 16.7%
        // and falls short.
        QTest::newRow("a fifth answered") << 1 << 4 << false;
        QTest::newRow("less than a fifth") << 1 << 5 << true;
        // With all counts at zero there is no share to work out, and the attempt is taken as
        // incomplete.
        QTest::newRow("nothing counted") << 0 << 0 << true;
    }
    void validity() {
        QFETCH(int, correct);
        QFETCH(int, skipped);
        QTEST(isIncomplete(attempts({{{correct, 0, skipped, 0}}}).first()), "incomplete");
    }

    // Oldest first: valid, incomplete, incomplete, then one with no answers at all.
    void bestAndFirstShown() {
        const auto list = attempts({{{10, 5, 0, 40}}, {{1, 0, 9, 4}}, {{1, 0, 9, 2}}, {{0, 0, 0, 0}}});
        // Incomplete attempts can still be opened; only the one whose counts are all zero is
        // hidden.
        QCOMPARE(visibleAttempts(list), (QList<int>{0, 1, 2}));
        // The page opens on the valid attempt, although two newer incomplete ones follow it.
        QCOMPARE(initialIndex(list), 0);
        QCOMPARE(bestAttempt(list), std::optional<int>(0));
        // The pill rounds 62.5 to 63, where the summary line keeps the decimal. The star marks the
        // best attempt, and an incomplete one gets a dash in place of its accuracy.
        QCOMPARE(pillLabel(list, 0), QStringLiteral("Attempt 1  · 63% ⭐"));
        QCOMPARE(pillLabel(list, 1), QStringLiteral("Attempt 2  · —"));
        const auto allIncomplete = attempts({{{1, 0, 9, 4}}, {{1, 0, 9, 2}}});
        // When no attempt is valid, the newest visible one is opened instead, and there is no best
        // one to mark.
        QCOMPARE(initialIndex(allIncomplete), 1);
        QVERIFY(!bestAttempt(allIncomplete));
        // A tie keeps the earlier one.
        QCOMPARE(bestAttempt(attempts({{{10, 0, 0, 40}}, {{10, 0, 0, 40}}})), std::optional<int>(0));
    }

    // The newest attempt by its ordinal, wherever the server put it in the list.
    void latestAttempt() {
        auto list = attempts({{{10, 5, 0, 40}}, {{10, 5, 0, 40}}, {{10, 5, 0, 40}}});
        // The ordinals are now 1, 7 and 3, so the middle entry is the newest and the last one is
        // not.
        list[1].isAttemptcount = 7;
        QVERIFY(isLatest(list, 1));
        QVERIFY(!isLatest(list, 2));
        // An empty list must give false before anything is read at index 0.
        QVERIFY(!isLatest({}, 0));
    }

    // The declaration note's time: a 12-hour clock without its AM/PM mark, as written.
    void declarationNote_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("text");
        QTest::newRow("evening") << "2025-03-14T18:30:00" << "14 Mar | 06:30";
        // Noon and midnight both read as hour 12, never 00: 12:05 stays 12:05, and 00:45 in the
        // next row becomes 12:45.
        QTest::newRow("noon") << "2025-03-05T12:05:00" << "05 Mar | 12:05";
        QTest::newRow("midnight") << "2025-11-01T00:45:00" << "01 Nov | 12:45";
    }
    void declarationNote() {
        QFETCH(QString, iso);
        QTEST(declarationNoteTime(QDateTime::fromString(iso, Qt::ISODate)), "text");
    }

    void changeAgainstPrevious_data() {
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("text");
        // The number is the difference to 150, here 153 - 150 = 3. The unit is singular for one
        // mark in either direction, and zero has a sentence of its own.
        QTest::newRow("three up") << 153 << "+3 marks vs previous attempt";
        QTest::newRow("one up") << 151 << "+1 mark vs previous attempt";
        QTest::newRow("same") << 150 << "Same as your previous attempt";
        QTest::newRow("one down") << 149 << "-1 mark vs previous attempt";
    }
    void changeAgainstPrevious() {
        QFETCH(int, marks);
        // The attempt in between is incomplete: the change is against the older valid one.
        const auto list = attempts({{{40, 10, 0, 150}}, {{1, 0, 20, 3}}, {{40, 10, 0, marks}}});
        // The middle attempt answered 1 of 21, about 5%, and is skipped. Measured against its 3
        // marks, the first row would read +150 instead of +3.
        const auto delta = deltaVsPrior(list, 2);
        QVERIFY(delta);
        QTEST(improvementText(*delta), "text");
        // The first attempt has nothing before it. The one at index 1 does have a valid
        // predecessor, but is incomplete itself, so it gets no change either.
        QVERIFY(!deltaVsPrior(list, 0));
        QVERIFY(!deltaVsPrior(list, 1));
    }

    void difficulty_data() {
        QTest::addColumn<int>("median");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<int>("level");
        // A maximum of 0 gives a pass rate of 0 instead of a division by zero. It differs from a
        // median of 0 with a real maximum, which still gives 5 in the last row.
        QTest::newRow("no maximum") << 10 << 0 << 0 << "Brutal" << 5;
        // The pass rate is an estimate and not the median's share of the maximum: 120 of 200 is
        // 60%, yet the rate is 50.
        QTest::newRow("median at 60%") << 120 << 200 << 50 << "Medium" << 2;
        QTest::newRow("median at 90%") << 180 << 200 << 84 << "Easy" << 1;
        QTest::newRow("median at 15%") << 30 << 200 << 16 << "Very Hard" << 4;
        QTest::newRow("median 0") << 0 << 200 << 5 << "Brutal" << 5;
    }
    void difficulty() {
        QFETCH(int, median);
        QFETCH(int, max);
        const int pass = passRatePct(median, max);
        QTEST(pass, "pass");
        QTEST(tierOf(pass).label, "tier");
        QTEST(tierOf(pass).level, "level");
        // Both conditions are needed: the flag must be true and the count at least 5. A count of
        // 50 does not make up for a false flag.
        QVERIFY(!ratable(true, 4));
        QVERIFY(ratable(true, 5));
        QVERIFY(!ratable(false, 50));
    }
    // The tier steps at 10, 25, 40 and 60 % pass: each step's both sides.
    void difficultyTierSteps_data() {
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<int>("level");
        // The level runs against the pass rate, from 5 for the hardest to 1 for the easiest. Each
        // step belongs to the easier tier: 9 is Brutal, 10 is already Very Hard.
        QTest::newRow("9") << 9 << "Brutal" << 5;
        QTest::newRow("10") << 10 << "Very Hard" << 4;
        QTest::newRow("24") << 24 << "Very Hard" << 4;
        QTest::newRow("25") << 25 << "Hard" << 3;
        QTest::newRow("39") << 39 << "Hard" << 3;
        QTest::newRow("40") << 40 << "Medium" << 2;
        QTest::newRow("59") << 59 << "Medium" << 2;
        QTest::newRow("60") << 60 << "Easy" << 1;
        QTest::newRow("95") << 95 << "Easy" << 1;
    }
    void difficultyTierSteps() {
        QFETCH(int, pass);
        QTEST(tierOf(pass).label, "tier");
        QTEST(tierOf(pass).level, "level");
    }
    // The error-book pill: nothing without an open error; the plural and the resolved line.
    void errorBookPill_data() {
        // Qt Test requires a value to have exactly its column's type, so the rows cast their
        // numbers to qint64; a plain int would fail the type check.
        QTest::addColumn<qint64>("active");
        QTest::addColumn<qint64>("graduated");
        QTest::addColumn<QStringList>("lines");
        // Four resolved errors alone do not bring up the pill: without an active one the list is
        // empty.
        QTest::newRow("none open") << qint64(0) << qint64(4) << QStringList{};
        QTest::newRow("negative count") << qint64(-1) << qint64(0) << QStringList{};
        QTest::newRow("one, none resolved") << qint64(1) << qint64(0) << QStringList{QStringLiteral("1 active error from this attempt")};
        // The resolved count adds a second line only when it is above zero; the row before has 0
        // and gets one line.
        QTest::newRow("several, some resolved")
            << qint64(5) << qint64(2)
            << QStringList{QStringLiteral("5 active errors from this attempt"), QStringLiteral("Resolved: 2 (graduated 3× correct)")};
    }
    void errorBookPill() {
        QFETCH(qint64, active);
        QFETCH(qint64, graduated);
        QFETCH(QStringList, lines);
        QCOMPARE(exam_detail_rules::errorBookPillLines(active, graduated), lines);
    }
};

REGISTER_TEST(ExamDetailRulesTest);
#include "exam_detail_rules_test.moc"
