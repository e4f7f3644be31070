/*
 * Tests the path of a mock report from topic groups to the review. flatten() joins the groups into
 * one ordered list, listed() filters it by status, and bundle() turns the result into the review's
 * model. The cohort tests go one step further and pass the mapped question to the behaviour card
 * and the slow-outlier filter. q() and group() build small rows in which unnamed fields stay
 * unset, since unset and empty values are told apart.
 */
#include <QTest>

#include "app/modules/solutions/store/mock_solution_rows.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/modules/solutions/store/solution_filters.h"
#include "tests/support/test_registry.h"

using namespace mock_solution_rows;

namespace {
// A null marked or guess leaves the field unset, while an empty text sets it to empty. The id
// follows the number, and a question without a number gets "q0".
Question q(std::optional<qint64> number, std::optional<bool> correct = std::nullopt, const char* marked = nullptr,
           const char* guess = nullptr, std::optional<bool> skipped = std::nullopt) {
    Question out;
    out.questionNumber = number;
    out.isCorrect = correct;
    if (marked) out.markedForReview = QString::fromUtf8(marked);
    if (guess) out.guess = QString::fromUtf8(guess);
    out.skipped = skipped;
    out.questionId = QStringLiteral("q%1").arg(number.value_or(0));
    return out;
}

MasterSolutionReportsModel group(const char* topic, QList<Question> questions) {
    MasterSolutionReportsModel g;
    g.topicName = QString::fromUtf8(topic);
    g.questions = std::move(questions);
    return g;
}

QStringList ids(const QList<Question>& list) {
    QStringList out;
    for (const Question& x : list) out << x.questionId.value_or(QString());
    return out;
}
}  // namespace

// The mock solution report's questions: question order across topic groups, the status filter
// and the bundle handed to the review.
class MockSolutionRowsTest : public QObject {
    Q_OBJECT

private slots:
    void flattensInQuestionOrder() {
        MasterSolutionReportsModel empty;  // a group without questions adds none
        // The groups arrive out of order and their questions interleave, so joining them without
        // sorting would give q3, q1, q2, q0. The question without a number comes first.
        const QList<Question> all = flatten({group("Renal", {q(3), q(1)}), empty, group("Cardio", {q(2), q(std::nullopt)})});
        QCOMPARE(ids(all), (QStringList{"q0", "q1", "q2", "q3"}));
        QVERIFY(flatten({}).isEmpty());
    }

