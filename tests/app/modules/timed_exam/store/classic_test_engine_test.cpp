/*
 * Drives a ClassicTestEngine through taps, moves, ticks and restarts, and compares what it posts,
 * signals and shows with expected values. FakeServer supplies callbacks that record into its lists
 * and answer from its maps and scripts; a test prepares the server, builds a launch with launchOf,
 * starts the engine and reads both sides. Without a fetch delay the fakes finish without
 * suspending, so results can be checked directly after start(). The server has to be declared
 * before the engine, because the callbacks point into it and the engine still calls them while
 * being destroyed. Three table tests call classic_answer_rules directly, with no engine.
 */
#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "app/modules/timed_exam/store/classic_test_engine.h"
#include "tests/app/modules/timed_exam/store/scripted_exam_backend.h"
#include "tests/support/test_registry.h"

using classic_answer_rules::AnswerState;

// Qt Test stores column values in QVariant, so the types used in addColumn and QFETCH are
// registered as metatypes; the claim lists rely on their element type being known.
Q_DECLARE_METATYPE(ClassicTestEngine::Toggles)
Q_DECLARE_METATYPE(MockClaimResult)

namespace {

// The server as the engine sees it: every post recorded, saved answers served per question,
// optionally after a delay, and the claim answered from a script.
struct FakeServer {
    QList<ApiService::AnswerWrite> posts;
    QMap<QString, UserExamAnswer> saved;
    // In milliseconds; a question not listed reads as 0 and is answered without suspending.
    QMap<QString, int> fetchDelayMs;  // by question id
    int countLoads = 0;
    // Consumed from the front, one entry per claim call. Once empty, claims succeed, so tests that
    // don't care about claiming leave it alone.
    QList<MockClaimResult> claims;
    // The transfer flag of each claim call, in call order: {false, true} means a plain claim
    // followed by one that takes the attempt over.
    QList<bool> claimTransfers;
    bool transferAnswer = true;
    QStringList released;
    QList<bool> examMode;
    QStringList resumeCards;
    QList<std::pair<int, bool>> reviewMarks;

