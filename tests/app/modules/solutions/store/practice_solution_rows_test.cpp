/*
 * Checks how practice_solution_rows picks questions and turns them, with the times in a mock's
 * report, into RawQuestion records. Some cases go on through BundleBuilder::build to see what the
 * finished bundle holds. The report functions give times by question id, and mockQuestion looks
 * its own question up in them. Where a table needs an absent number it holds -1, which the test
 * turns into an unset value or uses as the default when reading a result.
 */
#include <QTest>

#include "app/models/my_custom_test_list_model.h"
#include "app/models/test_data.h"
#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/practice_solution_rows.h"
#include "tests/support/test_registry.h"

using namespace practice_solution_rows;
using PaperQuestion = test_data::TestData;
using CustomQuestion = my_custom_test_list_model::TestData;

namespace {

// The number has no default, so each caller says whether the question is numbered; correctness
// left out means unknown, not wrong.
PaperQuestion numbered(const char* id, std::optional<qint64> number, std::optional<bool> correct = std::nullopt) {
    PaperQuestion q;
    q.sId = QString::fromUtf8(id);
    q.questionNumber = number;
    q.isCorrect = correct;
    return q;
}

// A question without an id becomes an empty string and is not skipped, so the result keeps the
// length and order of the list.
QStringList ids(const QList<PaperQuestion>& list) {
    QStringList out;
    for (const PaperQuestion& q : list) out << q.sId.value_or(QString());
    return out;
}

// A null share leaves the percentage unset, which differs from a share that is sent but
// unreadable, such as "n/a". No letter is set here: the rows that expect "B" for the second option
// rely on letters following position.
AnswerOptionWithShare option(const char* title, const char* value, const char* share = nullptr) {
    AnswerOptionWithShare o;
    o.answerTitle = QString::fromUtf8(title);
    o.value = QString::fromUtf8(value);
    if (share) o.percentage = QString::fromUtf8(share);
    return o;
}

// Returns every marked letter in place of the first one, so a question with two options marked
// correct fails the comparison. An option without the isCorrect field counts as unmarked.
QStringList correctKeys(const RawQuestion& raw) {
    QStringList keys;
    for (const Json& o : raw.options)
        if (o.value("isCorrect", false)) keys << QString::fromStdString(o.value("key", std::string()));
    return keys;
}

}  // namespace

// The practice reviews of a mock paper and a custom test: which questions are reviewed, where
// the review starts, the times spent and the question records handed to the bundle.
class PracticeSolutionRowsTest : public QObject {
    Q_OBJECT
private slots:
    void reviewedByCorrectness_data() {
        QTest::addColumn<int>("choice");  // -1 absent, 0 false, 1 true
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("every question") << -1 << QStringList{"a", "b", "c"};
        QTest::newRow("correct only, unknown dropped") << 1 << QStringList{"a"};
        QTest::newRow("wrong only, unknown dropped") << 0 << QStringList{"b"};
    }
    void reviewedByCorrectness() {
        QFETCH(int, choice);
        QFETCH(QStringList, kept);
        // The third question has no correctness, so it passes when no choice is made but matches
        // neither true nor false.
        const QList<PaperQuestion> paper{numbered("a", 1, true), numbered("b", 2, false), numbered("c", 3)};
        const std::optional<bool> isCorrect = choice < 0 ? std::nullopt : std::optional<bool>(choice == 1);
        QCOMPARE(ids(reviewed(std::optional<QList<PaperQuestion>>(paper), isCorrect)), kept);
        // A paper that is absent altogether gives an empty list whatever the choice.
        QVERIFY(reviewed(std::optional<QList<PaperQuestion>>(), isCorrect).isEmpty());
    }

