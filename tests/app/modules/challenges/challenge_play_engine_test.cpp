/*
 * Plays whole challenge runs on a virtual clock and checks scoring, the question and run clocks,
 * the ways a run ends, and what becomes of a result that could not be sent. A rig joins the engine
 * to a scripted host and a submitter that records its calls; a test moves the clock, picks
 * letters, then reads the engine's snapshot, its answers and the recorded submits. Time passes
 * only when a test moves it, so limits are checked to the millisecond. The virtual clock has to be
 * in place before the engine is built and must outlive it.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/challenges/store/challenge_play_engine.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/services/device/device_performance.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// The screen side of the engine: always shown, with scripted dialog answers.
class EngineTestHost : public ChallengeEngineHost {
public:
    // False stands for a screen already closed: a failed submit then finds nobody to ask.
    bool mounted = true;
    bool endAnswer = true;
    QList<bool> failureAnswers;  // Retry (true) or View summary (false), in order
    int endDialogs = 0;
    QStringList failureMessages;

    bool engineHostMounted() const override { return mounted; }
    QCoro::Task<bool> confirmEndChallenge() override {
        ++endDialogs;
        co_return endAnswer;
    }
    QCoro::Task<bool> submitFailed(QString message) override {
        failureMessages << message;
        // With no answer scripted the failure counts as View summary, so an unexpected failure
        // ends the run instead of retrying without end.
        co_return failureAnswers.isEmpty() ? false : failureAnswers.takeFirst();
    }
};

// The arguments of one submit. The rig fills it by position, so the fields must keep the order of
// the submitter's parameters.
struct SubmitCall {
    QList<ChallengeAnswer> answers;
    qint64 bestStreak = 0;
    QString reason;
    QString sessionId;
};

// Builds a session whose right answer is B for each question; the tests lean on this, picking B
// for a hit and another letter for a miss.
ChallengeSessionStart engineSession(ChallengeType type, int questions, ChallengeConfig config = {}) {
    ChallengeSessionStart s;
    s.sessionId = QStringLiteral("s-1");
    s.type = type;
    s.config = config;
    for (int i = 0; i < questions; ++i) {
        ChallengeQuestion q;
        q.id = QStringLiteral("q%1").arg(i);
        q.correctOption = QStringLiteral("B");
        // Character codes 65 to 68 give the option letters A, B, C and D.
        for (int o = 0; o < 4; ++o) q.options.append(ChallengeOption{QString(QChar(65 + o)), QStringLiteral("opt"), QString()});
        s.questions.append(q);
    }
    return s;
}

// One engine on the virtual clock with a recording submitter.
struct EngineRig {
    // Members are destroyed in reverse order, so the clock and the host, declared before the
    // engine, are still there while it goes.
    VirtualClock clock;
    EngineTestHost host;
    QList<SubmitCall> submits;
    // Each submit takes one entry from the front, and an empty list means success: {503, 0} fails
    // the first call with a server error and the second as a network error, while a third would
    // succeed.
    QList<int> failWith;  // statuses the next submits fail with (0: network)
    std::optional<ChallengeResultSummary> finished;
    int changes = 0;
    QList<ChallengePlaySnapshot> seen;  // the snapshot at every change, as the screen draws it
    std::unique_ptr<ChallengePlayEngine> engine;

    EngineRig(ChallengeSessionStart session, ChallengeResultQueue* queue = nullptr) {
        // Set before the engine exists, so that the timers it starts run on virtual time.
        Clock::setSource(&clock);
        engine = std::make_unique<ChallengePlayEngine>(
            [this] {
                ++changes;
                // The pointer is still null while the constructor runs and is null again during
                // reset(), so a change reported at either moment is counted but not photographed.
                if (engine) seen.append(engine->snapshot());
            },
            [this](ChallengeResultSummary s) { finished = s; }, std::move(session),
            [this](QList<ChallengeAnswer> a, qint64 best, QString reason, QString id) { return submit(a, best, reason, id); }, queue);
        // Called once the pointer is assigned, so that changes reported from here on reach the
        // list of snapshots.
        engine->initialise(&host);
    }
    ~EngineRig() {
        // The engine goes while its clock is still the source; the source is cleared afterwards
        // because the virtual clock dies with the rig.
        engine.reset();
        Clock::setSource(nullptr);
    }
    QCoro::Task<ChallengeResultSummary> submit(QList<ChallengeAnswer> a, qint64 best, QString reason, QString id) {
        // Recorded before any failure is thrown, so the list counts failed tries as well as
        // successful ones.
        submits.append({a, best, reason, id});
        if (!failWith.isEmpty()) {
            const int status = failWith.takeFirst();
            // Thrown inside a coroutine, the exception is stored in the task and comes out where
            // the task is awaited, not at the call.
            throw ChallengeException(status, status ? QStringLiteral("Server error (%1)").arg(status) : QStringLiteral("Network error: down"));
        }
        ChallengeResultSummary s;
        s.id = QStringLiteral("r-1");
        // A score these short runs do not reach on their own, which lets a test tell the
        // submitter's summary from one the engine worked out.
        s.score = 99;
        co_return s;
    }
    // Moves the clock and lets the submit coroutines and dialogs run.
    void wait(qint64 ms) {
        clock.advance(ms);
        // The first pass can queue further events as coroutines resume; the second pass delivers
        // those. A wait of 0 therefore runs pending dialogs and submits without moving the clock.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Runs no events after the pick, so what a test reads next is what onPick did on the spot.
    void pickAfter(qint64 ms, const QString& letter) {
        wait(ms);
        engine->onPick(letter);
    }
};

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and each run
// builds its own rig, so no engine state passes between rows.
class ChallengePlayEngineTest : public QObject {
    Q_OBJECT
private slots:
    void init() { DevicePerformance::resetForTesting(); }  // the medium tier: 200 ms between questions

    // Rapid fire's points by the time a pick took, and what each answer record holds.
    void rapidFireScoring_data() {
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<QString>("letter");  // "" waits for the time-out
        QTest::addColumn<qint64>("score");
        QTest::addColumn<qint64>("timeUsed");
        QTest::addColumn<bool>("timedOut");
        // The rows sit on both sides of each step: a hit earns 6 points up to 9 s, 5 from 10 s to
        // 14 s, and 4 from 15 s on.
        QTest::newRow("correct after 4 s") << qint64(4000) << "B" << qint64(6) << qint64(4) << false;
        QTest::newRow("correct after 9 s") << qint64(9000) << "B" << qint64(6) << qint64(9) << false;
        QTest::newRow("correct after 10 s") << qint64(10000) << "B" << qint64(5) << qint64(10) << false;
        QTest::newRow("correct after 12 s") << qint64(12000) << "B" << qint64(5) << qint64(12) << false;
        QTest::newRow("correct after 14 s") << qint64(14000) << "B" << qint64(5) << qint64(14) << false;
        QTest::newRow("correct after 15 s") << qint64(15000) << "B" << qint64(4) << qint64(15) << false;
        QTest::newRow("correct after 20 s") << qint64(20000) << "B" << qint64(4) << qint64(20) << false;
        QTest::newRow("wrong") << qint64(3000) << "A" << qint64(-1) << qint64(3) << false;
        // The full allowance of 30 s passes without a pick. Unlike a wrong pick, which costs a
        // point, this leaves the score at 0, yet it still adds an answer record.
        QTest::newRow("time-out costs nothing") << qint64(30000) << "" << qint64(0) << qint64(30) << true;
    }
    void rapidFireScoring() {
        QFETCH(qint64, afterMs);
        QFETCH(QString, letter);
        EngineRig rig(engineSession(ChallengeType::rapidFire, 5));
        if (letter.isEmpty())
            rig.wait(afterMs);
        else
            rig.pickAfter(afterMs, letter);
        const ChallengePlaySnapshot s = rig.engine->snapshot();
        QTEST(s.score, "score");
        QCOMPARE(rig.engine->answers().size(), 1);
        const ChallengeAnswer a = rig.engine->answers().first();
        QTEST(a.timeUsedSeconds, "timeUsed");
        QTEST(a.timedOut, "timedOut");
        QCOMPARE(a.selectedOption, letter);
        // For the time-out row the letter is empty, so the JSON must hold an empty string there
        // and not null.
        QVERIFY(a.toJson()["selected_option"] == Json(letter.toStdString()));
        QVERIFY(s.revealing);
        rig.pickAfter(100, QStringLiteral("B"));  // a pick during the reveal is ignored
        QCOMPARE(rig.engine->answers().size(), 1);
    }

    // Each question is first drawn with its own full allowance, whatever the last one left on
    // its clock (a pick at 21 s must not open the next question at 21).
    void nextQuestionOpensOnFullClock_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("firstAllowance");
        QTest::addColumn<qint64>("secondAllowance");
        QTest::newRow("rapid fire") << int(ChallengeType::rapidFire) << qint64(30) << qint64(30);
        QTest::newRow("versus") << int(ChallengeType::versus) << qint64(30) << qint64(30);
        QTest::newRow("survival") << int(ChallengeType::survival) << qint64(45) << qint64(45);
    }
    void nextQuestionOpensOnFullClock() {
        QFETCH(int, type);
        EngineRig rig(engineSession(ChallengeType(type), 4));
        QTEST(rig.engine->snapshot().secondsLeft, "firstAllowance");
        // Leaves 21 s on a 30 s clock and 36 s on survival's 45 s, values that would show if they
        // leaked into the next question.
        rig.pickAfter(9000, QStringLiteral("B"));
        rig.seen.clear();
        rig.wait(1000);  // reveal and transition
        QCOMPARE(rig.engine->snapshot().index, qint64(1));
        std::optional<qint64> opened;
        // Takes the earliest snapshot of question 1, since a wrong value drawn first and then
        // corrected would not show in the latest one.
        for (const ChallengePlaySnapshot& s : rig.seen)
            if (s.index == 1 && !opened) opened = s.secondsLeft;
        QVERIFY(opened);
        QTEST(*opened, "secondAllowance");
        // The question opened somewhere within the previous 1000 ms, so after 1000 more just one
        // of its seconds has been counted off.
        rig.wait(1000);
        QCOMPARE(rig.seen.last().secondsLeft, *opened - 1);
    }

    // Survival's clock shrinks with progress; the config's seconds do not apply.
    void survivalAllowance_data() {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("seconds");
        // The pairs are the first and last index of each step: 45 s for 0 to 9, 35 s for 10 to 19,
        // 25 s for 20 to 29, and 20 s from 30 on.
        for (auto [i, sec] : QList<QPair<qint64, qint64>>{{0, 45}, {9, 45}, {10, 35}, {19, 35}, {20, 25}, {29, 25}, {30, 20}, {99, 20}})
            QTest::addRow("index %lld", i) << i << sec;
    }
    void survivalAllowance() {
        QFETCH(qint64, index);
        ChallengeConfig c;
        c.secondsPerQuestion = 12;
        QTEST(ChallengePlayEngine::perQuestionSeconds(ChallengeType::survival, c, index), "seconds");
        // The same config does set rapid fire's allowance, at each index, which shows that the 12
        // was readable and that survival passed it over.
        QCOMPARE(ChallengePlayEngine::perQuestionSeconds(ChallengeType::rapidFire, c, index), qint64(12));
    }

    // How each mode ends, and the pause before the submit.
    void endings_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("globalSeconds");
        QTest::addColumn<QString>("picks");  // one letter per question, "." waits for the time-out
        QTest::addColumn<qint64>("lastStepMs");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("answers");
        // B is a hit, then A, the time-out and A are the three misses: a time-out counts as a miss
        // here, and the run ends after four answers.
        QTest::newRow("survival: third miss eliminates") << int(ChallengeType::survival) << qint64(0) << "BA.A" << qint64(600) << "eliminated" << 4;
        // The breaking pick falls on the last of three questions, so this also shows that the
        // broken streak, not the end of the questions, gives the reason.
        QTest::newRow("streak master: a wrong pick breaks") << int(ChallengeType::streakMaster) << qint64(300) << "BBA" << qint64(900) << "streak_broken"
                                                            << 3;
        QTest::newRow("rapid fire: questions run out") << int(ChallengeType::rapidFire) << qint64(0) << "BAB" << qint64(700) << "completed" << 3;
        QTest::newRow("sprint: questions run out") << int(ChallengeType::sprint) << qint64(300) << "BAB" << qint64(700) << "completed" << 3;
    }
    void endings() {
        QFETCH(int, type);
        QFETCH(qint64, globalSeconds);
        QFETCH(QString, picks);
        QFETCH(qint64, lastStepMs);
        ChallengeConfig c;
        c.globalSeconds = globalSeconds;
        // Survival gets five questions for its four picks, so it cannot end by running out of
        // them; the other modes get just the three they use.
        EngineRig rig(engineSession(ChallengeType(type), 3 + (type == int(ChallengeType::survival) ? 2 : 0), c));
        for (int i = 0; i < picks.size(); ++i) {
            // Waits before each pick but the first, and not after the last one, so that the final
            // pause is measured from the last pick itself.
            if (i > 0) rig.wait(1000);  // reveal and transition pause
            // The wait of 60 s outlasts survival's 45 s, the reveal and the pause, and leaves the
            // next question open for roughly 14 s, well short of a second time-out.
            if (picks[i] == QLatin1Char('.'))
                rig.wait(60'000);
            else
                rig.pickAfter(1000, QString(picks[i]));
        }
        // Together with the 1 ms below this pins the pause exactly: for survival nothing is sent
        // at 599 ms and the submit goes at 600 ms.
        rig.wait(lastStepMs - 1);
        QCOMPARE(rig.submits.size(), 0);
        rig.wait(1);
        QCOMPARE(rig.submits.size(), 1);
        QTEST(rig.submits.first().reason, "reason");
        QTEST(int(rig.submits.first().answers.size()), "answers");
        QVERIFY(rig.finished);
        QCOMPARE(rig.finished->score, qint64(99));  // the server's result is shown, not the engine's
        // Two more minutes give any leftover timer the chance to submit again.
        rig.wait(120'000);
        QCOMPARE(rig.submits.size(), 1);
    }

    // A whole-run clock of 0 ends at the first tick; the whole-run clock stops during reveals.
    void wholeRunClock() {
        ChallengeConfig c;
        c.globalSeconds = 0;
        EngineRig zero(engineSession(ChallengeType::sprint, 5, c));
        zero.wait(999);
        QCOMPARE(zero.submits.size(), 0);
        zero.wait(1);
        QCOMPARE(zero.submits.size(), 1);
        QCOMPARE(zero.submits.first().reason, QStringLiteral("time_up"));
    }
    // Sprint has one clock for the whole run, yet each answer still records its own time: a pick
    // at 7 s stores 7 and leaves 300 - 7 = 293 on the run.
    void sprintMeasuresTimePerQuestion() {
        ChallengeConfig c;
        c.globalSeconds = 300;
        EngineRig rig(engineSession(ChallengeType::sprint, 5, c));
        rig.pickAfter(7000, QStringLiteral("B"));
        QCOMPARE(rig.engine->answers().first().timeUsedSeconds, qint64(7));
        QCOMPARE(rig.engine->snapshot().globalSecondsLeft, qint64(293));
        rig.wait(950);  // reveal + transition: the whole-run clock waits
        QCOMPARE(rig.engine->snapshot().globalSecondsLeft, qint64(293));
        QCOMPARE(rig.engine->snapshot().index, qint64(1));
    }

    // Rapid fire ends after the configured count even when more questions came.
    void rapidFireStopsAtCount() {
        // The config is left at its defaults, which end the run after 20 of the 25 questions.
        EngineRig rig(engineSession(ChallengeType::rapidFire, 25));
        for (int i = 0; i < 20; ++i) {
            rig.pickAfter(1000, QStringLiteral("B"));
            // After the twentieth pick this wait also covers the 700 ms before the submit.
            rig.wait(1000);
        }
        QCOMPARE(rig.submits.size(), 1);
        QCOMPARE(rig.submits.first().reason, QStringLiteral("completed"));
        QCOMPARE(rig.submits.first().answers.size(), 20);
        QCOMPARE(rig.submits.first().bestStreak, qint64(20));
    }

    // Streak master's own score keeps the −1 of the breaking pick (for a summary on the device).
    void streakBreakScore() {
        ChallengeConfig c;
        c.globalSeconds = 300;
        EngineRig rig(engineSession(ChallengeType::streakMaster, 5, c));
        // The failed submit and the View summary answer make the engine build the summary itself,
        // the only way to see its own score in the result.
        rig.failWith = {500};
        rig.host.failureAnswers = {false};
        rig.pickAfter(1000, QStringLiteral("B"));
        rig.wait(1000);
        rig.pickAfter(1000, QStringLiteral("C"));
        rig.wait(900);
        QVERIFY(rig.finished);
        // The hit earned 4 and the breaking pick took 1, which leaves 3. One hit in two answers
        // gives the 50 percent below, and the id stays empty because no server result came.
        QCOMPARE(rig.finished->score, qint64(3));
        QCOMPARE(rig.finished->totalCorrect, qint64(1));
        QCOMPARE(rig.finished->totalAttempted, qint64(2));
        QCOMPARE(rig.finished->accuracy, 50.0);
        QVERIFY(rig.finished->achievementsEarned.isEmpty());
        QVERIFY(rig.finished->id.isEmpty());
    }

    // The single-screen attempt's streak master: a wrong answer after a streak of 4 is revealed,
    // resets the streak and moves on; only the run's clock ends it.
    void attemptStreakMasterPlaysOn() {
        ChallengeConfig c;
        c.globalSeconds = 20;
        EngineRig rig(engineSession(ChallengeType::streakMaster, 8, c));
        // By default a wrong pick ends streak master, as the endings test shows; this has to be
        // switched off before the first wrong pick.
        rig.engine->setStreakBreakEndsRun(false);
        for (int i = 0; i < 4; ++i) {
            rig.pickAfter(1000, QStringLiteral("B"));
            // The extra 300 ms covers the 200 ms between questions with some to spare; the wrong
            // answer further down is given its own reveal time in the same way.
            rig.wait(ChallengePlayEngine::kRevealMs + 300);
        }
        QCOMPARE(rig.engine->snapshot().streak, qint64(4));
        rig.pickAfter(1000, QStringLiteral("C"));
        QVERIFY(rig.engine->snapshot().revealing);
        QCOMPARE(rig.engine->snapshot().streak, qint64(0));
        rig.wait(ChallengePlayEngine::kStreakBrokenMs + 300);
        QVERIFY(!rig.finished);
        QCOMPARE(rig.engine->snapshot().index, qint64(5));
        QCOMPARE(rig.engine->snapshot().bestStreak, qint64(4));
        // Longer than anything left of the 20 s run, so the run's clock must end it. The best
        // streak of 4 outlives the reset of the current one.
        rig.wait(20000);
        QVERIFY(rig.finished);
        QCOMPARE(rig.submits.size(), 1);
        QCOMPARE(rig.submits[0].reason, QStringLiteral("time_up"));
        QCOMPARE(rig.submits[0].bestStreak, qint64(4));
    }

    // Each wrong pick costs 1, so 10002 of them would give -10002; the score stops at -9999.
    void scoreFloor() {
        ChallengeConfig c;
        // Raised far above the default count, which would end the run after 20 questions, long
        // before the floor.
        c.questionCount = 20000;
        EngineRig rig(engineSession(ChallengeType::rapidFire, 10005, c));
        for (int i = 0; i < 10002; ++i) {
            rig.engine->onPick(QStringLiteral("A"));
            rig.wait(950);
        }
        QCOMPARE(rig.engine->snapshot().score, qint64(-9999));
    }

    // Ending from the dialog during the last reveal submits once, with the first reason.
    void firstEndReasonWins() {
        // With a single question, its pick already has a "completed" ending waiting behind the
        // reveal; the quit has to get in before it.
        EngineRig rig(engineSession(ChallengeType::rapidFire, 1));
        rig.pickAfter(1000, QStringLiteral("B"));
        rig.engine->quit();
        rig.wait(0);
        QCOMPARE(rig.host.endDialogs, 1);
        // Runs well past the moment at which the waiting ending would have submitted.
        rig.wait(5000);
        QCOMPARE(rig.submits.size(), 1);
        QCOMPARE(rig.submits.first().reason, QStringLiteral("quit"));
        QCOMPARE(rig.engine->snapshot().index, qint64(0));
    }
    void quitMidRunStopsTheClock() {
        EngineRig rig(engineSession(ChallengeType::rapidFire, 5));
        rig.wait(3000);
        rig.engine->quit();
        rig.wait(0);
        // Read after the confirmed quit. The 60 s that follow are twice the allowance, so a clock
        // still running would have changed this value and recorded a time-out.
        const qint64 left = rig.engine->snapshot().secondsLeft;
        rig.wait(60'000);
        QCOMPARE(rig.engine->snapshot().secondsLeft, left);
        QCOMPARE(rig.engine->answers().size(), 0);
        QCOMPARE(rig.submits.size(), 1);
    }
    void keepGoingKeepsPlaying() {
        EngineRig rig(engineSession(ChallengeType::rapidFire, 5));
        rig.host.endAnswer = false;
        rig.engine->quit();
        rig.wait(2000);
        QCOMPARE(rig.submits.size(), 0);
        // Declining leaves the question's clock as it was: 30 - 2 = 28.
        QCOMPARE(rig.engine->snapshot().secondsLeft, qint64(28));
    }

    // Disposing stops the ticker and every pending step: nothing advances or submits.
    void disposeStopsEverything() {
        EngineRig rig(engineSession(ChallengeType::rapidFire, 5));
        // Disposing during the reveal means that a step to the next question is still pending when
        // everything has to stop.
        rig.pickAfter(1000, QStringLiteral("B"));
        rig.engine->dispose();
        const int changes = rig.changes;
        rig.wait(120'000);
        QCOMPARE(rig.changes, changes);
        QCOMPARE(rig.engine->snapshot().index, qint64(0));
        QCOMPARE(rig.submits.size(), 0);
        QCOMPARE(rig.clock.pendingTimers(), 0);
    }

    // A failed submit: Retry sends again; View summary keeps the result for later, once.
    void failedSubmit() {
        testing_support::TempAppDirs dirs;
        // Opens the preferences on a file in a temporary folder, so that results kept by the queue
        // do not mix with other data.
        Preferences::instance().open(dirs.path() + QStringLiteral("/prefs.json"));
        ChallengeResultQueue queue(&Preferences::instance(), [](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
            co_return ChallengeResultSummary{};
        });
        // The queue is declared before the rig and so outlives the engine, which is handed a
        // pointer to it.
        EngineRig rig(engineSession(ChallengeType::rapidFire, 1), &queue);
        rig.failWith = {503, 0};
        rig.host.failureAnswers = {true, false};
        rig.pickAfter(1000, QStringLiteral("B"));
        // One wait covers both tries: the host answers at once, so the retry needs no further time
        // on the clock.
        rig.wait(700);
        QCOMPARE(rig.submits.size(), 2);
        QCOMPARE(rig.host.failureMessages, (QStringList{QStringLiteral("Server error (503)"), QStringLiteral("Network error: down")}));
        QVERIFY(rig.finished);
        QCOMPARE(rig.finished->accuracy, 100.0);
        QCOMPARE(queue.pending(), 1);
        // The rig's session has this same id, so the second keep must not add an entry.
        queue.keep(QStringLiteral("s-1"), {}, 0, QStringLiteral("quit"));  // once per session
        QCOMPARE(queue.pending(), 1);
        rig.wait(0);
        QCOMPARE(rig.submits.size(), 2);
    }

    // A submit that fails after the screen closed is kept, not dropped.
    void failureAfterCloseIsKept() {
        testing_support::TempAppDirs dirs;
        Preferences::instance().open(dirs.path() + QStringLiteral("/prefs.json"));
        int sent = 0;
        ChallengeResultQueue queue(&Preferences::instance(), [&sent](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
            ++sent;
            co_return ChallengeResultSummary{};
        });
        EngineRig rig(engineSession(ChallengeType::rapidFire, 1), &queue);
        rig.failWith = {0};
        // With no host on show there is no dialog and no summary: the failed result goes straight
        // to the queue, and a later flush sends it through the queue's own submitter.
        rig.host.mounted = false;
        rig.pickAfter(1000, QStringLiteral("B"));
        rig.wait(700);
        QVERIFY(!rig.finished);
        QCOMPARE(queue.pending(), 1);
        testing_support::awaitTask(queue.flush());
        QCOMPARE(sent, 1);
        QCOMPARE(queue.pending(), 0);
    }

    // A kept result leaves the queue once the server answered it, except after a 401: the
    // server refused the sign-in, not the result, which waits for the student's next sign-in.
    // Nothing is sent while the sign-in session holds the writes; the confirmed sign-in sends it.
    void keptResultsByTheServersAnswer_data() {
        QTest::addColumn<int>("status");  // 0: taken
        QTest::addColumn<int>("left");
        QTest::newRow("taken") << 0 << 0;
        QTest::newRow("taken already (409)") << 409 << 0;
        QTest::newRow("sign-in refused (401)") << 401 << 1;
        // A 503 says nothing about the result itself, so it stays for a later flush.
        QTest::newRow("server error") << 503 << 1;
    }
    void keptResultsByTheServersAnswer() {
        QFETCH(int, status);
        QFETCH(int, left);
        testing_support::TempStorage storage;
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-A"));
        int sent = 0;
        // A separate variable that the submitter reads by reference, so the test can change the
        // server's answer after the queue is built.
        int answer = status;
        ChallengeResultQueue queue(&Preferences::instance(), [&sent, &answer](QList<ChallengeAnswer>, qint64, QString, QString) -> QCoro::Task<ChallengeResultSummary> {
            ++sent;
            if (answer) throw ChallengeException(answer, QStringLiteral("refused"));
            co_return ChallengeResultSummary{};
        });
        queue.keep(QStringLiteral("s-1"), {}, 0, QStringLiteral("quit"));
        testing_support::awaitTask(queue.flush());
        QCOMPARE(sent, 1);
        QCOMPARE(queue.pending(), left);
        // The rest concerns the refused sign-in only; the other rows end here.
        if (status != 401) return;

        SignInSession::instance().noteRefused("tok-A");  // the queue's call went with that token
        // The server would accept from now on, so a flush that returns 0 with the count still at 1
        // shows that the hold stopped the call before it was made.
        answer = 0;
        QCOMPARE(testing_support::awaitTask(queue.flush()), 0);
        QCOMPARE(sent, 1);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-B"));
        // Confirms the same user the result was kept under. No flush is called here: the
        // confirmation itself sets off the send, which finishes later, hence the polling check
        // below.
        SignInSession::instance().confirmOwner(QStringLiteral("u1"));
        QTRY_COMPARE(queue.pending(), 0);
        QCOMPARE(sent, 2);
    }

    // The coach line at the third straight correct answer, gone 2 s later.
    void coachLine() {
        EngineRig rig(engineSession(ChallengeType::rapidFire, 10));
        for (int i = 0; i < 3; ++i) {
            rig.pickAfter(1000, QStringLiteral("B"));
            // No wait after the third pick, so the line is read at once and its 2 s are measured
            // from that pick.
            if (i < 2) rig.wait(950);
        }
        QCOMPARE(rig.engine->snapshot().coachMessage, std::optional<QString>(QStringLiteral("🔥 On fire! Keep this pace.")));
        rig.wait(1999);
        QVERIFY(rig.engine->snapshot().coachMessage);
        rig.wait(1);
        QVERIFY(!rig.engine->snapshot().coachMessage);
    }

    // A question without options is left after 2 s as skipped.
    void questionWithoutOptions() {
        ChallengeSessionStart s = engineSession(ChallengeType::rapidFire, 2);
        s.questions[0].options.clear();
        EngineRig rig(s);
        // Stops 1 ms short of the 2 s to show that the question is not left early.
        rig.wait(1999);
        QCOMPARE(rig.engine->answers().size(), 0);
        rig.wait(1);
        QCOMPARE(rig.engine->answers().size(), 1);
        QVERIFY(rig.engine->answers().first().skipped);
        // A skipped question costs nothing, unlike a wrong pick.
        QCOMPARE(rig.engine->snapshot().score, qint64(0));
        rig.wait(300);
        QCOMPARE(rig.engine->snapshot().index, qint64(1));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file, not in a header.
REGISTER_TEST(ChallengePlayEngineTest);
#include "challenge_play_engine_test.moc"