    // The callbacks capture this, so the FakeServer must neither move nor die while an engine
    // holds them.
    ClassicTestBackend backend() {
        ClassicTestBackend b;
        b.postAnswer = [this](ApiService::AnswerWrite w) -> QCoro::Task<void> {
            posts << w;
            co_return;
        };
        // A coroutine lambda keeps its captures in the closure, not in the coroutine frame. With a
        // delay, this is read again after the sleep, so the stored callback has to outlive the
        // wait.
        b.fetchAnswer = [this](QString, QString questionId) -> QCoro::Task<std::optional<UserExamAnswer>> {
            const int delay = fetchDelayMs.value(questionId);
            // Skipping the sleep for 0 matters: even a zero-length sleep would suspend, and
            // restore() expects the answer to be in place as soon as start() returns.
            if (delay > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
            // No saved record is reported as nullopt, distinct from a record whose fields are
            // empty.
            if (!saved.contains(questionId)) co_return std::nullopt;
            co_return saved.value(questionId);
        };
        b.loadCounts = [this](QString) -> QCoro::Task<void> {
            ++countLoads;
            co_return;
        };
        b.claim = [this](QString, bool transfer) -> QCoro::Task<MockClaimResult> {
            claimTransfers << transfer;
            // The flag is recorded before the script is consulted, so refused claims show up in
            // claimTransfers too.
            co_return claims.isEmpty() ? MockClaimResult{true, {}, {}} : claims.takeFirst();
        };
        b.askTransfer = [this](MockClaimResult) -> QCoro::Task<bool> { co_return transferAnswer; };
        b.release = [this](QString id) { released << id; };
        b.setExamMode = [this](bool on) { examMode << on; };
        b.recordResume = [this](bool practice, QString examId, QString title, int total, QString userExamId) {
            // Flattens the card to one string: three questions in "Cardiology 1" give "mock
            // paper-1 Cardiology 1 3 ue-1". An empty exam id leaves two spaces after the first
            // word, which the lifecycle rows rely on.
            resumeCards << QStringLiteral("%1 %2 %3 %4 %5").arg(practice ? "custom" : "mock", examId, title).arg(total).arg(userExamId);
        };
        b.reviewMark = [this](int index, bool marked) { reviewMarks << std::pair{index, marked}; };
        return b;
    }
};

// Leaves queNo unset, so the engine opens on the first question unless the test sets a number. The
// default duration is 1800 seconds, the base for the elapsed time and restart checks.
ClassicTestLaunch launchOf(int questions, const QString& duration = QStringLiteral("00:30:00")) {
    ClassicTestLaunch launch;
    launch.paper.sId = QStringLiteral("paper-1");
    launch.paper.examName = QStringLiteral("Cardiology 1");
    launch.paper.timeDuration = duration;
    launch.paper.test = exam_fixture::paper(questions);
    launch.userExamId = QStringLiteral("ue-1");
    return launch;
}

// "state selected_option guess" of a post, for compact comparisons.
QString postText(const ApiService::AnswerWrite& w) {
    // A guess raises none of the four flags, so it is what remains when all of them are false. A
    // post with no flag set by mistake would therefore also read as "guess".
    QString state = w.skipped ? "skipped" : w.attempted ? "attempted" : w.attemptedMarkedForReview ? "attemptedMarked"
                                         : w.markedForReview ? "marked" : "guess";
    return QStringLiteral("%1 %2 [%3] [%4]").arg(w.questionId, state, w.selectedOption, w.guess);
}

QStringList postTexts(const QList<ApiService::AnswerWrite>& posts) {
    QStringList out;
    for (const auto& w : posts) out << postText(w);
    return out;
}

}  // namespace

// The classic timed test's engine against a fake server: what each answer posts, where the
// moves land, the countdown and its hand-over, the claim, and replies that arrive late.
class ClassicTestEngineTest : public QObject {
    Q_OBJECT

private slots:
    void derivedState_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("answeredMark");
        QTest::addColumn<bool>("guess");
        QTest::addColumn<int>("state");
        QTest::newRow("nothing") << "" << false << false << false << int(AnswerState::skipped);
        QTest::newRow("option") << "B" << false << false << false << int(AnswerState::attempted);
        // The mark made after choosing an option is a toggle of its own, and that one turns an
        // answer into attemptedMarked.
        QTest::newRow("option then mark") << "B" << false << true << false << int(AnswerState::attemptedMarked);
        QTest::newRow("mark without option") << "" << true << false << false << int(AnswerState::marked);
        // A plain mark set before the option does not survive it: with "B" selected and only that
        // mark lit, the answer counts as attempted.
        QTest::newRow("mark then option") << "B" << true << false << false << int(AnswerState::attempted);
        QTest::newRow("guess") << "C" << false << false << true << int(AnswerState::guess);
        // A guess needs an option to guess at; with no selection the flag is ignored and the
        // question stays skipped.
        QTest::newRow("guess flag without option") << "" << false << false << true << int(AnswerState::skipped);
        // A restored record can carry two toggles at once; the rules' order decides.
        QTest::newRow("answered mark outranks guess") << "B" << false << true << true << int(AnswerState::attemptedMarked);
        // Without an option the guess cannot apply, so the mark decides. The next row adds "B" to
        // the same toggles and the guess wins.
        QTest::newRow("mark outranks guess without option") << "" << true << false << true << int(AnswerState::marked);
        QTest::newRow("guess outranks a plain mark") << "B" << true << false << true << int(AnswerState::guess);
    }
    void derivedState() {
        QFETCH(QString, selection);
        QFETCH(bool, marked);
        QFETCH(bool, answeredMark);
        QFETCH(bool, guess);
        QFETCH(int, state);
        // The braces fill Toggles by position: plain mark, answered mark, guess. The states are
        // compared as int because the column holds int.
        QCOMPARE(int(classic_answer_rules::derive(selection, {marked, answeredMark, guess})), state);
    }