    void startPosition_data() {
        QTest::addColumn<qint64>("queNo");  // -1: absent
        QTest::addColumn<int>("position");  // -1: none
        // The result is a place counted from 0, not a question number: number 7 belongs to "d",
        // which stands at index 3.
        QTest::newRow("number at another place") << qint64(7) << 3;
        QTest::newRow("no such number") << qint64(42) << -1;
        // An absent number is matched against the question that has none, "c" at index 2; it does
        // not mean the start of the list.
        QTest::newRow("absent finds the unnumbered") << qint64(-1) << 2;
    }
    void startPosition() {
        QFETCH(qint64, queNo);
        QFETCH(int, position);
        const QList<PaperQuestion> list{numbered("a", 1), numbered("b", 2), numbered("c", std::nullopt), numbered("d", 7)};
        const std::optional<qint64> asked = queNo < 0 ? std::nullopt : std::optional<qint64>(queNo);
        // The namespace is spelled out because inside this class the plain name finds the slot,
        // not the function under test.
        QCOMPARE(practice_solution_rows::startPosition(list, asked).value_or(-1), position);
    }

    void timesSpent_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<qint64>("ms");  // -1: none
        // The last part is seconds and the one before it minutes: 1 × 60 + 30 = 90 s, or 90000 ms.
        // A leading hour of 0 changes nothing, as the next row shows.
        QTest::newRow("m:s") << "1:30" << qint64(90000);
        QTest::newRow("h:m:s") << "0:01:30" << qint64(90000);
        QTest::newRow("an hour") << "1:00:00" << qint64(3600000);
        QTest::newRow("seconds") << "45" << qint64(45000);
        QTest::newRow("zero") << "0:00" << qint64(-1);
        // Text that cannot be read as a time ends like zero, with no time: blank, letters or more
        // than three parts.
        QTest::newRow("blank") << "" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("four parts") << "1:2:3:4" << qint64(-1);
    }
    // Times come from the mock's report; one that is not above zero gives no time at all.
    void timesSpent() {
        QFETCH(QString, time);
        QFETCH(qint64, ms);
        master_solution_reports_model::Questions entry;
        entry.questionId = QStringLiteral("q1");
        entry.timePerQuestion = time;
        MasterSolutionReportsModel group;
        group.questions = QList<master_solution_reports_model::Questions>{entry};
        const QHash<QString, qint64> times = practice_solution_rows::timesSpent({group});
        QCOMPARE(times.value(QStringLiteral("q1"), -1), ms);

        PaperQuestion q = numbered("q1", 1);
        const RawQuestion raw = mockQuestion(q, times);
        // A question with no usable time must come out with the field unset, not as 0 ms.
        QCOMPARE(raw.timeSpentMs.value_or(-1), ms);

        // A later entry for the question, in another group, replaces this one.
        master_solution_reports_model::Questions later;
        later.questionId = QStringLiteral("q1");
        later.timePerQuestion = QStringLiteral("0:07");
        MasterSolutionReportsModel second;
        second.questions = QList<master_solution_reports_model::Questions>{later};
        // This runs for every row, so the later 0:07 is shown both to replace a good time and to
        // fill in where the first entry gave none.
        QCOMPARE(practice_solution_rows::timesSpent({group, second}).value(QStringLiteral("q1"), -1), qint64(7000));
    }

    void cohortAverages_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("reported");  // -1: not sent
        QTest::addColumn<qint64>("kept");      // -1: none
        QTest::newRow("sent") << "q1" << qint64(52'000) << qint64(52'000);
        QTest::newRow("not sent") << "q1" << qint64(-1) << qint64(-1);
        QTest::newRow("zero") << "q1" << qint64(0) << qint64(-1);
        // The row uses -5 because -1 already stands for "not sent" in this table.
        QTest::newRow("below zero") << "q1" << qint64(-5) << qint64(-1);
        // The average itself is valid, but without an id it cannot be tied to "q1" and is lost.
        QTest::newRow("row without id") << "" << qint64(52'000) << qint64(-1);
    }
    // A mock paper reviewed in practice takes the cohort's average time from the mock's report,
    // beside the student's own time, so the behaviour card can compare the two.
    void cohortAverages() {
        QFETCH(QString, id);
        QFETCH(qint64, reported);
        QFETCH(qint64, kept);
        master_solution_reports_model::Questions entry;
        entry.questionId = id;
        // The student's own time is the same 20 s in each row, so the bundle check below shows
        // that dropping a cohort average leaves this time in place.
        entry.timePerQuestion = QStringLiteral("0:20");
        // For "not sent" the field stays unset, which keeps that case apart from a reported 0.
        if (reported != -1) entry.cohortAvgTimeMs = reported;
        MasterSolutionReportsModel group;
        group.questions = QList<master_solution_reports_model::Questions>{entry};
        const QList<MasterSolutionReportsModel> report{group};
        const RawQuestion raw = mockQuestion(numbered("q1", 1), practice_solution_rows::timesSpent(report), practice_solution_rows::cohortAverages(report));
        QCOMPARE(raw.cohortAvgTimeMs.value_or(-1), kept);
        // An entry without an id gives "q1" no time of its own either, so the 20'000 ms check
        // below cannot hold for that row.
        if (id.isEmpty()) return;
        // The record goes through the builder as well, since a value kept by mockQuestion could
        // still be lost on the way into the bundle.
        const SolutionReviewBundle bundle = BundleBuilder::build({}, {}, SolutionExamType::mock, {raw}, {});
        QCOMPARE(bundle.questions.first().timeSpentMs.value_or(-1), qint64(20'000));
        QCOMPARE(bundle.questions.first().cohortAvgTimeMs.value_or(-1), kept);
    }

    void correctOption_data() {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("by letter") << "B" << QStringList{"B"};
        QTest::newRow("by value") << "opt-c" << QStringList{"C"};
        // A value that spells another option's letter: the letter wins, one option only.
        QTest::newRow("letter beats a value") << "A" << QStringList{"A"};
        QTest::newRow("no match") << "Z" << QStringList{};
    }
    // Exactly one option is marked correct: by letter, or by value only when no letter matches.
    void correctOption() {
        QFETCH(QString, correct);
        QFETCH(QStringList, marked);
        PaperQuestion q = numbered("q1", 1);
        q.correctOption = correct;
        // Letters follow position, so "opt-c" finds the third option and marks C. The second
        // option has the value "A", which is also the first one's letter; that makes the correct
        // answer "A" fit two options and puts the order of the two lookups to the test.
        q.options = QList<AnswerOptionWithShare>{option("One", "opt-a"), option("Two", "A"), option("Three", "opt-c")};
        QCOMPARE(correctKeys(mockQuestion(q, {})), marked);

        // The custom test has its own question and option types and goes through commonFields. The
        // same input must mark the same letter as on the mock path.
        CustomQuestion c;
        c.sId = QStringLiteral("c1");
        c.correctOption = correct;
        AnswerOption a, b, d;
        a.answerTitle = QStringLiteral("One"), a.value = QStringLiteral("opt-a");
        b.answerTitle = QStringLiteral("Two"), b.value = QStringLiteral("A");
        d.answerTitle = QStringLiteral("Three"), d.value = QStringLiteral("opt-c");
        c.options = QList<AnswerOption>{a, b, d};
        QCOMPARE(correctKeys(commonFields(c)), marked);
    }

    // The mock question keeps the cohort's shares that read as numbers and the student's pick;
    // an empty pick is a skipped question.
    void mockQuestionRecord() {
        PaperQuestion q = numbered("q1", 1);
        q.correctOption = QStringLiteral("A");
        q.selectedOption = QString();
        // The first share is read despite the spaces around it. The second is no number and must
        // leave B out of the map, because an entry of 0 would claim that nobody chose it.
        q.options = QList<AnswerOptionWithShare>{option("One", "a", " 33.5 "), option("Two", "b", "n/a")};
        const RawQuestion raw = mockQuestion(q, {});
        QCOMPARE(raw.optionPercentages.value(QStringLiteral("A")), 33.5);
        QVERIFY(!raw.optionPercentages.contains(QStringLiteral("B")));
        QVERIFY(!raw.selectedOption.has_value());
        const SolutionReviewBundle bundle = BundleBuilder::build(QStringLiteral("m1"), QStringLiteral("Mock Exam"), SolutionExamType::mock, {raw}, {});
        // The builder takes the status from the missing pick; a known correct option does not turn
        // the question into a wrong answer.
        QCOMPARE(bundle.questions.first().status, AttemptStatus::skipped);
    }
};

REGISTER_TEST(PracticeSolutionRowsTest);
#include "practice_solution_rows_test.moc"
