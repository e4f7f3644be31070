/*
 * Checks the rules behind the study sheets and the inline rail: finding the concept for a playback
 * second, marking quiz options after an answer, and mapping a difficulty word to a tone. They are
 * free functions without state, so a test builds small values, calls one function and compares the
 * result. The sheet and the inline rail have separate rules that differ on purpose in their
 * tables: the end second counts on one and not on the other, and several correct options are
 * handled differently. Enum results are compared as integers.
 */
#include <QTest>

#include "app/modules/video_player/store/video_ai_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {

// Builds a concept from its two seconds. An end of 0 stands for "no end given", which the two
// timeline rules read differently: one assumes 60 seconds, the other treats the concept as
// inactive.
VideoConcept aiRulesConcept(qint64 start, qint64 end) {
    VideoConcept c;
    c.conceptName = QStringLiteral("at %1").arg(start);
    c.seconds = start;
    c.endSeconds = end;
    return c;
}

}  // namespace

// The study sheets' rules: which concept is taught now, how an answered quiz option is marked,
// and how a difficulty is coloured.
class VideoAiRulesTest : public QObject {
    Q_OBJECT
private slots:
    void currentConcept_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("expected");
        // Timeline: [100, end 0 → 160], [150, 300], [400, 450].
        QTest::newRow("before the first") << qint64(99) << -1;
        // The first concept has end 0, so it runs to 100 + 60 = 160.
        QTest::newRow("start of an open-ended concept") << qint64(100) << 0;
        // Second 155 lies in [100, 160] and in [150, 300]; the search goes in list order and stops
        // at the first hit, index 0.
        QTest::newRow("overlap: the earlier one wins") << qint64(155) << 0;
        QTest::newRow("open end is inclusive (start + 60)") << qint64(160) << 0;
        // One second past the assumed end the first concept no longer covers the position, and the
        // second one, which began at 150, takes over.
        QTest::newRow("after the open end, inside the next") << qint64(161) << 1;
        // Between 300 and 400 there is no current concept; the one that ended is not kept, and -1
        // says so.
        QTest::newRow("gap between concepts") << qint64(350) << -1;
        QTest::newRow("explicit end inclusive") << qint64(450) << 2;
        QTest::newRow("after the last") << qint64(451) << -1;
    }
    void currentConcept() {
        QFETCH(qint64, position);
        QFETCH(int, expected);
        const QList<VideoConcept> timeline{aiRulesConcept(100, 0), aiRulesConcept(150, 300), aiRulesConcept(400, 450)};
        QCOMPARE(video_ai_rules::currentConcept(timeline, position), expected);
    }

    // The rail's inline timeline: start inclusive, end exclusive, no end means never.
    void inlineConceptActive_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("active");
        QTest::newRow("at its start") << qint64(100) << qint64(200) << qint64(100) << true;
        QTest::newRow("one before its start") << qint64(100) << qint64(200) << qint64(99) << false;
        QTest::newRow("one before its end") << qint64(100) << qint64(200) << qint64(199) << true;
        // The end second itself is outside, so of two concepts that meet at 200 the earlier one is
        // no longer active there.
        QTest::newRow("on its end second") << qint64(100) << qint64(200) << qint64(200) << false;
        // Without an end the inline rule does not fall back to 60 seconds: 130 would be inside
        // [100, 160] on the sheet but is inactive here.
        QTest::newRow("no end, past its start") << qint64(100) << qint64(0) << qint64(130) << false;
        QTest::newRow("end not above start") << qint64(100) << qint64(100) << qint64(100) << false;
    }
    void inlineConceptActive() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, position);
        QFETCH(bool, active);
        QCOMPARE(video_ai_rules::inlineConceptActive(aiRulesConcept(start, end), position), active);
    }

    // The inline quiz: only the first correct option counts.
    void inlineQuizMarks_data() {
        QTest::addColumn<QList<bool>>("correct");
        QTest::addColumn<std::optional<int>>("chosen");
        QTest::addColumn<QList<int>>("marks");  // per option: 0 plain, 1 correct, 2 wrong choice
        QTest::newRow("unanswered") << QList<bool>{true, false, true} << std::optional<int>() << QList<int>{0, 0, 0};
        QTest::newRow("the first correct one") << QList<bool>{true, false, true} << std::optional<int>(0) << QList<int>{1, 0, 0};
        // Options 0 and 2 are both flagged correct. Choosing 2 marks it wrong and shows 0 as the
        // right answer, because just the first flagged option is accepted.
        QTest::newRow("the second correct one counts as wrong") << QList<bool>{true, false, true} << std::optional<int>(2) << QList<int>{1, 0, 2};
        QTest::newRow("a wrong one") << QList<bool>{false, true, false} << std::optional<int>(2) << QList<int>{0, 1, 2};
        // With nothing flagged correct, the chosen option is marked wrong and no other option is
        // shown as right.
        QTest::newRow("none marked correct") << QList<bool>{false, false} << std::optional<int>(1) << QList<int>{0, 2};
    }
    void inlineQuizMarks() {
        QFETCH(QList<bool>, correct);
        QFETCH(std::optional<int>, chosen);
        QFETCH(QList<int>, marks);
        VideoQuiz quiz;
        for (bool right : correct) quiz.options.append(VideoQuizOption{QStringLiteral("x"), right});
        // The loop runs over the expected marks, so a table row needs one mark per option; a
        // shorter list would leave options unchecked.
        for (int i = 0; i < marks.size(); ++i) QCOMPARE(int(video_ai_rules::inlineQuizMark(quiz, i, chosen)), marks[i]);
    }

    void quizMarks_data() {
        QTest::addColumn<std::optional<int>>("chosen");
        QTest::addColumn<QList<int>>("marks");  // per option: 0 plain, 1 correct, 2 wrong choice
        // Options: A right, B wrong, C right, D wrong.
        QTest::newRow("unanswered: all plain") << std::optional<int>() << QList<int>{0, 0, 0, 0};
        // Unlike the inline quiz, A and C are both accepted, and both turn green whichever of them
        // was chosen.
        QTest::newRow("right answer: every correct one green") << std::optional<int>(2) << QList<int>{1, 0, 1, 0};
        QTest::newRow("wrong answer: it is red, the correct ones green") << std::optional<int>(3) << QList<int>{1, 0, 1, 2};
    }
    void quizMarks() {
        QFETCH(std::optional<int>, chosen);
        QFETCH(QList<int>, marks);
        VideoQuiz quiz;
        // This list is the A to D order on which the expected marks of the table rest; change both
        // together.
        for (bool right : {true, false, true, false}) quiz.options.append(VideoQuizOption{QStringLiteral("x"), right});
        for (int i = 0; i < marks.size(); ++i) QCOMPARE(int(video_ai_rules::quizMark(quiz, i, chosen)), marks[i]);
        // Letters count from index 0, so index 4 is E.
        QCOMPARE(video_ai_rules::optionLetter(0), QStringLiteral("A"));
        QCOMPARE(video_ai_rules::optionLetter(4), QStringLiteral("E"));
    }

    void difficultyIsComparedAsReceived_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<int>("tone");
        QTest::newRow("hard") << QStringLiteral("hard") << int(video_ai_rules::QuizTone::danger);
        QTest::newRow("medium") << QStringLiteral("medium") << int(video_ai_rules::QuizTone::warning);
        // The comparison is case-sensitive, and words other than the two known ones fall through
        // to the success tone.
        QTest::newRow("Hard with a capital reads as easy") << QStringLiteral("Hard") << int(video_ai_rules::QuizTone::success);
        QTest::newRow("easy") << QStringLiteral("easy") << int(video_ai_rules::QuizTone::success);
    }
    void difficultyIsComparedAsReceived() {
        QFETCH(QString, difficulty);
        QFETCH(int, tone);
        QCOMPARE(int(video_ai_rules::difficultyTone(difficulty)), tone);
    }
};

REGISTER_TEST(VideoAiRulesTest);
#include "video_ai_rules_test.moc"
