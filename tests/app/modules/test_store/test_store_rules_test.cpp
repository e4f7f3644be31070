#include <QTest>

#include "app/models/test_category_model.h"
#include "app/modules/test_store/store/practice_answers.h"
#include "app/modules/test_store/store/status_filter.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {

TestCategoryModel category(const QString& id, std::optional<bool> attempt, std::optional<bool> completed) {
    TestCategoryModel m;
    m.sId = id;
    m.isAttempt = attempt;
    m.isCompleted = completed;
    return m;
}

QStringList ids(const QList<TestCategoryModel>& list) {
    QStringList out;
    for (const auto& m : list) out << m.sId.value_or(QString());
    return out;
}

ExamAnsModel ruleAnswer(const QString& question, const QString& option, bool saved = false) {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("ue1");
    a.questionId = question;
    a.selectedOption = option;
    a.attempted = !option.isEmpty();
    a.isSaved = saved;
    return a;
}

}  // namespace

// The progress filters of the catalogue and the bookkeeping of a practice's answers.
class TestStoreRulesTest : public QObject {
    Q_OBJECT
private slots:
    void filterPicksByProgress_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("shown");
        // The whole list: a not started, b in progress, c completed.
        QTest::newRow("all") << "All" << QStringList{"a", "b", "c"};
        QTest::newRow("completed") << "Completed" << QStringList{"c"};
        QTest::newRow("not started") << "Not Started" << QStringList{"a"};
        QTest::newRow("in progress") << "In Progress" << QStringList{"b"};
    }
    void filterPicksByProgress() {
        QFETCH(QString, status);
        QFETCH(QStringList, shown);
        const QList<TestCategoryModel> whole{category("a", false, std::nullopt), category("b", true, false),
                                             category("c", true, true)};
        const auto parsed = status_filter::parse(status);
        QVERIFY(parsed);
        const auto result = status_filter::apply(whole, *parsed);
        QVERIFY(result);
        QCOMPARE(ids(*result), shown);
    }

    // Unknown texts are not statuses (the match is case-sensitive); an item without the flag a
    // rule reads stops the whole filter, but "All" and a not-started item never read "isCompleted".
    void filterRefusesWhatItCannotJudge_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<bool>>("attempt");
        QTest::addColumn<std::optional<bool>>("completed");
        QTest::addColumn<bool>("judged");
        QTest::newRow("no isAttempt, All") << "All" << std::optional<bool>() << std::optional<bool>() << true;
        QTest::newRow("no isAttempt, Completed") << "Completed" << std::optional<bool>() << std::optional<bool>(true) << false;
        QTest::newRow("no isAttempt, Not Started") << "Not Started" << std::optional<bool>() << std::optional<bool>() << false;
        QTest::newRow("attempted, no isCompleted") << "In Progress" << std::optional<bool>(true) << std::optional<bool>() << false;
        QTest::newRow("not attempted, no isCompleted") << "Completed" << std::optional<bool>(false) << std::optional<bool>() << true;
    }
    void filterRefusesWhatItCannotJudge() {
        QFETCH(QString, status);
        QFETCH(std::optional<bool>, attempt);
        QFETCH(std::optional<bool>, completed);
        QFETCH(bool, judged);
        const QList<TestCategoryModel> whole{category("ok", true, true), category("odd", attempt, completed)};
        QCOMPARE(status_filter::apply(whole, *status_filter::parse(status)).has_value(), judged);
    }

    void unknownStatusTexts() {
        for (const QString& text : {QStringLiteral("Done"), QStringLiteral("all"), QStringLiteral("completed"), QString()})
            QVERIFY2(!status_filter::parse(text), qPrintable(text));
    }

    // A question answered again keeps its place and goes unsaved with the next batch, even when
    // the answer did not change.
    void answeringAgainKeepsOnePlaceUnsaved() {
        QList<ExamAnsModel> answers;
        practice_answers::record(answers, ruleAnswer("q1", "A"));
        practice_answers::record(answers, ruleAnswer("q2", "B"));
        practice_answers::markSaved(answers, answers);
        QVERIFY(practice_answers::unsaved(answers).isEmpty());

        practice_answers::record(answers, ruleAnswer("q1", "A", true));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[0].questionId, QStringLiteral("q1"));
        QCOMPARE(practice_answers::unsaved(answers).size(), 1);
        QCOMPARE(practice_answers::unsaved(answers).first().questionId, QStringLiteral("q1"));
    }

    // A batch's reply marks only what it carried: an answer changed while the batch was on its
    // way stays unsaved, and a question no longer in the list is skipped.
    void markingFollowsWhatWasSent() {
        QList<ExamAnsModel> answers;
        practice_answers::record(answers, ruleAnswer("q1", "A"));
        practice_answers::record(answers, ruleAnswer("q2", "B"));
        const QList<ExamAnsModel> sent = practice_answers::unsaved(answers);
        practice_answers::record(answers, ruleAnswer("q2", "C"));
        QList<ExamAnsModel> withGone = sent;
        withGone.append(ruleAnswer("gone", "D"));
        practice_answers::markSaved(answers, withGone);
        QVERIFY(answers[0].isSaved);
        QVERIFY(!answers[1].isSaved);
        QCOMPARE(answers[1].selectedOption, QStringLiteral("C"));
        QCOMPARE(answers.size(), 2);
    }
};

REGISTER_TEST(TestStoreRulesTest);
#include "test_store_rules_test.moc"
