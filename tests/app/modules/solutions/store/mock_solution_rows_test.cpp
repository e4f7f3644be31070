#include <QTest>

#include "app/modules/solutions/store/mock_solution_rows.h"
#include "tests/support/test_registry.h"

using namespace mock_solution_rows;

namespace {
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
        const QList<Question> all = flatten({group("Renal", {q(3), q(1)}), empty, group("Cardio", {q(2), q(std::nullopt)})});
        QCOMPARE(ids(all), (QStringList{"q0", "q1", "q2", "q3"}));
        QVERIFY(flatten({}).isEmpty());
    }

    void statusFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("view all") << "View all" << QStringList{"q1", "q2", "q3", "q4", "q5", "q6"};
        QTest::newRow("empty") << "" << QStringList{"q1", "q2", "q3", "q4", "q5", "q6"};
        QTest::newRow("correct") << "Correct" << QStringList{"q1"};
        QTest::newRow("incorrect needs the flag") << "Incorrect" << QStringList{"q2"};
        QTest::newRow("marked is exactly true") << "Marked for review" << QStringList{"q3"};
        QTest::newRow("guessed") << "Guessed" << QStringList{"q5"};
        QTest::newRow("skipped") << "Skipped" << QStringList{"q6"};
        QTest::newRow("unknown") << "Bookmarked" << QStringList{};
    }
    void statusFilter() {
        QFETCH(QString, filter);
        const QList<Question> all{q(1, true), q(2, false), q(3, {}, "true"), q(4, {}, "True", ""), q(5, {}, "1", "B"), q(6, {}, {}, {}, true)};
        QTEST(ids(listed(all, filter)), "kept");
    }

    void bundleOfListedQuestions() {
        Question a = q(1, false);
        a.examId = QStringLiteral("mock-1");
        a.correctOption = QStringLiteral("Heparin");  // the key as the option's value
        a.selectedOption = QString();
        a.timePerQuestion = QStringLiteral("1:30");
        a.conciseSource = QStringLiteral("Harrison 21e");
        AnswerOptionWithShare o1, o2;
        o1.value = QStringLiteral("Aspirin");
        o2.value = QStringLiteral("Heparin");
        o2.percentage = QStringLiteral(" 33.5 ");
        a.options = QList<AnswerOptionWithShare>{o1, o2};
        Question b = q(2, true);
        b.examId = QStringLiteral("mock-2");
        const SolutionReviewBundle bundle = mock_solution_rows::bundle({a, b}, QStringLiteral("ue-9"));
        QCOMPARE(bundle.examId, QStringLiteral("mock-1"));
        QCOMPARE(bundle.examTitle, QStringLiteral("Mock Exam"));
        QCOMPARE(bundle.examType, SolutionExamType::mock);
        QCOMPARE(bundle.userExamId, QStringLiteral("ue-9"));
        const SolutionQuestion& first = bundle.questions[0];
        QCOMPARE(first.status, AttemptStatus::skipped);
        QCOMPARE(first.options[0].key, QStringLiteral("A"));
        QVERIFY(!first.options[0].isCorrect && first.options[1].isCorrect);
        QCOMPARE(first.options[1].percentage, std::optional<double>(33.5));
        QCOMPARE(first.timeSpentMs, std::optional<qint64>(90'000));
        QCOMPARE(first.sourceTextbook, std::optional<QString>(QStringLiteral("Harrison 21e")));
    }
};

REGISTER_TEST(MockSolutionRowsTest);
#include "mock_solution_rows_test.moc"
