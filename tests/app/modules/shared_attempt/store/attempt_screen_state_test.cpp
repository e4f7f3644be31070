/*
 * Runs AttemptScreenState against a fake host on a clock that the tests move by hand, so minutes
 * pass without waiting. A choice, key or step goes to the state with the current bundle; the state
 * calls a hook of that bundle, and the host notes the call. For answers, marks and moves the host
 * also updates its data, rebuilds the bundle and passes it to show. That round trip ends before
 * the call returns, so the next line of a test already works with the new bundle. Each test gets
 * its own AttemptWorld, which holds the clock and the services.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;

namespace {

// A host as the screen sees one: it keeps the questions, applies every hook to them, rebuilds
// the bundle and shows it, and remembers the calls.
struct FakeHost {
    // Held by reference, so the state has to be declared before its host and outlive it.
    AttemptScreenState& state;
    AttemptMode mode = AttemptMode::test;
    QList<AttemptQuestion> questions;
    // The host owns the position; the state moves by asking through onNavigate and gets the new
    // index back in the next bundle.
    int index = 0;
    bool challenge = false;
    bool withMark = true;
    std::optional<QString> adaptiveTestId;  // set: an adaptive custom test of that id
    AttemptBundle bundle;
    // One line per hook call, in order, so a single list compare checks which hooks ran, with what
    // arguments, and that no other did.
    QStringList calls;
    // Milliseconds given with each answer, kept apart so that tests not about timing can compare
    // `calls` alone.
    QList<qint64> answerTimes;

    // Every question has the options A to D with A correct, so choosing A is right and anything
    // else is wrong.
    FakeHost(AttemptScreenState& s, AttemptMode m, int count) : state(s), mode(m) {
        for (int i = 0; i < count; ++i) {
            AttemptQuestion q;
            q.id = QStringLiteral("q%1").arg(i);
            q.correctOption = QStringLiteral("A");
            for (const char* key : {"A", "B", "C", "D"}) q.options << AttemptOption{QString::fromLatin1(key), {}, {}, {}};
            questions << q;
        }
        // Shows the first bundle at once, which starts the first question's clock. A test that
        // changes a field of the host afterwards has to call rebuild itself, or the state goes on
        // with the old bundle.
        rebuild();
    }
    // Also runs from inside the hooks. Showing the same question again must not restart its clock:
    // a choice after 5 s and another 3 s later are timed 5000 and 8000.
    void rebuild() {
        AttemptCallbacks hooks;
        hooks.onAnswer = [this](int i, const QString& key, qint64 ms) {
            calls << QStringLiteral("answer %1 %2").arg(i).arg(key);
            answerTimes << ms;
            questions[i].selectedOption = key;
            rebuild();
        };
        hooks.onNavigate = [this](int i) {
            calls << QStringLiteral("navigate %1").arg(i);
            index = i;
            rebuild();
        };
        // Left unset, the hook stays empty in the bundle, which is how a host without marking
        // looks to the state.
        if (withMark)
            hooks.onToggleMark = [this](int i, bool on) {
                // arg() writes a bool as 1 or 0, so marking question 1 reads "mark 1 1".
                calls << QStringLiteral("mark %1 %2").arg(i).arg(on);
                questions[i].markedForReview = on;
                rebuild();
            };
        // Bookmarks and guesses are noted but not stored, so the question's flags stay as they
        // were and no new bundle is shown.
        hooks.onToggleBookmark = [this](int i, bool on) { calls << QStringLiteral("bookmark %1 %2").arg(i).arg(on); };
        hooks.onToggleGuess = [this](int i, bool on) { calls << QStringLiteral("guess %1 %2").arg(i).arg(on); };
        AttemptBundleBuilder::BundleOptions options;
        options.isChallengeMode = challenge;
        // The id and the adaptive mode are set together, because the state keeps recent answers
        // just when both are there.
        if (adaptiveTestId) {
            options.difficultyMode = QStringLiteral("adaptive");
            options.customTestId = adaptiveTestId;
        }
        bundle = AttemptBundleBuilder::build(hooks, index, QStringLiteral("e-1"), QStringLiteral("Renal"), mode, questions,
                                             std::nullopt, std::nullopt, QStringLiteral("ue-1"), options);
        state.show(bundle);
    }
};

}  // namespace

// The screen's state between bundles: answering per mode and its timing, the keys, the skip
// nudge and the challenge countdown on the app clock, and what follows an answer.
class AttemptScreenStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    // Fractions are cut to whole milliseconds: 1.5 becomes 1500.
    void advanceSeconds(double seconds) { world_->clock().advance(qint64(seconds * 1000)); }

private slots:
    // Runs before every slot and every data row, so time and sessions left by one case do not
    // reach the next.
    void init() { world_ = std::make_unique<AttemptWorld>(); }
    void cleanup() { world_.reset(); }

    // The first answer is final in practice mode, its whole seconds are kept and the record gets
    // the rounded seconds; test mode takes every choice with the running time.
    void answeringPerMode() {
        world_->services().sessions().bootstrap();
        AttemptSessionRecord record(world_->services().sessions(), world_->services().resume());
        AttemptScreenState state(&record);
        FakeHost practice(state, AttemptMode::practice, 3);
        // Needs the host's first bundle, so it comes after the host is made, and before the clock
        // moves.
        record.boot(practice.bundle);
        // 61.9 s tells the three forms of the time apart: the hook gets 61900 ms, secondsFor drops
        // the fraction to 61, and the record rounds to 62.
        advanceSeconds(61.9);
        QVERIFY(state.chooseOption(practice.bundle, QStringLiteral("B")));
        // The refused choice returns false and does not reach the hook, so `calls` below still
        // holds one answer.
        QVERIFY(!state.chooseOption(practice.bundle, QStringLiteral("C")));
        QVERIFY(state.handleKey(practice.bundle, Qt::Key_3));  // a key of its own, still ignored
        QCOMPARE(practice.calls, QStringList({"answer 0 B"}));
        QCOMPARE(practice.answerTimes, QList<qint64>({61'900}));
        QCOMPARE(state.secondsFor(0), std::optional<int>(61));
        QCOMPARE(world_->services().sessions().currentSession()->answers.at(0).timeSpentSeconds, qint64(62));
        advanceSeconds(30);
        QCOMPARE(state.elapsedMs(), qint64(61'900));  // the answer stopped the clock

        // A state works without a record, so the tests below that are not about saving pass null.
        AttemptScreenState testState(nullptr);
        FakeHost test(testState, AttemptMode::test, 3);
        advanceSeconds(5);
        QVERIFY(testState.chooseOption(test.bundle, QStringLiteral("B")));
        advanceSeconds(3);
        QVERIFY(testState.chooseOption(test.bundle, QStringLiteral("C")));
        QCOMPARE(test.calls, QStringList({"answer 0 B", "answer 0 C"}));
        // The second time is 5000 + 3000: it counts from the start of the visit, not from the
        // choice before.
        QCOMPARE(test.answerTimes, QList<qint64>({5000, 8000}));
        // Changeable answers leave no final time, so secondsFor stays empty here.
        QVERIFY(!testState.secondsFor(0));
        test.state.next(test.bundle);
        QCOMPARE(testState.elapsedMs(), qint64(0));  // each visit counts from 0
    }

    // An adaptive custom test keeps the 20 latest answers, oldest first: the 21st pushes out
    // the first. Without a custom test id, or in the fixed mode, none is kept.
    void adaptiveAnswersKeepTheLatestTwenty() {
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode::custom, 21);
        host.adaptiveTestId = QStringLiteral("ct-1");
        // The id was set after the constructor had shown its bundle, so the state learns of it
        // through this rebuild.
        host.rebuild();
        for (int i = 0; i < 21; ++i) {
            // Even questions are answered right and odd ones wrong, which gives the two ends of
            // the kept list different verdicts.
            QVERIFY(state.chooseOption(host.bundle, i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B")));
            // Question 20 is the last of the 21, so there is no step after it.
            if (i < 20) state.next(host.bundle);
        }
        const QList<AdaptiveAnswer>& kept = state.recentAdaptiveAnswers();
        QCOMPARE(kept.size(), 20);
        // 21 answers for 20 places push out q0, so the list starts at q1, an odd and so wrong one.
        QCOMPARE(kept.first(), (AdaptiveAnswer{QStringLiteral("q1"), false}));
        QCOMPARE(kept.last(), (AdaptiveAnswer{QStringLiteral("q20"), true}));
        QVERIFY(kept.last().toJson() == (Json{{"question_id", "q20"}, {"is_correct", true}}));

        AttemptScreenState fixedState(nullptr);
        // Custom mode with neither the adaptive difficulty nor a test id; the mode alone keeps
        // nothing.
        FakeHost fixed(fixedState, AttemptMode::custom, 2);
        QVERIFY(fixedState.chooseOption(fixed.bundle, QStringLiteral("A")));
        QVERIFY(fixedState.recentAdaptiveAnswers().isEmpty());
    }

    // What stands over the question (its tour question, its tour) stops the question's clock;
    // it goes on from where it stood when that goes, a question turned to meanwhile starts at 0,
    // and the first answer after it counts only the student's own time.
    void heldClockStandsStill() {
        AttemptScreenState state(nullptr);
        FakeHost practice(state, AttemptMode::practice, 3);
        advanceSeconds(5);
        state.setHeld(true);
        state.setHeld(true);  // a second hold is the same hold
        QVERIFY(state.held());
        advanceSeconds(30);
        QCOMPARE(state.elapsedMs(), qint64(5000));
        // One release ends both holds. If holds were counted, the clock would still stand here.
        state.setHeld(false);
        QVERIFY(!state.held());
        advanceSeconds(2);
        // 5000 before the hold plus 2000 after it; the 30 held seconds are left out.
        QCOMPARE(state.elapsedMs(), qint64(7000));

        state.setHeld(true);
        // Turning to another question resets its clock but does not end the hold, so the 10
        // seconds that follow add nothing.
        practice.state.next(practice.bundle);
        advanceSeconds(10);
        QCOMPARE(state.elapsedMs(), qint64(0));
        state.setHeld(false);
        advanceSeconds(1.5);
        QVERIFY(state.chooseOption(practice.bundle, QStringLiteral("A")));
        // Just the 1.5 s after the release: neither the held 10 s nor the 7 s of the first
        // question are in it.
        QCOMPARE(practice.answerTimes, QList<qint64>({1500}));
    }

    // `handled` and `calls` are checked apart, since a key can be taken by the screen and still do
    // nothing.
    void keys_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withMark");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("A first option") << 1 << int(Qt::Key_A) << 0 << true << true << QStringList{"answer 1 A"};
        QTest::newRow("2 second option") << 1 << int(Qt::Key_2) << 0 << true << true << QStringList{"answer 1 B"};
        // B is also the letter of the second option, but the bookmark takes it, so by key that
        // option is reached with 2.
        QTest::newRow("B is the bookmark") << 1 << int(Qt::Key_B) << 0 << true << true << QStringList{"bookmark 1 1"};
        QTest::newRow("D fourth option") << 1 << int(Qt::Key_D) << 0 << true << true << QStringList{"answer 1 D"};
        // An option key is taken even when the question has no such option; the same holds for the
        // digits.
        QTest::newRow("F beyond four options") << 1 << int(Qt::Key_F) << 0 << true << true << QStringList{};
        QTest::newRow("6 beyond four options") << 1 << int(Qt::Key_6) << 0 << true << true << QStringList{};
        QTest::newRow("M marks") << 1 << int(Qt::Key_M) << 0 << true << true << QStringList{"mark 1 1"};
        QTest::newRow("M without the hook") << 1 << int(Qt::Key_M) << 0 << false << true << QStringList{};
        QTest::newRow("G guess") << 1 << int(Qt::Key_G) << 0 << true << true << QStringList{"guess 1 1"};
        QTest::newRow("left") << 1 << int(Qt::Key_Left) << 0 << true << true << QStringList{"navigate 0"};
        // At either end the arrow is still handled, but no navigate call with an index outside the
        // list reaches the host.
        QTest::newRow("left on the first") << 0 << int(Qt::Key_Left) << 0 << true << true << QStringList{};
        QTest::newRow("right") << 1 << int(Qt::Key_Right) << 0 << true << true << QStringList{"navigate 2"};
        QTest::newRow("space") << 1 << int(Qt::Key_Space) << 0 << true << true << QStringList{"navigate 2"};
        QTest::newRow("right on the last") << 2 << int(Qt::Key_Right) << 0 << true << true << QStringList{};
        QTest::newRow("shift keeps the letter") << 1 << int(Qt::Key_C) << int(Qt::ShiftModifier) << true << true << QStringList{"answer 1 C"};
        // Reported as unhandled, which leaves the key to the app's own shortcut.
        QTest::newRow("control-C is the app's") << 1 << int(Qt::Key_C) << int(Qt::ControlModifier) << true << false << QStringList{};
        QTest::newRow("other letters") << 1 << int(Qt::Key_Q) << 0 << true << false << QStringList{};
    }
    void keys() {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, withMark);
        QFETCH(bool, handled);
        QFETCH(QStringList, calls);
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode::test, 3);
        host.withMark = withMark;
        host.index = index;
        // Carries the index and the missing hook into the bundle. Rebuilding adds nothing to
        // `calls`, so the list compared below comes from the key alone.
        host.rebuild();
        QCOMPARE(state.handleKey(host.bundle, key, Qt::KeyboardModifiers(modifiers)), handled);
        QCOMPARE(host.calls, calls);
    }

    // The nudge comes at the first check at or after a minute, once per visit, and again after
    // coming back; never in practice mode nor for an answered question; no skip on the last.
    void skipNudgeOnTheClock() {
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode::test, 2);
        // Puts the checks off the minute: the question is a minute old at 60 s, but the first
        // check to see that comes at 62 s.
        advanceSeconds(2);  // the checks start a little after the screen was made
        // The checks ask for the bundle when they need it. The host rebuilds into the same member,
        // so the pointer stays good and shows the latest answers and index.
        state.startChecks([&host] { return &host.bundle; });
        QSignalSpy due(&state, &AttemptScreenState::skipNudgeDue);
        // Brings the visit to 59 s, just short of the minute.
        advanceSeconds(57);
        QCOMPARE(due.count(), 0);
        advanceSeconds(5);  // first check past 60 s: at 62 s
        QCOMPARE(due.count(), 1);
        // The signal's argument tells whether a skip can be offered; question 0 of 2 has one after
        // it.
        QCOMPARE(due.at(0).at(0).toBool(), true);
        advanceSeconds(120);
        QCOMPARE(due.count(), 1);
        state.next(host.bundle);
        // The new visit counts from 0, so 65 s passes the minute again and leaves room for the
        // next check.
        advanceSeconds(65);
        QCOMPARE(due.count(), 2);
        QCOMPARE(due.at(1).at(0).toBool(), false);  // the last question has nowhere to skip to
        state.previous(host.bundle);
        // Coming back would bring the nudge again after a minute; the answer is what keeps the
        // count at 2.
        QVERIFY(state.chooseOption(host.bundle, QStringLiteral("A")));
        advanceSeconds(120);
        QCOMPARE(due.count(), 2);
        state.stopChecks();

        AttemptScreenState practiceState(nullptr);
        FakeHost practice(practiceState, AttemptMode::practice, 2);
        practiceState.startChecks([&practice] { return &practice.bundle; });
        QSignalSpy never(&practiceState, &AttemptScreenState::skipNudgeDue);
        // Five minutes on an unanswered question, well past the minute that brings the nudge in
        // test mode.
        advanceSeconds(300);
        QCOMPARE(never.count(), 0);
    }

    void challengeStreak() {
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode::practice, 6);
        host.challenge = true;
        host.rebuild();
        // Three right answers on questions 0 to 2 raise the streak to 3 and leave the host on
        // question 3, where B then breaks it.
        for (int i = 0; i < 3; ++i) {
            state.chooseOption(host.bundle, QStringLiteral("A"));
            state.next(host.bundle);
        }
        QCOMPARE(state.streak(), 3);
        state.chooseOption(host.bundle, QStringLiteral("B"));
        QCOMPARE(state.streak(), 0);
        state.next(host.bundle);
        state.chooseOption(host.bundle, QStringLiteral("A"));
        QCOMPARE(state.streak(), 1);
        host.calls.clear();
        // Running out of time on question 4 ends the streak, even though that question was
        // answered right, and moves on to 5.
        state.challengeTimedOut(host.bundle);
        QCOMPARE(state.streak(), 0);
        QCOMPARE(host.calls, QStringList({"navigate 5"}));
        // Raises the streak above 0 first, so that the reset by the second timeout can be seen.
        state.chooseOption(host.bundle, QStringLiteral("A"));
        host.calls.clear();
        state.challengeTimedOut(host.bundle);  // the last question: nowhere to go
        QCOMPARE(state.streak(), 0);
        QVERIFY(host.calls.isEmpty());
    }

    // Asking needs a wrong answer, a mode that is not a test, and a question with an id; each row
    // that does not ask lacks one of these.
    void whyWrongAfterAnAnswer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("withId");
        QTest::addColumn<bool>("asks");
        QTest::newRow("practice wrong") << int(AttemptMode::practice) << "B" << true << true;
        QTest::newRow("practice right") << int(AttemptMode::practice) << "A" << true << false;
        QTest::newRow("custom wrong") << int(AttemptMode::custom) << "C" << true << true;
        QTest::newRow("test wrong") << int(AttemptMode::test) << "B" << true << false;
        QTest::newRow("practice wrong, no id") << int(AttemptMode::practice) << "B" << false << false;
    }
    void whyWrongAfterAnAnswer() {
        QFETCH(int, mode);
        QFETCH(QString, choice);
        QFETCH(bool, withId);
        QFETCH(bool, asks);
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode(mode), 2);
        // Cleared in the host's own question, so it reaches the state with the rebuild below.
        if (!withId) host.questions[0].id.clear();
        host.rebuild();
        state.chooseOption(host.bundle, choice);
        // Taking the question also clears it, so a caller has to keep the result and not ask
        // twice.
        QCOMPARE(state.takeWhyWrongQuestion().has_value(), asks);
        QVERIFY(!state.takeWhyWrongQuestion());  // once per answer
    }

    void handoffOffer() {
        AttemptScreenState state(nullptr);
        FakeHost host(state, AttemptMode::mock, 20);
        // The index is zero-based: the data carries 2 as it is, while the preview text counts from
        // one and reads Q3/20.
        host.index = 2;
        host.rebuild();
        const std::optional<HandoffState> offer = AttemptScreenState::handoffState(host.bundle);
        QVERIFY(offer);
        QCOMPARE(offer->type, HandoffType::mockExam);
        QCOMPARE(offer->data["question_index"].get<int>(), 2);
        QCOMPARE(offer->data["total_questions"].get<int>(), 20);
        QCOMPARE(offer->previewText, QStringLiteral("Renal · Q3/20"));
        // Changes a copy, so the missing session id is the sole difference from the bundle that
        // gave an offer.
        AttemptBundle withoutAttempt = host.bundle;
        withoutAttempt.sessionId.clear();
        QVERIFY(!AttemptScreenState::handoffState(withoutAttempt));
        QCOMPARE(AttemptScreenState::handoffTypeFor(AttemptMode::custom), HandoffType::mcqTest);
        QCOMPARE(AttemptScreenState::handoffTypeFor(AttemptMode::practice), HandoffType::mcqPractice);
    }

    // A blank line parts the question from its options, each option has a line with its key and
    // text, and no line break follows the last.
    void shareText() {
        AttemptQuestion q;
        q.questionText = QStringLiteral("First-line drug?");
        q.options = {AttemptOption{"A", "Aspirin", {}, {}}, AttemptOption{"B", "Heparin", {}, {}}};
        QCOMPARE(AttemptScreenState::shareText(q), QStringLiteral("First-line drug?\n\nA. Aspirin\nB. Heparin"));
    }
};

REGISTER_TEST(AttemptScreenStateTest);
#include "attempt_screen_state_test.moc"
