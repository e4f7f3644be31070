#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_state.h"
#include "tests/support/test_registry.h"

namespace {

// A host of the orchestrator: nine questions in three sections of 300 s (unless told otherwise),
// recording what the orchestrator reports.
struct Host {
    QList<int> questionChanges;
    QList<QPair<int, QString>> answers;
    QList<SectionedProgress> saves;
    int finalSubmits = 0;
    int clears = 0;
    QList<SectionedAttemptState::SubmitConfirmation> asked;

    SectionedAttemptState::Inputs inputs(QList<SectionPlan> sections = synthesizeSections(900, 9)) {
        SectionedAttemptState::Inputs in;
        in.examId = QStringLiteral("exam-1");
        in.sessionId = QStringLiteral("ue-1");
        in.title = QStringLiteral("Anatomy");
        for (int i = 0; i < 9; ++i) {
            AttemptQuestion q;
            q.id = QStringLiteral("q%1").arg(i);
            q.questionTextFormatted = QStringLiteral("<b>stem</b>");
            q.options = {AttemptOption{"A", {}, {}, {}}, AttemptOption{"B", {}, {}, {}}};
            in.questions << q;
        }
        in.sections = std::move(sections);
        in.onAnswer = [this](int i, const QString& key, qint64) { answers << qMakePair(i, key); };
        in.onQuestionChanged = [this](int i) { questionChanges << i; };
        in.onFinalSubmit = [this] { ++finalSubmits; };
        in.saveProgress = [this](const SectionedProgress& p) { saves << p; };
        in.clearProgress = [this] { ++clears; };
        return in;
    }
    std::unique_ptr<SectionedAttemptState> make(SectionedAttemptState::Inputs in) {
        auto state = std::make_unique<SectionedAttemptState>(std::move(in));
        QObject::connect(state.get(), &SectionedAttemptState::confirmationRequested,
                         [this](const SectionedAttemptState::SubmitConfirmation& c) { asked << c; });
        state->start();
        return state;
    }
};

}  // namespace