    void statusFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("view all") << "View all" << QStringList{"q1", "q2", "q3", "q4", "q5", "q6"};
        // An empty filter shows everything, but the unknown name in the last row shows nothing.
        QTest::newRow("empty") << "" << QStringList{"q1", "q2", "q3", "q4", "q5", "q6"};
        QTest::newRow("correct") << "Correct" << QStringList{"q1"};
        // Questions whose correctness is unset are not counted as wrong, so q3 to q6 stay out.
        QTest::newRow("incorrect needs the flag") << "Incorrect" << QStringList{"q2"};
        QTest::newRow("marked is exactly true") << "Marked for review" << QStringList{"q3"};
        QTest::newRow("guessed") << "Guessed" << QStringList{"q5"};
        QTest::newRow("skipped") << "Skipped" << QStringList{"q6"};
        QTest::newRow("unknown") << "Bookmarked" << QStringList{};
    }
    void statusFilter() {
        QFETCH(QString, filter);
        // q4 and q5 carry near misses: "True" and "1" do not count as marked, and the empty guess
        // of q4 is no guess. That leaves q3 as marked and q5 as guessed.
        const QList<Question> all{q(1, true), q(2, false), q(3, {}, "true"), q(4, {}, "True", ""), q(5, {}, "1", "B"), q(6, {}, {}, {}, true)};
        QTEST(ids(listed(all, filter)), "kept");
    }

    void bundleOfListedQuestions() {
        Question a = q(1, false);
        a.examId = QStringLiteral("mock-1");
        // The correct answer is given as the text of an option, so the mapping has to find Heparin
        // among the values to flag the second option.
        a.correctOption = QStringLiteral("Heparin");  // the key as the option's value
        // Set but empty, which must read as skipped even though the row's flag says the answer was
        // wrong.
        a.selectedOption = QString();
        a.timePerQuestion = QStringLiteral("1:30");
        a.conciseSource = QStringLiteral("Harrison 21e");
        AnswerOptionWithShare o1, o2;
        o1.value = QStringLiteral("Aspirin");
        o2.value = QStringLiteral("Heparin");
        // The share is text with spaces around it and has to come out as the number 33.5.
        o2.percentage = QStringLiteral(" 33.5 ");
        a.options = QList<AnswerOptionWithShare>{o1, o2};
        Question b = q(2, true);
        b.examId = QStringLiteral("mock-2");
        // The function needs its namespace here because the new variable has the same name and
        // already hides it in its own initializer.
        const SolutionReviewBundle bundle = mock_solution_rows::bundle({a, b}, QStringLiteral("ue-9"));
        // The two questions name different exams; the bundle takes the id of the first.
        QCOMPARE(bundle.examId, QStringLiteral("mock-1"));
        QCOMPARE(bundle.examTitle, QStringLiteral("Mock Exam"));
        QCOMPARE(bundle.examType, SolutionExamType::mock);
        QCOMPARE(bundle.userExamId, QStringLiteral("ue-9"));
        const SolutionQuestion& first = bundle.questions[0];
        QCOMPARE(first.status, AttemptStatus::skipped);
        // The options were given no key, so the first one gets its letter from its position.
        QCOMPARE(first.options[0].key, QStringLiteral("A"));
        QVERIFY(!first.options[0].isCorrect && first.options[1].isCorrect);
        QCOMPARE(first.options[1].percentage, std::optional<double>(33.5));
        // One minute and 30 seconds are 90 seconds, or 90000 ms.
        QCOMPARE(first.timeSpentMs, std::optional<qint64>(90'000));
        QCOMPARE(first.sourceTextbook, std::optional<QString>(QStringLiteral("Harrison 21e")));
    }

    void cohortPace_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<qint64>("cohortMs");  // -1: the report has none
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("insight");  // empty: the card draws nothing
        QTest::addColumn<bool>("slow");
        // Half the cohort's time, 30000 ms against 60000, with a right answer.
        QTest::newRow("fast and right") << "0:30" << qint64(60'000) << true << "Mastered" << false;
        QTest::newRow("slow and wrong") << "2:00" << qint64(60'000) << false << "Needs concept review" << true;
        // 65000 ms against 60000 is too close to the average to say anything.
        QTest::newRow("near the average") << "1:05" << qint64(60'000) << true << "" << false;
        QTest::newRow("no cohort time") << "2:00" << qint64(-1) << false << "" << false;
        // A time of zero means the question was not seen, so it must not pass for a very fast
        // answer.
        QTest::newRow("never visited") << "0:00" << qint64(60'000) << false << "" << false;
    }
    // The cohort's average time of a mock report row reaches the review, so the behaviour card
    // and the slow-outlier filter have something to compare the student's time with.
    void cohortPace() {
        QFETCH(QString, time);
        QFETCH(qint64, cohortMs);
        QFETCH(bool, correct);
        QFETCH(QString, insight);
        QFETCH(bool, slow);
        Question row = q(1, correct);
        // The answers are set to agree with the row's correctness flag, so the status comes out
        // the same whichever of them the mapping goes by.
        row.correctOption = QStringLiteral("A");
        row.selectedOption = correct ? QStringLiteral("A") : QStringLiteral("B");
        row.timePerQuestion = time;
        // With -1 the field stays unset, which is not the same as an average of zero.
        if (cohortMs >= 0) row.cohortAvgTimeMs = cohortMs;
        const SolutionReviewBundle bundle = mock_solution_rows::bundle({row}, QStringLiteral("ue-1"));
        const SolutionQuestion& first = bundle.questions.first();
        const auto shown = review_card_rules::behaviourInsight(first);
        QCOMPARE(shown ? shown->title : QString(), insight);
        QCOMPARE(solution_filters::passes(first, SolutionFilter::slowOutliers), slow);
    }

    // The average is read from the row and written back only when the server sent one.
    void cohortPaceRoundTrip() {
        const Question read = Question::fromJson(Json::parse(R"({"question_id": "q1", "cohort_avg_time_ms": 41000})"));
        QCOMPARE(read.cohortAvgTimeMs, std::optional<qint64>(41'000));
        // The fallback of 0 differs from 41000, so a value lost in writing would fail here.
        QCOMPARE(read.toJson().value("cohort_avg_time_ms", qint64(0)), qint64(41'000));
        // A missing average must leave the key out altogether, not write it as null or zero.
        QVERIFY(!Question::fromJson(Json::parse(R"({"question_id": "q1"})")).toJson().contains("cohort_avg_time_ms"));
    }
};

REGISTER_TEST(MockSolutionRowsTest);
#include "mock_solution_rows_test.moc"
