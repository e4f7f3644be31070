#include <QSignalSpy>
#include <QTest>

#include "app/services/platform/exam_mode_service.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;

namespace {

QStringList ids(const QString& prefix, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("%1-q%2").arg(prefix).arg(i);
    return out;
}

// Three sections of 600, 900 and 300 s with 20 questions each.
QList<SectionSeed> threeSections() {
    return {SectionSeed{"s1", "Cardiology", ids("s1", 20), 600}, SectionSeed{"s2", "Nephrology", ids("s2", 20), 900},
            SectionSeed{"s3", "Neurology", ids("s3", 20), 300}};
}

// A boundary case's steps: "run" lets the program run for ms, "sleep" suspends the machine
// for ms, "wall" moves the wall clock by ms.
using ClockSteps = QList<QPair<QString, qint64>>;

}  // namespace

// The timed engine on a virtual clock: its ticks, section boundaries with their grace and skips,
// a sleep across sections, a wall clock set back, one finalisation, time booked to the question
// on screen, answers, and what it does around an attempt (exam mode, lock, study record).
class ExamEngineTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    ExamEngine& engine() { return world_->services().engine(); }
    LocalExamStorage& storage() { return world_->services().localExamStorage(); }
    const ExamState& state() { return *engine().state(); }
    const ExamState& start(const QList<SectionSeed>& seeds = threeSections()) {
        const ExamState& s = engine().startNewAttempt("ue-1", "ue-1", "Grand Mock", true, seeds);
        AttemptWorld::settle();
        return s;
    }
    qint64 secondsOn(int section, int question) { return state().sections.at(section).answers.at(question).timeSpentSeconds; }

