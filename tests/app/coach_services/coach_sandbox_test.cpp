/*
 * Runs the coach clients through a sandbox server, with each test slot building its own service
 * object and awaiting one call at a time. Qt Test calls init() before every slot and cleanup()
 * after it, so the world, the sandbox and the student's token are set up afresh for each one.
 * Within a slot the order of calls matters: later reads check what earlier writes left on the
 * server. Refused calls are expected to give an empty or false result, which the tests check with
 * a negated QVERIFY.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/coach/brain_service.h"
#include "app/services/coach/learning_techniques_service.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using testing_support::SandboxApiRoot;

// The coach clients against the sandbox over real connections: the coach's figures come from the
// demo student's work, and what the student ticks, logs and sets up is kept and read back.
class CoachSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;
    std::unique_ptr<SandboxApiRoot> sandbox_;
    // Kept after sign-in because sitWhollyRight() needs it too, so the paper is sat by the same
    // student the services act for.
    QString token_;

private slots:
    // Real networking is switched on before the sandbox starts, and the token can only be asked
    // for once it is running. A failed QVERIFY returns from init() at once, so signIn() is never
    // reached with an empty token.
    void init() {
        world_ = std::make_unique<CoachWorld>();
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->demoToken();
        QVERIFY(!token_.isEmpty());
        world_->signIn(token_);
    }
    // Teardown runs in the reverse order of init(): the sandbox goes first, while the world it was
    // started under still exists.
    void cleanup() {
        sandbox_.reset();
        world_.reset();
    }

    // A task ticked on the coach home is announced by the next completion check; statuses stay.
    void planTicksAndCompletions() {
        BrainService brain;
        QCOMPARE(awaitTask(brain.getMode()).mode, QStringLiteral("integrated"));
        const auto plan = awaitTask(brain.dailyPlan());
        QVERIFY(plan);
        // Guards the at(0) and at(1) reads below, which need two tasks in the plan.
        QVERIFY(plan->tasks.size() >= 2);
        const QString first = plan->tasks.at(0).taskId, second = plan->tasks.at(1).taskId;
        QSignalSpy spy(&brain, &BrainService::taskCompleted);
        // Takes a first check before anything is ticked. The spy is already listening, so a signal
        // sent here would also count and break the expected total of 1.
        awaitTask(brain.checkForCompletions());
        QVERIFY(awaitTask(brain.completeDailyTask(first)));
        QVERIFY(awaitTask(brain.setTaskStatus(second, QStringLiteral("skipped"))));
        QVERIFY(!awaitTask(brain.completeDailyTask(QStringLiteral("no-such-task"))));
        awaitTask(brain.checkForCompletions());
        // Waits in the event loop for the signal. Exactly one is expected: the skipped task and
        // the refused unknown id must not be announced as completions.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), first);
        const auto again = awaitTask(brain.dailyPlan());
        QVERIFY(again->tasks.at(0).isCompleted());
        QVERIFY(again->tasks.at(1).isSkipped());

        // No readiness until the student has answered enough of the bank's papers.
        QVERIFY(!awaitTask(brain.readiness()));
        // Sitting this paper is what turns the empty readiness above into a filled one.
        QVERIFY(sandbox_->sitWhollyRight(QStringLiteral("exam-neuro-t1"), token_));
        const auto readiness = awaitTask(brain.readiness());
        QVERIFY(readiness && readiness->daysRemaining && !readiness->factors.isEmpty());
        QVERIFY(awaitTask(brain.dailyBriefing()));
        QVERIFY(awaitTask(brain.nudges()));
        QVERIFY(awaitTask(brain.decideNow()));
        QVERIFY(awaitTask(brain.weeklyPlan()));
        QVERIFY(awaitTask(brain.examPlan())->daysToExam());
        const auto answer = awaitTask(brain.ask(QStringLiteral("What should I study tonight?")));
        QVERIFY(answer && !answer->answer.isEmpty());
        QVERIFY(awaitTask(brain.addCustomTask(QStringLiteral("Read the ECG chapter"))));
        // A custom task joins the end of the day's plan, hence last().
        QCOMPARE(awaitTask(brain.dailyPlan())->tasks.last().title, QStringLiteral("Read the ECG chapter"));
    }

    void plannerAndReviews() {
        BrainService brain;
        QVERIFY(!awaitTask(brain.smartPlanToday()));  // nothing planned yet
        SmartPlanInputs inputs;
        inputs.examDate = QDateTime(Clock::now().date().addDays(90), QTime(0, 0), Qt::UTC);
        inputs.hoursPerDay = 5;
        inputs.mcqsPerDay = 90;
        inputs.offDays = {0};
        const auto made = awaitTask(brain.generateSmartPlan(inputs));
        QVERIFY(made);
        const auto today = awaitTask(brain.smartPlanToday());
        QVERIFY(today && today->today());
        // Today's view must belong to the plan just generated, not merely be present.
        QCOMPARE(today->planId(), made->planId());
        QCOMPARE(today->overview().value("mcqs_per_day", 0), 90);
        // The task is addressed by ISO date, plan id and a zero-based index, so 0 is the first
        // task of today.
        QVERIFY(awaitTask(brain.completeTask(Clock::now().date().toString(Qt::ISODate), made->planId(), 0)));
        QVERIFY(awaitTask(brain.markContentDone(QStringLiteral("video-1"), 12)));
        const auto projections = awaitTask(brain.projections(0.9));
        QVERIFY(projections && !projections->projections.isEmpty());
        QCOMPARE(projections->target, 0.9);
        const auto digest = awaitTask(brain.weeklyDigest(1));
        QVERIFY(digest);
        // The argument counts weeks and the result counts days: 1 week gives 7.
        QCOMPARE(digest->days(), 7);
        QVERIFY(awaitTask(brain.availableTextbooks()));
        QVERIFY(!awaitTask(brain.mockDebrief(QStringLiteral("no-such-mock"), Json::object())));
    }

    // Lite setup turns the coach to the standalone mode; the log feeds the weekly summary.
    void liteModeKeepsSetupAndLog() {
        BrainService brain;
        QVERIFY(awaitTask(brain.liteToday())->needsSetup);
        LiteSetup setup;
        setup.examDate = QDateTime(Clock::now().date().addDays(60), QTime(0, 0), Qt::UTC);
        setup.examName = QStringLiteral("NEET-PG");
        setup.examType = QStringLiteral("pg_entrance");
        setup.dailyHours = 2.5;
        setup.sessionLengthMinutes = 40;
        setup.studyDaysPerWeek = 6;
        setup.studySources = {QStringLiteral("notes")};
        QVERIFY(awaitTask(brain.saveLiteSetup(setup)));
        QCOMPARE(awaitTask(brain.getMode()).mode, QStringLiteral("standalone"));
        const auto today = awaitTask(brain.liteToday());
        QVERIFY(today && !today->needsSetup && !today->tasks.isEmpty());
        // The server turns hours into minutes: 2.5 * 60 = 150.
        QCOMPARE(today->dailyMinutes, 150);
        QCOMPARE(today->examName, QStringLiteral("NEET-PG"));
        StudyLogEntry entry;
        entry.activityType = QStringLiteral("reading");
        entry.durationMinutes = 35;
        entry.topicId = today->tasks.first().topicId;
        entry.topicName = today->tasks.first().topicName;
        QVERIFY(awaitTask(brain.appendStudyLog(entry)));
        QVERIFY(awaitTask(brain.skipLiteTopic(QStringLiteral("skip_today"), *today->tasks.first().topicId)));
        const auto after = awaitTask(brain.liteToday());
        // Skipping may leave no tasks at all, so an empty list passes too; otherwise another topic
        // must have moved to the front.
        QVERIFY(after->tasks.isEmpty() || after->tasks.first().topicId != today->tasks.first().topicId);
        QCOMPARE(after->streak->current, 1);
        const auto week = awaitTask(brain.liteWeekly());
        QVERIFY(week);
        // Only the one 35-minute entry has been logged, so the week's total and its reading share
        // are the same figure.
        QCOMPARE(week->stats.totalMinutes, 35);
        QCOMPARE(week->activityMix.value("reading"), 35);
        // The rest of the entry is unchanged from the one accepted above, so the zero duration
        // alone accounts for the refusal.
        entry.durationMinutes = 0;  // refused by the server
        QVERIFY(!awaitTask(brain.appendStudyLog(entry)));
    }

    void techniquesOfTheDay() {
        LearningTechniquesService techniques;
        QVERIFY(awaitTask(techniques.setMood(QStringLiteral("focused"))));
        QVERIFY(awaitTask(techniques.pomodoroStart()));
        QVERIFY(awaitTask(techniques.pomodoroComplete(false)));
        QVERIFY(awaitTask(techniques.reflection(QStringLiteral("Cardiology went well"))));
        const auto session = awaitTask(techniques.today());
        QVERIFY(session);
        QCOMPARE(session->mood, QStringLiteral("focused"));
        // One start and complete pair counts as one finished pomodoro.
        QCOMPARE(session->pomodoroCompleted, 1);
        QCOMPARE(session->reflection, QStringLiteral("Cardiology went well"));
        QVERIFY(awaitTask(techniques.preSleepBuild()));
        const auto score = awaitTask(techniques.computeScore());
        QVERIFY(score);
        // The score is built from the steps above: one completed pomodoro gives 10 and the saved
        // reflection gives 15.
        QCOMPARE((*score)["score"].value("pomodoro", 0), 10);
        QCOMPARE((*score)["score"].value("reflection", 0), 15);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this .cpp rather
// than in a header.
REGISTER_TEST(CoachSandboxTest);
#include "coach_sandbox_test.moc"