    // A guess travels in "guess" alone; only the answered states carry "selected_option".
    void answerRecords_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");
        QTest::addColumn<QList<bool>>("flags");  // attempted, attempted+marked, skipped, marked
        QTest::newRow("skipped") << int(AnswerState::skipped) << "" << "" << QList<bool>{false, false, true, false};
        QTest::newRow("attempted") << int(AnswerState::attempted) << "B" << "" << QList<bool>{true, false, false, false};
        QTest::newRow("attempted and marked") << int(AnswerState::attemptedMarked) << "B" << "" << QList<bool>{false, true, false, false};
        QTest::newRow("marked") << int(AnswerState::marked) << "" << "" << QList<bool>{false, false, false, true};
        // The guess state has no flag of its own; the server record shows it through a filled
        // "guess" beside an empty selected option.
        QTest::newRow("guess") << int(AnswerState::guess) << "" << "B" << QList<bool>{false, false, false, false};
    }
    void answerRecords() {
        QFETCH(int, state);
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        QFETCH(QList<bool>, flags);
        // "B" is passed for every state, so the rows also prove that skipped and marked drop a
        // selection handed to them.
        const auto w = classic_answer_rules::answerWrite(AnswerState(state), "B", "ue", "q1", "00:01:02");
        QCOMPARE(w.selectedOption, selected);
        QCOMPARE(w.guess, guess);
        QCOMPARE((QList<bool>{w.attempted, w.attemptedMarkedForReview, w.skipped, w.markedForReview}), flags);
        QCOMPARE(w.time, QStringLiteral("00:01:02"));
        QCOMPARE(w.previousSelected, QString());
    }

    void durations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");  // -1: no limit
        // 1 * 3600 + 30 * 60 = 5400.
        QTest::newRow("hour and a half") << "01:30:00" << qint64(5400);
        QTest::newRow("unpadded") << "0:0:5" << qint64(5);
        QTest::newRow("extra part ignored") << "00:10:00:99" << qint64(600);
        // Two parts are not read as minutes and seconds: "10:00" gives no limit rather than 600
        // seconds.
        QTest::newRow("minutes and seconds only") << "10:00" << qint64(-1);
        QTest::newRow("not numbers") << "ab:cd:ef" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        // parseDuration returns an empty optional for text it cannot use; value_or turns that into
        // the table's -1.
        QCOMPARE(classic_answer_rules::parseDuration(text).value_or(-1), seconds);
    }

    // The taps of the question: each option tap posts at once; the toggles ride on the next
    // option tap or Next.
    void tapsPost_data() {
        // A number is a zero-based option index, so "1" taps B; the words stand for the Mark,
        // Guess and Next buttons.
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("posts");
        QTest::newRow("select") << QStringList{"1"} << QStringList{"q1 attempted [B] []"};
        // The second tap on the same option deselects it and posts at once, overwriting the
        // earlier answer with a skipped record.
        QTest::newRow("select and deselect") << QStringList{"1", "1"} << QStringList{"q1 attempted [B] []", "q1 skipped [] []"};
        // Guess posts nothing by itself. The first record still says attempted; Next sends the
        // same option again, this time as a guess.
        QTest::newRow("select, guess, next") << QStringList{"1", "guess", "next"}
                                             << QStringList{"q1 attempted [B] []", "q1 guess [] [B]"};
        QTest::newRow("mark, next") << QStringList{"mark", "next"} << QStringList{"q1 marked [] []"};
        // The mark is lit when C is tapped but leaves no trace in the post, in line with the "mark
        // then option" row of derivedState.
        QTest::newRow("mark then option") << QStringList{"mark", "2"} << QStringList{"q1 attempted [C] []"};
        QTest::newRow("option, mark, next") << QStringList{"0", "mark", "next"}
                                            << QStringList{"q1 attempted [A] []", "q1 attemptedMarked [A] []"};
        // The guess toggle stays lit when the option changes, so tapping D posts D as a guess
        // without a further tap on Guess.
        QTest::newRow("option, guess, another option") << QStringList{"0", "guess", "3"}
                                                  << QStringList{"q1 attempted [A] []", "q1 guess [] [D]"};
        QTest::newRow("next without answer") << QStringList{"next"} << QStringList{"q1 skipped [] []"};
    }
    void tapsPost() {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, posts);
        FakeServer server;
        ClassicTestEngine engine(launchOf(3), server.backend());
        engine.start();
        for (const QString& tap : taps) {
            if (tap == "mark") engine.tapMark();
            else if (tap == "guess") QVERIFY(engine.tapGuess());
            else if (tap == "next") { auto t = engine.next(); QCoro::waitFor(t); }
            else engine.tapOption(tap.toInt());
        }
        QCOMPARE(postTexts(server.posts), posts);
    }

    // The toggles are exclusive: Guess needs an option and clears both marks; Mark clears Guess
    // and sets the plain or the answered mark; deselecting clears all three.
    void toggles() {
        FakeServer server;
        ClassicTestEngine engine(launchOf(3), server.backend());
        engine.start();
        // Refused without an option, and the refusal must leave the toggles untouched.
        QVERIFY(!engine.tapGuess());
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{}));
        engine.tapMark();
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{true, false, false}));
        engine.tapMark();
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{}));
        engine.tapOption(1);
        engine.tapMark();
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{false, true, false}));
        // Guess clears the answered mark but sends no review mark, so the recorded list gets no
        // {0, false} for this step.
        QVERIFY(engine.tapGuess());
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{false, false, true}));
        engine.tapMark();
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{false, true, false}));
        // The same option again deselects it. The toggles are cleared with it, again without a
        // review mark being sent, which is why the list below ends on {0, true}.
        engine.tapOption(1);
        QCOMPARE(engine.selectedIndex(), -1);
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{}));
        // Daily review: the marks set and cleared, at the question's position.
        QCOMPARE(server.reviewMarks, (QList<std::pair<int, bool>>{{0, true}, {0, false}, {0, true}, {0, true}}));
    }

    // Next and Previous: where each lands, when the submission is asked for, and that Previous
    // posts nothing.
    void moves_data() {
        QTest::addColumn<int>("questions");
        // Question numbers count from 1 while index() counts from 0.
        QTest::addColumn<int>("queNo");  // 0: none
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<int>("index");
        // True while the engine still stands where it opened without a matching queNo; opening by
        // number or a first Next makes it false.
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<int>("submissions");
        QTest::addColumn<int>("posts");
        // Opened without a number, the first Next on a single question posts and leaves the start
        // state, but does not yet ask for submission. The next two rows show the second Next doing
        // so, and the first one when queNo was given.
        QTest::newRow("one question, no queNo") << 1 << 0 << QStringList{"next"} << 0 << false << 0 << 1;
        QTest::newRow("one question, twice") << 1 << 0 << QStringList{"next", "next"} << 0 << false << 1 << 2;
        QTest::newRow("one question, queNo 1") << 1 << 1 << QStringList{"next"} << 0 << false << 1 << 1;
        // The three moves land on index 1, then 2, and the third stays on 2 and asks for
        // submission; each of them posts.
        QTest::newRow("next past the last") << 3 << 0 << QStringList{"next", "next", "next"} << 2 << false << 1 << 3;
        QTest::newRow("previous at first") << 3 << 0 << QStringList{"previous"} << 0 << true << 0 << 0;
        QTest::newRow("back one") << 3 << 3 << QStringList{"previous"} << 1 << false << 0 << 0;
        // A number outside the paper is treated like none: the engine opens on the first question,
        // at the start.
        QTest::newRow("queNo matching nothing") << 3 << 9 << QStringList{} << 0 << true << 0 << 0;
        QTest::newRow("previous then next") << 3 << 0 << QStringList{"previous", "next"} << 1 << false << 0 << 1;
    }
    void moves() {
        QFETCH(int, questions);
        QFETCH(int, queNo);
        QFETCH(QStringList, moves);
        QFETCH(int, index);
        QFETCH(bool, atStart);
        QFETCH(int, submissions);
        QFETCH(int, posts);
        FakeServer server;
        ClassicTestLaunch launch = launchOf(questions);
        // 0 must leave the field unset rather than store a number, since having a queNo changes
        // what the first Next does on a single question.
        if (queNo) launch.queNo = queNo;
        ClassicTestEngine engine(launch, server.backend());
        // Connected before start() so that a submission asked for too early would be counted as
        // well.
        QSignalSpy due(&engine, &ClassicTestEngine::submissionDue);
        engine.start();
        for (const QString& move : moves) {
            if (move == "next") {
                auto t = engine.next();
                QCoro::waitFor(t);
            } else {
                engine.previous();
            }
        }
        QCOMPARE(engine.index(), index);
        QCOMPARE(engine.atStart(), atStart);
        QCOMPARE(due.size(), submissions);
        QCOMPARE(server.posts.size(), posts);
    }

    // Back walks back a question and asks to exit only on the first.
    void back() {
        FakeServer server;
        ClassicTestLaunch launch = launchOf(5);
        launch.queNo = 3;
        ClassicTestEngine engine(launch, server.backend());
        engine.start();
        QVERIFY(!engine.backPressed());
        QCOMPARE(engine.index(), 1);
        QVERIFY(!engine.backPressed());
        // The two calls before went from index 2 to 1 to 0 and were handled inside the test. This
        // one finds no earlier question and returns true, leaving the index at 0.
        QVERIFY(engine.backPressed());
        QCOMPARE(engine.index(), 0);
        QVERIFY(server.posts.isEmpty());
    }

    // A restored answer selects its option (a guess's too) and lights the toggles it saved.
    void restore_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("answeredMark");
        QTest::addColumn<int>("index");
        QTest::addColumn<ClassicTestEngine::Toggles>("toggles");
        QTest::newRow("attempted") << "C" << "" << false << false << 2 << ClassicTestEngine::Toggles{};
        // The selected option is empty here; index 1 comes from the "B" in the guess field.
        QTest::newRow("guess") << "" << "B" << false << false << 1 << ClassicTestEngine::Toggles{false, false, true};
        QTest::newRow("answered and marked") << "A" << "" << false << true << 0 << ClassicTestEngine::Toggles{false, true, false};
        QTest::newRow("marked") << "" << "" << true << false << -1 << ClassicTestEngine::Toggles{true, false, false};
        // A letter with no matching option selects nothing instead of an out-of-range index.
        QTest::newRow("no such option") << "E" << "" << false << false << -1 << ClassicTestEngine::Toggles{};
    }
    void restore() {
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        QFETCH(bool, marked);
        QFETCH(bool, answeredMark);
        QFETCH(int, index);
        QFETCH(ClassicTestEngine::Toggles, toggles);
        FakeServer server;
        UserExamAnswer saved;
        saved.selectedOption = selected;
        saved.guess = guess;
        saved.markedForReview = marked;
        saved.attemptedMarkedForReview = answeredMark;
        server.saved.insert(QStringLiteral("q2"), saved);
        ClassicTestLaunch launch = launchOf(3);
        // Opens on q2, the question the saved record was stored under.
        launch.queNo = 2;
        ClassicTestEngine engine(launch, server.backend());
        engine.start();
        QCOMPARE(engine.index(), 1);
        QCOMPARE(engine.selectedIndex(), index);
        QCOMPARE(engine.toggles(), toggles);
        // The fetch had no delay, so it has already finished and the engine is no longer waiting.
        QVERIFY(!engine.busy());
    }

    // A restore that answers after the student moved on does not dress the new question.
    void lateRestoreIsDropped() {
        FakeServer server;
        UserExamAnswer saved;
        saved.selectedOption = QStringLiteral("D");
        server.saved.insert(QStringLiteral("q2"), saved);
        // Long enough for the move to q3 to happen while the reply for q2 is still pending.
        server.fetchDelayMs.insert(QStringLiteral("q2"), 80);
        ClassicTestLaunch launch = launchOf(3);
        launch.queNo = 2;
        ClassicTestEngine engine(launch, server.backend());
        engine.start();
        QVERIFY(engine.busy());
        auto t = engine.next();
        QCoro::waitFor(t);
        QCOMPARE(engine.index(), 2);
        // Outlasts the 80 ms delay and runs the event loop, so the late reply really arrives;
        // without this wait the checks below would prove nothing.
        QTest::qWait(200);
        // q3 has no saved answer. Had the reply for q2 been applied, its "D" would show as index
        // 3.
        QCOMPARE(engine.selectedIndex(), -1);
        QVERIFY(!engine.busy());
    }

    // The countdown: 00:00:05 shows 5 … 0 and times up on the sixth tick, then stops for good.
    void countdownRunsOut() {
        FakeServer server;
        ClassicTestEngine engine(launchOf(2, QStringLiteral("00:00:05")), server.backend());
        QSignalSpy up(&engine, &ClassicTestEngine::timeUp);
        QSignalSpy sheet(&engine, &ClassicTestEngine::timeUpSheetDue);
        engine.start();
        QVERIFY(engine.timer()->isActive());
        // tick() is called by hand instead of waiting for the timer, which cannot fire here
        // because no event loop runs in between.
        QList<qint64> seen{engine.remainingTime()->seconds()};
        for (int i = 0; i < 5; ++i) {
            engine.tick();
            seen << engine.remainingTime()->seconds();
        }
        QCOMPARE(seen, (QList<qint64>{5, 4, 3, 2, 1, 0}));
        // Reaching 0 is not yet the end: the student sees 00:00 for one full tick before time is
        // up.
        QCOMPARE(up.size(), 0);
        engine.tick();
        QCOMPARE(up.size(), 1);
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(server.countLoads, 1);
        QVERIFY(!engine.timer()->isActive());
        QVERIFY(engine.remainingTime()->isReleased());
        // A tick after the end must not announce it a second time.
        engine.tick();
        QCOMPARE(up.size(), 1);
    }

    // Reopened from a palette: the countdown continues from the handed-over holder, and the
    // elapsed time of a post counts from the paper's full duration.
    void handedOverCountdown() {
        FakeServer server;
        auto opener = std::make_shared<RemainingTimeNotifier>(12 * 60 + 40);
        ClassicTestLaunch launch = launchOf(3);
        launch.fromPallete = true;
        launch.remainingTime = opener;
        launch.queNo = 2;
        ClassicTestEngine engine(launch, server.backend());
        engine.start();
        QCOMPARE(engine.remainingTime()->seconds(), 760);
        // The engine takes over the value, not the holder. Sharing it would let the ticks below
        // change the opener's count, which has to stay at 760.
        QVERIFY(engine.remainingTime() != opener);
        for (int i = 0; i < 10; ++i) engine.tick();
        engine.tapOption(0);
        // Ten ticks leave 750 of 1800 seconds, so 1050 have passed, which is 00:17:30. Counting
        // from the handed-over 760 would give 00:00:10.
        QCOMPARE(server.posts.last().time, QStringLiteral("00:17:30"));
        QCOMPARE(opener->seconds(), 760);
    }

    // The side palette re-starts the screen in place at the question numbered so, continuing the
    // countdown; unposted toggles are not saved first.
    void inPlaceRestart() {
        FakeServer server;
        ClassicTestEngine engine(launchOf(5), server.backend());
        engine.start();
        // Brings the countdown from 1800 to 1770, so a restart that reset it to the full duration
        // would be noticed.
        for (int i = 0; i < 30; ++i) engine.tick();
        engine.tapMark();
        // Goes through the argument form and back, so the test also covers that the paper, the ids
        // and the remaining time survive that trip. Question number 4 is index 3.
        ClassicTestLaunch jump = ClassicTestLaunch::fromArguments(ClassicTestLaunch::jumpArguments(
            engine.launch().paper, engine.launch().userExamId, 4, engine.remainingTime(), false));
        engine.updateParameter(jump);
        QCOMPARE(engine.index(), 3);
        QVERIFY(!engine.atStart());
        QCOMPARE(engine.toggles(), (ClassicTestEngine::Toggles{}));
        QCOMPARE(engine.remainingTime()->seconds(), 30 * 60 - 30);
        QVERIFY(engine.timer()->isActive());
        QVERIFY(server.posts.isEmpty());
    }

    // Start and close: claim, exam mode and resume card for a timed test; none of the claim
    // and exam mode in practice; release only of a claim that was held.
    void lifecycle_data() {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("paperId");
        // The id from the launch arguments, which stands in for the claim when the paper has none.
        QTest::addColumn<QString>("argumentId");
        QTest::addColumn<QList<MockClaimResult>>("claims");
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QList<bool>>("transfers");
        QTest::addColumn<QStringList>("released");
        QTest::addColumn<QList<bool>>("examMode");
        QTest::addColumn<QString>("card");
        const MockClaimResult ok{true, {}, {}};
        const MockClaimResult elsewhere{false, QStringLiteral("Phone"), QStringLiteral("attempt_in_progress_elsewhere")};
        const MockClaimResult noSession{false, {}, QStringLiteral("no_session")};
        // Exam mode goes on at start and off at close, hence {true, false}; the granted claim is
        // released under the id it was made with.
        QTest::newRow("timed") << false << "paper-1" << "" << QList<MockClaimResult>{ok} << true << QList<bool>{false}
                               << QStringList{"paper-1"} << QList<bool>{true, false} << "mock paper-1 Cardiology 1 3 ue-1";
        // The argument id serves the claim and the release, while the resume card takes the
        // paper's id and so shows an empty one.
        QTest::newRow("id argument") << false << "" << "custom-9" << QList<MockClaimResult>{ok} << true << QList<bool>{false}
                                     << QStringList{"custom-9"} << QList<bool>{true, false} << "mock  Cardiology 1 3 ue-1";
        // With neither id there is nothing to claim or release, yet exam mode and the resume card
        // still happen.
        QTest::newRow("no claim id") << false << "" << "" << QList<MockClaimResult>{} << true << QList<bool>{} << QStringList{}
                                     << QList<bool>{true, false} << "mock  Cardiology 1 3 ue-1";
        // The refused first claim leads to the transfer question; the yes brings a second claim
        // with the flag set, and that one is held and released.
        QTest::newRow("transferred") << false << "paper-1" << "" << QList<MockClaimResult>{elsewhere, ok} << true
                                     << QList<bool>{false, true} << QStringList{"paper-1"} << QList<bool>{true, false}
                                     << "mock paper-1 Cardiology 1 3 ue-1";
        // This refusal is not followed by a transfer attempt, and as no claim is held none is
        // released. The test itself goes on as usual.
        QTest::newRow("not signed in") << false << "paper-1" << "" << QList<MockClaimResult>{noSession} << true << QList<bool>{false}
                                       << QStringList{} << QList<bool>{true, false} << "mock paper-1 Cardiology 1 3 ue-1";
        QTest::newRow("practice") << true << "paper-1" << "" << QList<MockClaimResult>{} << true << QList<bool>{} << QStringList{}
                                  << QList<bool>{} << "custom paper-1 Cardiology 1 3 ue-1";
    }
    void lifecycle() {
        QFETCH(bool, practice);
        QFETCH(QString, paperId);
        QFETCH(QString, argumentId);
        QFETCH(QList<MockClaimResult>, claims);
        QFETCH(bool, transfer);
        QFETCH(QList<bool>, transfers);
        QFETCH(QStringList, released);
        QFETCH(QList<bool>, examMode);
        QFETCH(QString, card);
        FakeServer server;
        server.claims = claims;
        server.transferAnswer = transfer;
        ClassicTestLaunch launch = launchOf(3);
        launch.isPracticeExam = practice;
        // An empty column means the paper has no id at all, not an empty one.
        if (paperId.isEmpty()) launch.paper.sId.reset(); else launch.paper.sId = paperId;
        launch.id = argumentId;
        {
            // Lives in its own block so that its destructor runs before the comparisons below; the
            // release and the switch out of exam mode happen there.
            ClassicTestEngine engine(launch, server.backend());
            engine.start();
            // Checked while the engine is open. In practice the list is empty and the default
            // false matches.
            QCOMPARE(server.examMode.value(0, false), !practice);
        }
        QCOMPARE(server.claimTransfers, transfers);
        QCOMPARE(server.released, released);
        QCOMPARE(server.examMode, examMode);
        QCOMPARE(server.resumeCards, QStringList{card});
    }

    // Declining the transfer asks the screen to go back; a network failure only warns.
    void claimOutcomes() {
        FakeServer server;
        // Both engines share this script. Declining makes no second claim, so the network result
        // is left for the second engine.
        server.claims = {MockClaimResult{false, QStringLiteral("Phone"), QStringLiteral("attempt_in_progress_elsewhere")},
                         MockClaimResult{false, {}, QStringLiteral("network")}};
        server.transferAnswer = false;
        ClassicTestEngine declined(launchOf(2), server.backend());
        // Connected before start(), since the claim, the question and the signal all happen inside
        // that call.
        QSignalSpy abandoned(&declined, &ClassicTestEngine::claimAbandoned);
        declined.start();
        QCOMPARE(abandoned.size(), 1);
        QVERIFY(!declined.claimed());
        ClassicTestEngine offline(launchOf(2), server.backend());
        QSignalSpy failed(&offline, &ClassicTestEngine::claimFailed);
        offline.start();
        QCOMPARE(failed.size(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below,
// after the full definition.
REGISTER_TEST(ClassicTestEngineTest);
#include "classic_test_engine_test.moc"
