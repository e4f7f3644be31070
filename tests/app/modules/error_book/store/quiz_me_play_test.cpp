#include <QTest>

#include "app/modules/error_book/store/quiz_me_text_scale.h"
#include "app/modules/error_book/store/quiz_me_cards.h"

#include "app/modules/error_book/store/quiz_me_play.h"
#include "tests/support/test_registry.h"

namespace {
ErrorBookEntry quizEntry(const QString& id, const QString& key, QStringList options = {"V1", "V4R", "aVL", "V7"}) {
    ErrorBookEntry e;
    e.id = id;
    e.questionId = QStringLiteral("q-") + id;
    e.questionOptions = std::move(options);
    e.correctOption = key;
    return e;
}
}  // namespace

// One Quiz-Me play: the verdict of a pick, the one retry per entry, review mode, the filters and
// the moves between questions.
class QuizMePlayTest : public QObject {
    Q_OBJECT
private slots:
    // The tile and the verdict judge alike, whether the key is a letter or an option's text.
    void verdict_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("correct");
        QTest::newRow("letter right") << "B" << 1 << true;
        QTest::newRow("letter wrong") << "B" << 0 << false;
        QTest::newRow("text right") << "aVL" << 2 << true;
        QTest::newRow("text wrong") << "aVL" << 1 << false;
    }
    void verdict() {
        QFETCH(QString, key);
        QFETCH(int, pick);
        QFETCH(bool, correct);
        QuizMePlay play({quizEntry("e1", key)}, false, 0);
        const std::optional<QuizMePlay::Retry> retry = play.pick(pick, 42'500);
        QVERIFY(retry);
        QCOMPARE(retry->isCorrect, correct);
        QCOMPARE(retry->seconds, qint64(42));
        QCOMPARE(play.pickedCorrect(), correct);
        QCOMPARE(play.resultAt(0), std::optional<bool>(correct));
        QCOMPARE(play.current()->isCorrectPick(pick), correct);
    }

    // Revisiting a question lets the student answer again, but only the first answer of the
    // play goes to the server, so quick re-picks cannot graduate an entry.
    void oneRetryPerEntryPerPlay() {
        QuizMePlay play({quizEntry("e1", "B"), quizEntry("e2", "A")}, false, 0);
        QVERIFY(play.pick(0, 1000));
        QVERIFY(!play.pick(1, 1000));  // already revealed
        play.next(2000);
        play.previous(3000);
        QVERIFY(!play.revealed());
        QVERIFY(!play.pick(1, 4000));  // judged, no second retry
        QCOMPARE(play.resultAt(0), std::optional<bool>(true));
        play.next(5000);
        QVERIFY(play.pick(0, 6000));
    }

    void reviewMode() {
        QuizMePlay play({quizEntry("e1", "C"), quizEntry("e2", "A")}, true, 0);
        QVERIFY(play.revealed());
        QCOMPARE(play.picked(), 2);
        QVERIFY(!play.pick(0, 10));
        QCOMPARE(play.answeredCount(), 0);
        play.next(10);
        QVERIFY(play.canGoNext());
        play.next(20);
        QVERIFY(!play.current());
    }

    void filtersAndMoves() {
        QuizMePlay play({quizEntry("e1", "A"), quizEntry("e2", "A"), quizEntry("e3", "A")}, false, 0);
        play.pick(0, 1);  // right
        play.next(2);
        play.pick(1, 3);  // wrong
        play.next(4);
        play.pick(0, 5);  // right
        QCOMPARE(play.countFor(QuizMeFilter::correct), 2);
        QCOMPARE(play.countFor(QuizMeFilter::incorrect), 1);
        play.setFilter(QuizMeFilter::incorrect, 6);
        QCOMPARE(play.position(), 1);
        QVERIFY(!play.revealed());
        play.setFilter(QuizMeFilter::correct, 7);
        QCOMPARE(play.position(), 0);
        play.jumpTo(2, 8);
        play.pick(0, 9);
        QVERIFY(!play.nextIndex());
        play.next(10);  // past the last of the filter: the done view
        QVERIFY(!play.current());
    }

    void repliesGraduate() {
        QuizMePlay play({quizEntry("e1", "A")}, false, 0);
        const auto retry = play.pick(0, 1);
        ErrorBookEntry updated = play.entries().first();
        updated.isGraduated = true;
        play.applyReply(retry->position, updated);
        QCOMPARE(play.graduatedCount(), 1);
        // The reply's latest answer is this retry's; "last time" stays the attempt before it.
        ErrorBookEntry before = quizEntry("e2", "B");
        before.studentAnswer = QStringLiteral("C");
        before.errorType = ErrorType::incorrect;
        QuizMePlay retaken({before}, false, 0);
        const auto right = retaken.pick(1, 1);
        QVERIFY(right && right->isCorrect);
        ErrorBookEntry reply = before;
        reply.studentAnswer = QStringLiteral("B");
        reply.errorType = ErrorType::luckyGuess;
        reply.retryStreak = 1;
        retaken.applyReply(right->position, reply);
        QCOMPARE(retaken.entries().first().studentAnswer, QStringLiteral("C"));
        QCOMPARE(retaken.entries().first().errorType, ErrorType::incorrect);
        QCOMPARE(retaken.entries().first().retryStreak, 1);
        QuizMePlay empty({}, false, 0);
        QVERIFY(!empty.current());
        QCOMPARE(empty.graduatedCount(), 0);
    }

    // A step stays within 85 % and 140 % and lands on whole percents.
    void textScaleSteps_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("to");
        QTest::newRow("larger") << 1.0 << 0.05 << 1.05;
        QTest::newRow("smaller") << 1.0 << -0.05 << 0.95;
        QTest::newRow("at the top") << 1.4 << 0.05 << 1.4;
        QTest::newRow("at the bottom") << 0.85 << -0.05 << 0.85;
        QTest::newRow("near the top") << 1.38 << 0.05 << 1.4;
        QTest::newRow("repeated steps") << 0.9000000001 << 0.05 << 0.95;
    }
    void textScaleSteps() {
        QFETCH(double, from);
        QFETCH(double, step);
        QFETCH(double, to);
        QCOMPARE(quiz_me_text_scale::bumped(from, step), to);
        QCOMPARE(quiz_me_text_scale::percent(to), QStringLiteral("%1%").arg(qRound(to * 100)));
    }

    void recallDuration_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "–";
        QTest::newRow("negative") << qint64(-3) << "–";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("125") << qint64(125) << "2m 5s";
    }
    void recallDuration() {
        QFETCH(qint64, seconds);
        QTEST(quiz_me_cards::duration(seconds), "text");
    }

    // The trap's share is read at its letter's position; a letter past the options reads 0.
    // The badge line: the list's length, then the MCQ id, falling back to the topic.
    void badgeLine_data() {
        QTest::addColumn<QString>("mcqId");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("line");
        QTest::newRow("id wins") << "MCQ-7" << "Renal" << "of 12 • MCQ-7";
        QTest::newRow("topic alone") << "" << "Renal" << "of 12 • Renal";
        QTest::newRow("neither") << "" << "" << "of 12";
    }
    void badgeLine() {
        QFETCH(QString, mcqId);
        QFETCH(QString, topic);
        QTEST(quiz_me_cards::badgeLine(12, mcqId, topic), "line");
    }

    void trapPercent_data() {
        QTest::addColumn<QString>("trap");
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<QString>("line");
        QTest::newRow("C") << "C" << qint64(55) << "55% picked C — the dominant trap";
        QTest::newRow("E past the end") << "E" << qint64(0) << "E is the dominant trap";
        QTest::newRow("none") << "" << qint64(0) << " is the dominant trap";
    }
    void trapPercent() {
        QFETCH(QString, trap);
        QFETCH(qint64, percent);
        ErrorBookEntry e;
        e.optionPercentages = {10, 20, 55, 15};
        e.dominantTrapOption = trap;
        QCOMPARE(quiz_me_cards::trapPercent(e), percent);
        QTEST(quiz_me_cards::trapLine(trap, percent), "line");
    }

    // The track spans the widest time; the card shows only with a cohort time; no footer
    // without both the rate and the attempts.
    void recallCard() {
        ErrorBookEntry e;
        e.cohortAvgTimeSeconds = 60;
        e.cohortIdealTimeSeconds = 40;
        e.cohortCorrectRatePct = 80;
        quiz_me_cards::Recall r = quiz_me_cards::Recall::of(e, 30, true);
        QVERIFY(r.shows());
        QCOMPARE(r.at(30), 0.5);
        QCOMPARE(r.at(120), 1.0);
        QCOMPARE(r.sentence(), QStringLiteral("Lightning fast and correct (30s)."));
        QVERIFY(!r.footer());
        r.attempts = 120;
        QCOMPARE(*r.footer(), QStringLiteral("80% of 120 students got this right."));
        const quiz_me_cards::Recall none = quiz_me_cards::Recall::of(ErrorBookEntry{}, 0, false);
        QVERIFY(!none.shows());
        QCOMPARE(none.at(0), 0.0);
        QCOMPARE(none.sentence(), QStringLiteral("You took – on this retry."));
    }
};

REGISTER_TEST(QuizMePlayTest);
#include "quiz_me_play_test.moc"
