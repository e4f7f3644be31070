/*
 * Follows an answer record from the inputs that make it, through its flags, to the three things
 * read from it: its palette state, its place in the counts and its JSON form. Two counting
 * functions are kept apart on purpose: analyzeQuestionStatus adds up flags, so one question may
 * count several times, while countEachQuestionOnce puts each question under one heading and adds
 * up to the paper. Hand-built records feed the counts, and makeExamAnswer supplies those for the
 * writers' rules and the wire form.
 */
#include <QTest>

#include "app/modules/timed_exam/timed_exam.h"
#include "tests/support/test_registry.h"

namespace {

// Sets the flags directly, so a test can build records that makeExamAnswer gives for none of the
// inputs below, such as one without any flag. All share the id "q"; the counts go by record and do
// not merge equal ids, as the row with five such records shows.
ExamAnsModel record(bool attempted, bool marked, bool attemptedMarked, bool skipped, const QString& guess = {}) {
    ExamAnsModel r;
    r.questionId = QStringLiteral("q");
    r.attempted = attempted;
    r.markedForReview = marked;
    r.attemptedMarkedForReview = attemptedMarked;
    r.skipped = skipped;
    r.guess = guess;
    return r;
}

// Works on its own copy, so one record can be reused under several ids in the same row.
ExamAnsModel withId(ExamAnsModel r, const QString& id) {
    r.questionId = id;
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(QList<ExamAnsModel>)
Q_DECLARE_METATYPE(QuestionStatusCounts)
Q_DECLARE_METATYPE(ExamAnswerState)

// The answer record's wire form, the writers' rules, the palette state of a record and the six
// counts.
class QuestionStatusTest : public QObject {
    Q_OBJECT

private slots:
    void counts_data() {
        QTest::addColumn<QList<ExamAnsModel>>("records");
        QTest::addColumn<int>("total");
        QTest::addColumn<QuestionStatusCounts>("expected");
        // The six numbers stand in the order checked by countKeysInOrder: attempted, marked,
        // skipped, attempted and marked, not visited, guess.
        QTest::newRow("nothing answered") << QList<ExamAnsModel>{} << 10 << QuestionStatusCounts{0, 0, 0, 0, 10, 0};
        // One record raises both the marked and the attempted-and-marked count, and not visited is
        // what remains after all of them: 10 - 1 - 1 = 8, although nine questions have no record.
        QTest::newRow("answered and marked counts twice")
            << QList<ExamAnsModel>{record(false, true, true, false)} << 10 << QuestionStatusCounts{0, 1, 0, 1, 8, 0};
        // The guessed answer takes two from the total and the skipped one takes one: 3 - 2 - 1 =
        // 0, although the third question has no record.
        QTest::newRow("an answered guess counts as both")
            << QList<ExamAnsModel>{record(true, false, false, false, "B"), record(false, false, false, true)} << 3
            << QuestionStatusCounts{1, 0, 1, 0, 0, 1};
        // Two records give four counts, attempted, guess, marked and attempted-and-marked, so 2 -
        // 4 = -2. The negative number is expected and must not be cut off at 0.
        QTest::newRow("overlaps can drive not-visited below zero")
            << QList<ExamAnsModel>{record(true, false, false, false, "A"), record(false, true, true, false)} << 2
            << QuestionStatusCounts{1, 1, 0, 1, -2, 1};
    }
    void counts() {
        QFETCH(QList<ExamAnsModel>, records);
        QFETCH(int, total);
        QFETCH(QuestionStatusCounts, expected);
        const QuestionStatusCounts got = analyzeQuestionStatus(records, total);
        QCOMPARE(got.entries(), expected.entries());
    }

    // The submission summary's counts: each question in the one state its cell shows, so the
    // rows add up to the paper (an unmarked answer tagged as a guess is drawn, and counted, as a
    // guess only); the question on screen has been seen, so it is never "not visited".
    void countsEachQuestionOnce_data() {
        QTest::addColumn<QList<ExamAnsModel>>("records");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QuestionStatusCounts>("expected");
        const ExamAnsModel answered = record(true, false, false, false);
        // The marked answer goes under attempted-and-marked alone, not under marked as well, which
        // leaves 40 - 4 - 1 = 35.
        QTest::newRow("four answered, one answered and marked, of 40")
            << QList<ExamAnsModel>{answered, answered, answered, record(false, true, true, false), answered} << 40 << QString()
            << QuestionStatusCounts{4, 0, 0, 1, 35, 0};
        QTest::newRow("marked without an answer, skipped")
            << QList<ExamAnsModel>{record(false, true, false, false), record(false, false, false, true)} << 5 << QString()
            << QuestionStatusCounts{0, 1, 1, 0, 3, 0};
        // The mark wins over the guess: the first record counts as a guess and not as attempted,
        // the second as a marked answer and not as a guess. One question of three is left.
        QTest::newRow("an answered guess is one guess, a marked one one marked answer")
            << QList<ExamAnsModel>{record(true, false, false, false, "B"), record(false, true, true, false, "C")} << 3 << QString()
            << QuestionStatusCounts{0, 0, 0, 1, 1, 1};
        QTest::newRow("a record with no flag is not visited")
            << QList<ExamAnsModel>{record(false, false, false, false)} << 2 << QString() << QuestionStatusCounts{0, 0, 0, 0, 2, 0};
        // The fifth question has no record, but being on screen it counts as skipped. That makes 2
        // + 1 + 1 + 1 = 5 seen and 10 - 5 = 5 not visited.
        QTest::newRow("two answered, a guessed answer, a marked one, the fifth on screen, of 10")
            << QList<ExamAnsModel>{withId(answered, "q1"), withId(answered, "q2"), withId(record(true, false, false, false, "A"), "q3"),
                                   withId(record(false, true, false, false), "q4")}
            << 10 << QStringLiteral("q5") << QuestionStatusCounts{2, 1, 1, 0, 5, 1};
        // The same kind of record counted as not visited above, where no question was on screen;
        // being shown is what moves it to skipped.
        QTest::newRow("the question on screen with a record without a flag is skipped")
            << QList<ExamAnsModel>{withId(record(false, false, false, false), "q2")} << 4 << QStringLiteral("q2")
            << QuestionStatusCounts{0, 0, 1, 0, 3, 0};
        // Being on screen matters only for a question that has no state of its own; an answered
        // one must not be counted as skipped too.
        QTest::newRow("the question on screen answered counts once")
            << QList<ExamAnsModel>{withId(answered, "q1")} << 10 << QStringLiteral("q1") << QuestionStatusCounts{1, 0, 0, 0, 9, 0};
    }
    void countsEachQuestionOnce() {
        QFETCH(QList<ExamAnsModel>, records);
        QFETCH(int, total);
        QFETCH(QString, shown);
        QFETCH(QuestionStatusCounts, expected);
        const QuestionStatusCounts got = countEachQuestionOnce(records, total, shown);
        QCOMPARE(got.entries(), expected.entries());
        // The sum catches a question counted twice or lost, even if a row's expected numbers were
        // wrong in the same way. analyzeQuestionStatus does not keep this rule, so the check
        // belongs here only.
        int rows = 0;
        for (const auto& [key, value] : got.entries()) rows += value;
        QCOMPARE(rows, total);
    }

    void countKeysInOrder() {
        QStringList keys;
        // Before C++23 the temporary counts object is gone by the time the loop body runs, so
        // entries() must not return a reference into it.
        for (const auto& [key, value] : QuestionStatusCounts{}.entries()) keys << key;
        QCOMPARE(keys, (QStringList{"isAttempted", "isMarkedForReview", "isSkipped", "isAttemptedMarkedForReview",
                                    "notVisited", "isGuess"}));
    }

    // The writers' rules from the three inputs, and the palette state of the record they make.
    void writerRules_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<QList<bool>>("flags");  // attempted, attemptedMarked, skipped, marked
        QTest::addColumn<QString>("guessValue");
        QTest::addColumn<ExamAnswerState>("state");
        QTest::newRow("answered") << "B" << false << false << QList<bool>{true, false, false, false} << ""
                                  << ExamAnswerState::attempted;
        // Attempted stays false: the combined flag replaces it, while the plain mark stays set
        // beside it. That pair is what analyzeQuestionStatus counts twice.
        QTest::newRow("answered and marked") << "B" << true << false << QList<bool>{false, true, false, true} << ""
                                             << ExamAnswerState::attemptedMarkedForReview;
        // A mark keeps a question without an answer from being recorded as skipped.
        QTest::newRow("marked without answer") << "" << true << false << QList<bool>{false, false, false, true} << ""
                                               << ExamAnswerState::markedForReview;
        QTest::newRow("left blank") << "" << false << false << QList<bool>{false, false, true, false} << ""
                                    << ExamAnswerState::skipped;
        // The guess field holds the chosen option itself, not a yes or no. The state stays
        // attempted, because a status flag comes before the guess.
        QTest::newRow("guessed answer") << "C" << false << true << QList<bool>{true, false, false, false} << "C"
                                        << ExamAnswerState::attempted;
        // Without a choice there is nothing to tag, so the guess is dropped and the record is the
        // same as one left blank.
        QTest::newRow("guess flag without an answer") << "" << false << true << QList<bool>{false, false, true, false}
                                                      << "" << ExamAnswerState::skipped;
    }
    void writerRules() {
        QFETCH(QString, chosen);
        QFETCH(bool, marked);
        QFETCH(bool, guess);
        QFETCH(QList<bool>, flags);
        QFETCH(QString, guessValue);
        QFETCH(ExamAnswerState, state);
        const ExamAnsModel r = makeExamAnswer({"ue1", "q1", chosen, marked, guess, "00:59:00", "00:00:12"});
        QCOMPARE((QList<bool>{r.attempted, r.attemptedMarkedForReview, r.skipped, r.markedForReview}), flags);
        QCOMPARE(r.guess, guessValue);
        QCOMPARE(r.selectedOption, chosen);
        // A new record has to start as unsaved, since that is what makes the store put it into its
        // next batch.
        QVERIFY(!r.isSaved);
        QCOMPARE(answerStateOf(&r), state);
    }

    void statesWithoutAStatusFlag() {
        // A null pointer stands for a question without a record, so callers can pass on a failed
        // lookup as it is.
        QCOMPARE(answerStateOf(nullptr), ExamAnswerState::notVisited);
        ExamAnsModel neutral = record(false, false, false, false);
        // A record without flags is neutral here and not the same as no record, though
        // countEachQuestionOnce puts both under not visited.
        QCOMPARE(answerStateOf(&neutral), ExamAnswerState::neutral);
        neutral.guess = QStringLiteral("A");
        // The guess decides the state only when no status flag is set; compare the guessed answer
        // above, which stays attempted.
        QCOMPARE(answerStateOf(&neutral), ExamAnswerState::guess);
    }

    void wireForm() {
        ExamAnsModel r = makeExamAnswer({"ue1", "q1", "B", false, true, "00:59:00", "00:00:12"});
        Json j = r.toJson();
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys << QString::fromStdString(it.key());
        // Names and order are both fixed, including the mix of underscores and capitals.
        // time_spent_ms is not among them, because it is left out until the record has a value for
        // it.
        QCOMPARE(keys, (QStringList{"userExam_id", "question_id", "selected_option", "attempted",
                                    "attempted_marked_for_review", "skipped", "guess", "previousSelected", "isSaved",
                                    "marked_for_review", "time", "timePerQuestion"}));
        // An absent previous choice is still written, as null, unlike the absent time, whose key
        // is missing altogether.
        QVERIFY(j["previousSelected"].is_null());
        QCOMPARE(j["guess"].get<std::string>(), std::string("B"));
        r.previousSelected = QStringLiteral("A");
        r.timeSpentMs = 12'000;
        // The JSON is a copy taken at the time of the call, so it has to be made again to show the
        // two fields set since.
        j = r.toJson();
        QCOMPARE(j["previousSelected"].get<std::string>(), std::string("A"));
        QCOMPARE(j["time_spent_ms"].get<qint64>(), qint64(12'000));
    }
};

REGISTER_TEST(QuestionStatusTest);
#include "question_status_test.moc"