private slots:
    void init() { world_ = std::make_unique<AttemptWorld>(); }
    void cleanup() { world_.reset(); }

    void startBuildsTheAttemptAndSavesIt() {
        const ExamState& s = start();
        QCOMPARE(s.totalSeconds, qint64(1800));
        QCOMPARE(s.status, ExamStatus::inProgress);
        QCOMPARE(s.sections.at(0).status, SectionStatus::inProgress);
        QVERIFY(s.sections.at(0).startedAt);
        QCOMPARE(s.sections.at(1).status, SectionStatus::notStarted);
        QCOMPARE(s.deviceId, QStringLiteral("Test desk"));
        QCOMPARE(s.saveCount, qint64(1));
        QVERIFY(engine().observingLifecycle());
        const std::optional<ExamState> stored = storage().getAnyActiveExam();
        QVERIFY(stored && stored->attemptId == QStringLiteral("ue-1"));
        // Around the attempt: exam mode with the screen kept awake, the lock, the server clock.
        QVERIFY(ExamModeService::instance().inExam());
        QCOMPARE(world_->recorded.wakeLock, QList<bool>{true});
        world_->advance(0);
        QCOMPARE(world_->net().count("POST", AttemptWorld::api("/session-lock/acquire")), 1);
        QCOMPARE(world_->net().count("GET", AttemptWorld::api("/server-time")), 1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, engine().startNewAttempt("x", "x", "Empty", false, {}));
    }

    // The clock's story against the attempt of 600, 900 and 300 s: each step advances the
    // running clock ("run"), sleeps the machine ("sleep", then the overdue tick) or sets the wall
    // clock ("wall"). A section changes on the first tick at least 500 ms past its boundary; a
    // sleep over several sections changes at once; a wall clock set back moves nothing; the end
    // of the whole time finalises once.
    void boundaries_data() {
        QTest::addColumn<ClockSteps>("steps");
        QTest::addColumn<int>("section");
        QTest::addColumn<QList<SectionChange>>("changes");
        QTest::addColumn<qint64>("sectionLeft");
        QTest::addColumn<bool>("completed");
        using Steps = ClockSteps;
        QTest::newRow("inside the grace") << Steps{{"run", 600'300}} << 0 << QList<SectionChange>{} << qint64(0) << false;
        QTest::newRow("first tick past the grace") << Steps{{"run", 601'000}} << 1 << QList<SectionChange>{{0, 1, 0}} << qint64(899)
                                                   << false;
        QTest::newRow("sleep across a section") << Steps{{"run", 300'000}, {"sleep", 1'300'000}} << 2
                                                << QList<SectionChange>{{0, 2, 1}} << qint64(200) << false;
        // The grace is for one boundary only: waking 200 ms past the second one jumps at once.
        QTest::newRow("sleep to just past a later boundary") << Steps{{"run", 300'000}, {"sleep", 1'200'200}} << 2
                                                             << QList<SectionChange>{{0, 2, 1}} << qint64(300) << false;
        QTest::newRow("wall clock set back") << Steps{{"run", 601'000}, {"wall", -3'600'000}, {"run", 2000}} << 1
                                             << QList<SectionChange>{{0, 1, 0}} << qint64(897) << false;
        QTest::newRow("wall clock set forward") << Steps{{"run", 10'000}, {"wall", 7'200'000}, {"run", 2000}} << 0
                                                << QList<SectionChange>{} << qint64(588) << false;
        QTest::newRow("whole time used") << Steps{{"run", 1'801'000}, {"run", 60'000}} << 2
                                         << QList<SectionChange>{{0, 1, 0}, {1, 2, 0}} << qint64(0) << true;
        QTest::newRow("slept past the end") << Steps{{"run", 100'000}, {"sleep", 5'000'000}, {"run", 5000}} << 2
                                            << QList<SectionChange>{{0, 2, 1}} << qint64(0) << true;
    }
    void boundaries() {
        QFETCH(ClockSteps, steps);
        QFETCH(int, section);
        QFETCH(QList<SectionChange>, changes);
        QFETCH(qint64, sectionLeft);
        QFETCH(bool, completed);
        start();
        QSignalSpy changed(&engine(), &ExamEngine::sectionChanged);
        QSignalSpy stateChanges(&engine(), &ExamEngine::stateChanged);
        for (const auto& [kind, ms] : steps) {
            if (kind == QLatin1String("run")) world_->advance(ms);
            if (kind == QLatin1String("wall")) world_->clock().setNowMs(world_->clock().nowMs() + ms);
            if (kind == QLatin1String("sleep")) {
                world_->clock().suspendFor(ms);
                world_->advance(0);
            }
        }
        QCOMPARE(state().currentSectionIndex, section);
        QList<SectionChange> got;
        for (const QList<QVariant>& args : changed) got.append(args.first().value<SectionChange>());
        QCOMPARE(got, changes);
        QCOMPARE(stateChanges.count(), changes.size());  // one state change after each section change
        QCOMPARE(state().currentSectionRemainingSeconds(), sectionLeft);
        QCOMPARE(state().status == ExamStatus::completed, completed);
        for (int i = 0; i < section; ++i) {
            QCOMPARE(state().sections.at(i).status, SectionStatus::completed);
            QVERIFY(state().sections.at(i).completedAt);
        }
        QVERIFY(state().sections.at(section).startedAt);
        QCOMPARE(storage().isSubmitPending("ue-1"), completed);
        if (completed) {
            // Finalised once: no timer runs any more and nothing is saved again.
            const qint64 saves = state().saveCount;
            world_->advance(30'000);
            QCOMPARE(state().saveCount, saves);
        }
    }

    // A stored attempt resumed after a restart never goes back before its current section,
    // even when the wall clock now reads an earlier time.
    void resumeNeverGoesBack() {
        start();
        world_->advance(601'000);
        const QString examId = state().examId;
        world_->restart();
        std::optional<ExamState> stored = world_->services().localExamStorage().getAnyActiveExam();
        QVERIFY(stored);
        QCOMPARE(stored->currentSectionIndex, 1);
        world_->clock().setNowMs(stored->startedAt.ms() + 100'000);
        const ExamState& resumed = engine().resumeAttempt(*stored);
        QCOMPARE(resumed.examId, examId);
        QCOMPARE(resumed.currentSectionIndex, 1);
        QVERIFY(resumed.elapsedSeconds() >= 600);
        world_->advance(3000);
        QCOMPARE(state().currentSectionIndex, 1);
    }

    // The study session a sitting records is the time the attempt ran in it: an attempt
    // resumed ten minutes after it stopped and left 40 s later studied 40 s, not 11 minutes.
    void aSittingStudiesTheTimeItRan() {
        start();
        world_->advance(50'000);
        world_->restart();
        std::optional<ExamState> stored = world_->services().localExamStorage().getAnyActiveExam();
        QVERIFY(stored);
        world_->clock().suspendFor(600'000);
        world_->recorded.studySpans.clear();
        engine().resumeAttempt(*stored);
        world_->advance(40'000);
        engine().detach();
        world_->advance(0);
        QCOMPARE(world_->recorded.studySpans.size(), 1);
        const auto [from, to] = world_->recorded.studySpans.last();
        QCOMPARE(to.toMSecsSinceEpoch(), world_->clock().nowMs());
        QCOMPARE(from.msecsTo(to), qint64(40'000));
    }

    // The end of the whole time finalises once; the awaiting-submission mark survives the
    // save that detaching makes.
    void timeUpFinalisesOnce() {
        start();
        world_->advance(1'801'000);
        QCOMPARE(state().status, ExamStatus::completed);
        for (const SectionState& s : state().sections) {
            QCOMPARE(s.status, SectionStatus::completed);
            QVERIFY(s.completedAt);
        }
        QVERIFY(storage().isSubmitPending("ue-1"));
        const qint64 saves = state().saveCount;
        QSignalSpy ticks(&engine(), &ExamEngine::timerTick);
        world_->advance(60'000);
        QCOMPARE(state().saveCount, saves);  // no timer runs, no second finalisation
        QCOMPARE(ticks.count(), 0);
        engine().finalizeForSubmit();  // the screen's own call at submission changes nothing more
        QCOMPARE(state().status, ExamStatus::completed);
        engine().detach();
        QVERIFY(!engine().state());
        QVERIFY(storage().isSubmitPending("ue-1"));
        QVERIFY(!storage().getAnyActiveExam());
        // A new attempt of the same exam clears the mark.
        start();
        QVERIFY(!storage().isSubmitPending("ue-1"));
    }

    void answersAndTheirHistory() {
        start();
        QSignalSpy stateChanges(&engine(), &ExamEngine::stateChanged);
        engine().selectAnswer(3, "a");
        QCOMPARE(stateChanges.count(), 0);  // delivered later, after the call returned
        AttemptWorld::settle();
        QCOMPARE(stateChanges.count(), 1);
        engine().selectAnswer(3, "b");
        engine().selectAnswer(3, "b");
        const QuestionAnswer& a = state().sections.at(0).answers.at(3);
        QCOMPARE(a.selectedOptionId, std::optional<QString>("b"));
        QCOMPARE(a.previousOptionId, std::optional<QString>("a"));
        engine().clearAnswer(3);
        QVERIFY(!state().sections.at(0).answers.at(3).selectedOptionId);
        QVERIFY(!state().sections.at(0).answers.at(3).answeredAt);
        QCOMPARE(state().sections.at(0).answers.at(3).previousOptionId, std::optional<QString>("a"));
        engine().toggleGuess(3);
        engine().toggleReview(3);
        engine().toggleReview(3);
        QVERIFY(state().sections.at(0).answers.at(3).guessed);
        QVERIFY(!state().sections.at(0).answers.at(3).markedForReview);

        const qint64 saves = state().saveCount;
        AttemptWorld::settle();
        stateChanges.clear();
        engine().selectAnswer(-1, "a");
        engine().selectAnswer(20, "a");
        engine().toggleGuess(20);
        AttemptWorld::settle();
        QCOMPARE(state().saveCount, saves);
        QCOMPARE(stateChanges.count(), 0);

        engine().goToQuestion(50);
        QCOMPARE(state().currentQuestionIndex, 19);
        engine().goToQuestion(-4);
        QCOMPARE(state().currentQuestionIndex, 0);
    }

    void withoutAnAttempt() {
        try {
            engine().selectAnswer(0, "a");
            QFAIL("no StateError");
        } catch (const ExamEngine::StateError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("ExamEngine action attempted with no active state — call startNewAttempt or resumeAttempt first."));
        }
        QVERIFY_THROWS_EXCEPTION(ExamEngine::StateError, engine().toggleReview(0));
        engine().goToQuestion(3);
        engine().finalizeForSubmit();
        engine().detach();
        QVERIFY(!engine().state());
        QVERIFY(world_->recorded.studySessions.isEmpty());
    }

    // Time on a question is booked in whole seconds when the student moves on; a span under a
    // second, or of a day or more, adds nothing.
    void timeBookedToTheQuestionOnScreen_data() {
        QTest::addColumn<qint64>("stayMs");
        QTest::addColumn<qint64>("booked");
        QTest::newRow("under a second") << qint64(900) << qint64(0);
        QTest::newRow("fraction dropped") << qint64(5400) << qint64(5);
        QTest::newRow("just under a day") << qint64(86'399'000) << qint64(86'399);
        QTest::newRow("a day or more") << qint64(86'400'000) << qint64(0);
    }
    void timeBookedToTheQuestionOnScreen() {
        QFETCH(qint64, stayMs);
        QFETCH(qint64, booked);
        start({SectionSeed{"long", "Long", ids("long", 5), 200'000}});
        engine().goToQuestion(2);
        world_->clock().suspendFor(stayMs);
        engine().goToQuestion(3);
        QCOMPARE(secondsOn(0, 2), booked);
        QCOMPARE(secondsOn(0, 0), qint64(0));
    }

    // At a section change the time up to the boundary goes to the question that was shown in
    // the section left; the new section's first question counts from then on.
    void timeAcrossASectionChange() {
        start();
        world_->advance(590'000);
        engine().goToQuestion(4);
        QCOMPARE(secondsOn(0, 0), qint64(590));
        world_->advance(11'000);  // the change happens on the tick at 601 s
        QCOMPARE(state().currentSectionIndex, 1);
        QCOMPARE(secondsOn(0, 4), qint64(11));
        world_->advance(10'000);
        engine().goToQuestion(2);
        QCOMPARE(secondsOn(1, 0), qint64(10));
        QCOMPARE(secondsOn(1, 4), qint64(0));
    }

    void backgroundBooksAndSaves() {
        start();
        world_->advance(30'500);
        const qint64 saves = state().saveCount;
        world_->services().lifecycle().report(AppLifecycleState::inactive);
        QCOMPARE(secondsOn(0, 0), qint64(30));
        QCOMPARE(state().saveCount, saves + 1);
        world_->services().lifecycle().report(AppLifecycleState::hidden);
        QCOMPARE(state().saveCount, saves + 1);
        // Back in front after the first section ran out: the change happens at once.
        QSignalSpy changes(&engine(), &ExamEngine::sectionChanged);
        world_->clock().suspendFor(600'000);
        world_->services().lifecycle().report(AppLifecycleState::resumed);
        AttemptWorld::settle();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(secondsOn(0, 0), qint64(630));
    }

    void detachLetsGo() {
        start();
        world_->advance(12'000);
        engine().detach();
        QVERIFY(!engine().state());
        QVERIFY(!engine().observingLifecycle());
        world_->advance(0);
        QCOMPARE(world_->recorded.studySessions.size(), 1);
        QCOMPARE(world_->recorded.studySessions.first().first, QStringLiteral("ue-1"));
        QCOMPARE(world_->recorded.studySessions.first().second["status"].get<std::string>(), std::string("inProgress"));
        QCOMPARE(world_->net().count("POST", AttemptWorld::api("/session-lock/release")), 1);
        QVERIFY(!ExamModeService::instance().inExam());
        // The stored row stays: the attempt can still be offered for resuming.
        const std::optional<ExamState> stored = storage().getAnyActiveExam();
        QVERIFY(stored);
        QCOMPARE(stored->sections.at(0).answers.at(0).timeSpentSeconds, qint64(12));
        world_->services().lifecycle().report(AppLifecycleState::inactive);  // ignored when idle
    }
};

REGISTER_TEST(ExamEngineTest);
#include "exam_engine_test.moc"