// The sectioned attempt on the app clock: each section's bundle and countdown, exactly one
// ending per section whichever of time-out and submission comes first, the pause between
// sections, the hand-back after the last one, and resuming with answers, marks and guesses.
class SectionedAttemptStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;

    void seconds(int n) { clock_->advance(qint64(n) * 1000); }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void freshStartAndSubmittedSection() {
        Host host;
        auto state = host.make(host.inputs());
        AttemptBundle b = state->bundle();
        QCOMPARE(b.title, QStringLiteral("Anatomy — Section A (1/3)"));
        QCOMPARE(b.questions.size(), 3);
        QCOMPARE(b.currentIndex, 0);
        QCOMPARE(b.remainingSeconds, std::optional<int>(300));
        QCOMPARE(b.timeLimitSeconds, std::optional<int>(300));
        QCOMPARE(b.totalRemainingSeconds, std::optional<int>(900));
        QCOMPARE(b.sectionCount, std::optional<int>(3));
        QVERIFY(!b.callbacks.onToggleBookmark && !b.callbacks.paperJsonProvider && !b.callbacks.onExit);
        QCOMPARE(host.questionChanges, QList<int>({0}));
        seconds(10);
        QCOMPARE(state->bundle().totalRemainingSeconds, std::optional<int>(890));

        state->bundle().callbacks.onSubmit();
        QCOMPARE(host.asked.size(), 1);
        QCOMPARE(host.asked.at(0).title, QStringLiteral("Submit Section A?"));
        QCOMPARE(host.asked.at(0).confirmLabel, QStringLiteral("Submit section"));
        state->confirmSubmit(host.asked.at(0).sectionIndex);
        QVERIFY(state->transition());
        QCOMPARE(state->transition()->to, 1);
        QCOMPARE(SectionedAttemptState::highlightedDot(QStringLiteral("Section B"), 3), std::optional<int>(1));
        seconds(2);
        QCOMPARE(state->remainingSeconds(), 288);  // the finished section's clock keeps running
        seconds(1);
        QVERIFY(!state->transition());
        b = state->bundle();
        QCOMPARE(b.title, QStringLiteral("Anatomy — Section B (2/3)"));
        QCOMPARE(b.remainingSeconds, std::optional<int>(300));
        QCOMPARE(b.currentIndex, 0);
        QCOMPARE(state->questionIndex(), 3);
        QCOMPARE(host.questionChanges, QList<int>({0, 3}));
        state->confirmSubmit(0);  // an old confirmation changes nothing
        QCOMPARE(state->sectionIndex(), 1);
        QVERIFY(!state->transition());
    }

    // Closed between its five-second saves (the window closing): what is kept is the clock as it
    // stood, so a resume gives no seconds back; an attempt handed in keeps nothing more.
    void closingKeepsTheClockAsItStands() {
        Host host;
        auto state = host.make(host.inputs());
        seconds(7);
        QCOMPARE(state->remainingSeconds(), 293);
        state.reset();
        QVERIFY(!host.saves.isEmpty());
        QCOMPARE(host.saves.last().sectionRemainingSeconds, 293);

        Host ended;
        auto last = ended.make(ended.inputs({SectionPlan{QStringLiteral("Section A"), 0, 8, 10}}));
        seconds(11);
        QCOMPARE(ended.finalSubmits, 1);
        const int saved = int(ended.saves.size());
        last.reset();
        QCOMPARE(int(ended.saves.size()), saved);
    }

    // While the screen holds the clock (its tour is up) the section's seconds stand still, and
    // they run on from where they stood once it lets go.
    void heldClockStandsStill() {
        Host host;
        bool held = false;
        auto state = std::make_unique<SectionedAttemptState>(host.inputs());
        state->setHeld([&held] { return held; });
        state->start();
        seconds(5);
        QCOMPARE(state->remainingSeconds(), 295);
        held = true;
        seconds(20);
        QCOMPARE(state->remainingSeconds(), 295);
        QCOMPARE(state->bundle().totalRemainingSeconds, std::optional<int>(895));
        held = false;
        seconds(3);
        QCOMPARE(state->remainingSeconds(), 292);
    }

    // Submitted with 2 s left: the clock runs out during the pause, and still only one
    // section ends.
    void timeOutDuringThePauseAdvancesOnce() {
        Host host;
        auto state = host.make(host.inputs());
        seconds(298);
        state->confirmSubmit(0);
        seconds(3);
        QCOMPARE(state->sectionIndex(), 1);
        QCOMPARE(state->remainingSeconds(), 300);
        seconds(10);
        QCOMPARE(state->sectionIndex(), 1);
        QVERIFY(!state->transition());
    }

    // The time runs out with the confirmation open: the section ends by time, and the late
    // confirmation submits nothing more.
    void timeOutWithTheDialogOpen() {
        Host host;
        auto state = host.make(host.inputs());
        state->bundle().callbacks.onSubmit();
        seconds(300);
        QVERIFY(state->transition());
        seconds(3);
        state->confirmSubmit(host.asked.at(0).sectionIndex);
        QCOMPARE(state->sectionIndex(), 1);
        QVERIFY(!state->transition());
        QCOMPARE(state->remainingSeconds(), 300);
    }

    void lastSectionHandsBackOnce() {
        Host host;
        auto state = host.make(host.inputs());
        for (int s = 0; s < 2; ++s) {
            seconds(300);
            seconds(3);
        }
        QCOMPARE(state->sectionIndex(), 2);
        state->bundle().callbacks.onSubmit();
        QCOMPARE(host.asked.last().title, QStringLiteral("Submit exam?"));
        seconds(300);  // time runs out: no dialog needed
        QCOMPARE(host.finalSubmits, 1);
        QCOMPARE(host.clears, 1);
        state->confirmSubmit(2);
        state->bundle().callbacks.onSubmit();
        seconds(60);
        QCOMPARE(host.finalSubmits, 1);
        QVERIFY(state->isFinished());
    }

    void untimedSections() {
        Host host;
        QList<SectionPlan> plan = synthesizeSections(0, 9);
        auto state = host.make(host.inputs(plan));
        QVERIFY(!state->hasCountdown());
        seconds(3600);
        QCOMPARE(state->sectionIndex(), 0);
        QCOMPARE(state->bundle().remainingSeconds, std::optional<int>(0));
        state->confirmSubmit(0);
        seconds(3);
        QCOMPARE(state->sectionIndex(), 1);
    }

    // A timed section resumed with no time left has ended; it does not become unlimited.
    void resumedWithoutTimeLeftEnds() {
        Host host;
        SectionedAttemptState::Inputs in = host.inputs();
        in.resumeSectionIndex = 0;
        in.resumeRemainingSeconds = 0;
        auto state = host.make(std::move(in));
        QVERIFY(state->transition());
        seconds(3);
        QCOMPARE(state->sectionIndex(), 1);
        QCOMPARE(state->remainingSeconds(), 300);
    }

    // Resuming restores the place, the time and what the student had marked; every later mark
    // or guess is saved with the absolute index.
    void resumeWithAnswersMarksAndGuesses() {
        Host host;
        SectionedAttemptState::Inputs in = host.inputs();
        in.resumeSectionIndex = 1;
        in.resumeQuestionIndex = 99;  // outside the section: clamped to its last question
        in.resumeRemainingSeconds = 120;
        in.resumeAnswers = {{3, QStringLiteral("B")}};
        in.resumeMarked = {4};
        in.resumeGuessed = {3};
        auto state = host.make(std::move(in));
        QVERIFY(host.questionChanges.isEmpty());
        AttemptBundle b = state->bundle();
        QCOMPARE(state->questionIndex(), 5);
        QCOMPARE(b.currentIndex, 2);
        QCOMPARE(b.remainingSeconds, std::optional<int>(120));
        QCOMPARE(b.questions.at(0).selectedOption, std::optional<QString>("B"));
        QVERIFY(b.questions.at(0).isGuess && !b.questions.at(0).markedForReview);
        QVERIFY(b.questions.at(0).questionTextFormatted.isEmpty());  // touched questions show their plain stem
        QVERIFY(b.questions.at(1).markedForReview);
        QCOMPARE(b.questions.at(2).questionTextFormatted, QStringLiteral("<b>stem</b>"));

        b.callbacks.onToggleMark(2, true);
        b.callbacks.onToggleGuess(0, false);
        b.callbacks.onAnswer(1, QStringLiteral("A"), 900);
        b.callbacks.onNavigate(0);
        QCOMPARE(host.answers, (QList<QPair<int, QString>>{{4, QStringLiteral("A")}}));
        QCOMPARE(host.questionChanges, QList<int>({3}));
        const SectionedProgress saved = host.saves.last();
        QCOMPARE(saved.sectionIndex, 1);
        QCOMPARE(saved.questionIndex, 3);
        QCOMPARE(saved.marked, QSet<int>({4, 5}));
        QVERIFY(saved.guessed.isEmpty());
        QCOMPARE(saved.answers.value(4), QStringLiteral("A"));
        QCOMPARE(saved.answers.value(3), QStringLiteral("B"));
    }

    void resumeOutsideThePlanStartsAfresh() {
        Host host;
        SectionedAttemptState::Inputs in = host.inputs();
        in.resumeSectionIndex = 3;
        auto state = host.make(std::move(in));
        QCOMPARE(state->sectionIndex(), 0);
        QCOMPARE(host.questionChanges, QList<int>({0}));
    }

    void durations_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("45") << 45 << "45s";
        QTest::newRow("59") << 59 << "59s";
        QTest::newRow("60") << 60 << "1m";
        QTest::newRow("1500") << 1500 << "25m";
        QTest::newRow("3599") << 3599 << "59m";
        QTest::newRow("3600") << 3600 << "1h";
        QTest::newRow("5400") << 5400 << "1h 30m";
        QTest::newRow("7260") << 7260 << "2h 1m";
    }
    void durations() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(SectionedAttemptState::formatDuration(seconds), text);
    }

    void dots() {
        QCOMPARE(SectionedAttemptState::highlightedDot(QStringLiteral("Section C"), 3), std::optional<int>(2));
        QVERIFY(!SectionedAttemptState::highlightedDot(QStringLiteral("Section D"), 3));
        QVERIFY(!SectionedAttemptState::highlightedDot(QStringLiteral("Pharmacology"), 3));
    }
};

REGISTER_TEST(SectionedAttemptStateTest);
#include "sectioned_attempt_state_test.moc"
