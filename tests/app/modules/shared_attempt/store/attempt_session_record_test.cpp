/*
 * Runs AttemptSessionRecord against the session and resume services of an AttemptWorld, which is
 * built afresh before each test function or data row. The tests first set the stage by leaving
 * paused records, a pending resume or a current session behind, then call boot with a bundle and
 * compare the resulting state with what the session store holds. Stored records carry different
 * answer counts, so the count found after a boot tells which record was taken up. Later tests send
 * answers, bundle changes, completion and retries through the record and read the effect back from
 * the store.
 */
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;

namespace {

// Question ids run from q0 upwards, and 1200 is the time limit that newRecordFields expects back
// in seconds. Either id may be empty, which is how the boot rows try the choice of key.
AttemptBundle bundleOf(const QString& sessionId, const QString& examId, AttemptMode mode = AttemptMode::practice, int questions = 4) {
    QList<AttemptQuestion> list;
    for (int i = 0; i < questions; ++i) {
        AttemptQuestion q;
        q.id = QStringLiteral("q%1").arg(i);
        list << q;
    }
    return AttemptBundleBuilder::build({}, 0, examId, QStringLiteral("Cardiology set"), mode, list, std::nullopt, 1200, sessionId);
}

// Session id and attempt id are the same here, so a bundle with that attempt id finds the record.
// The first `answers` of the ten questions are answered, so the count must not exceed 10 or the
// lookup in questionIds runs out of range. With "ue-1" and 3, questions ue-1-q0 to ue-1-q2 have
// answers.
McqSessionState storedRecord(const QString& id, int answers) {
    McqSessionState s;
    s.sessionId = id;
    s.userExamId = id;
    s.totalQuestions = 10;
    for (int i = 0; i < 10; ++i) s.questionIds << QStringLiteral("%1-q%2").arg(id).arg(i);
    for (int i = 0; i < answers; ++i) {
        McqQuestionAnswer a;
        a.questionId = s.questionIds.at(i);
        a.questionIndex = i;
        a.selectedOptionId = QStringLiteral("A");
        s.answers << a;
    }
    return s;
}

}  // namespace

// The screen's local session record: how the boot makes, resumes or refuses it, that it never
// replaces a stored record or writes into another screen's, and that a failed start is retried
// with the answers given meanwhile.
class AttemptSessionRecordTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    McqSessionPersistence& sessions() { return world_->services().sessions(); }
    SessionResumeService& resume() { return world_->services().resume(); }
    // Searches the resumable sessions only, so a record that was completed or deleted comes back
    // as nullopt. The caller gets a copy that later writes to the store do not change.
    std::optional<McqSessionState> stored(const QString& id) {
        for (const McqSessionState& s : sessions().listResumable())
            if (s.sessionId == id) return s;
        return std::nullopt;
    }
    // Stores a paused record as an earlier run would have left it, with nothing current.
    void leavePaused(const McqSessionState& record) {
        sessions().startSession(record);
        sessions().attachExistingSession(storedRecord(QStringLiteral("elsewhere"), 0));  // moves "current" away
        // Deleting the placeholder leaves nothing current and keeps it out of the paused records,
        // so a test's total rests on the records it asked for. The check for exactly 5 paused
        // records depends on this.
        sessions().deleteSessionById(QStringLiteral("elsewhere"));
    }

private slots:
    // Qt Test calls this before every data row as well as every plain test, so paused records of
    // one row cannot use up the limit in the next.
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        sessions().bootstrap();
    }
    // Runs after the test body has returned, when the records built on this world's services are
    // already destroyed.
    void cleanup() { world_.reset(); }

    void bootOutcomes_data() {
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<QString>("examId");
        QTest::addColumn<QString>("pendingFor");  // a pending resume of this key; empty: none
        QTest::addColumn<int>("pausedOthers");    // other paused records already stored
        QTest::addColumn<bool>("pausedSelf");     // a stored record of this key with 3 answers
        QTest::addColumn<int>("state");
        // -1 means that the boot must leave this screen without a current record, which differs
        // from 0, a current record with no answers yet.
        QTest::addColumn<int>("answersKept");     // answers of the current record after the boot
        QTest::newRow("no ids: no record") << "" << "" << "" << 0 << false << int(AttemptSessionRecord::State::none) << -1;
        QTest::newRow("attempt id is the key") << "ue-1" << "e-1" << "" << 0 << false << int(AttemptSessionRecord::State::started) << 0;
        QTest::newRow("exam id when no attempt id") << "" << "e-1" << "" << 0 << false << int(AttemptSessionRecord::State::started) << 0;
        // The 2 comes from the pending record, which is built with two answers; a fresh start
        // would show 0.
        QTest::newRow("its pending resume") << "ue-1" << "e-1" << "ue-1" << 0 << false << int(AttemptSessionRecord::State::attached) << 2;
        // The pending record belongs to ue-9, so its two answers must not turn up under ue-1,
        // which starts empty.
        QTest::newRow("another attempt's resume") << "ue-1" << "e-1" << "ue-9" << 0 << false << int(AttemptSessionRecord::State::started) << 0;
        QTest::newRow("stored record is continued") << "ue-1" << "e-1" << "" << 0 << true << int(AttemptSessionRecord::State::attached) << 3;
        // Five records already fill the limit and a start for ue-1 would be the sixth, so it is
        // refused.
        QTest::newRow("five paused, none its own") << "ue-1" << "e-1" << "" << 5 << false << int(AttemptSessionRecord::State::refused) << -1;
        // Four others and its own also make five, but continuing a stored record adds none, so the
        // limit does not apply.
        QTest::newRow("five paused, one its own") << "ue-1" << "e-1" << "" << 4 << true << int(AttemptSessionRecord::State::attached) << 3;
    }
    void bootOutcomes() {
        QFETCH(QString, sessionId);
        QFETCH(QString, examId);
        QFETCH(QString, pendingFor);
        QFETCH(int, pausedOthers);
        QFETCH(bool, pausedSelf);
        QFETCH(int, state);
        QFETCH(int, answersKept);
        // One answer each, a count that no row expects, so attaching to one of these by mistake
        // would fail the comparison.
        for (int i = 0; i < pausedOthers; ++i) leavePaused(storedRecord(QStringLiteral("other-%1").arg(i), 1));
        if (pausedSelf) leavePaused(storedRecord(QStringLiteral("ue-1"), 3));
        // This hands the record to the resume service alone; the test does not put it in the
        // session store.
        if (!pendingFor.isEmpty()) resume().setPendingResume(storedRecord(pendingFor, 2));

        AttemptSessionRecord record(sessions(), resume());
        record.boot(bundleOf(sessionId, examId));
        QCOMPARE(int(record.state()), state);
        QVERIFY(!resume().pendingResume());  // taken whether it matched or not
        if (answersKept < 0) {
            QVERIFY(!record.isCurrent());
        } else {
            QVERIFY(record.isCurrent());
            QCOMPARE(sessions().currentSession()->answers.size(), answersKept);
        }
        if (record.state() == AttemptSessionRecord::State::refused) {
            QCOMPARE(record.pausedCount(), 5);
            QCOMPARE(record.pausedMax(), 5);
        }
    }

    // A host that resumed the record itself before showing the screen keeps its answers.
    void hostsOwnRecordIsNotReplaced() {
        // Attaching makes the record current before the boot. Keeping 4 answers and reporting
        // attached shows that the boot took it over, since a new record would have 0.
        sessions().attachExistingSession(storedRecord(QStringLiteral("ue-1"), 4));
        AttemptSessionRecord record(sessions(), resume());
        record.boot(bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1")));
        QCOMPARE(record.state(), AttemptSessionRecord::State::attached);
        QCOMPARE(sessions().currentSession()->answers.size(), 4);
    }

    void newRecordFields() {
        AttemptBundle bundle = bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1"), AttemptMode::custom, 3);
        // The paper mixes an older name with a wire name and has no topic, so one boot covers both
        // spellings and an absent id. The provider has to be in place before the boot that fills
        // these fields.
        bundle.callbacks.paperJsonProvider = [] { return std::optional<QString>(R"({"categoryId":"c1","subcategory_id":"s1"})"); };
        AttemptSessionRecord record(sessions(), resume());
        record.boot(bundle);
        const McqSessionState s = *sessions().currentSession();
        QCOMPARE(s.sessionId, QStringLiteral("ue-1"));
        QCOMPARE(s.userExamId, std::optional<QString>("ue-1"));
        QCOMPARE(s.sessionType, McqSessionType::customPractice);
        QCOMPARE(s.totalQuestions, 3);
        QCOMPARE(s.questionIds, QStringList({"q0", "q1", "q2"}));
        QCOMPARE(s.totalTimeLimitSeconds, qint64(1200));
        // The exam id lands in mockExamId although the mode is custom, so this field does not mark
        // a session as a mock.
        QCOMPARE(s.mockExamId, std::optional<QString>("e-1"));
        QCOMPARE(s.examName, QStringLiteral("Cardiology set"));
        QCOMPARE(s.categoryId, std::optional<QString>("c1"));
        QCOMPARE(s.subcategoryId, std::optional<QString>("s1"));
        QVERIFY(!s.topicId);
        QVERIFY(s.answers.isEmpty());
        // The clock is read after the boot, so the equality holds only while the world's clock
        // stands still in between.
        QCOMPARE(s.startedAt.ms(), world_->clock().nowMs());
    }

    // Mock and section both become the mock type, so the mode cannot be worked out again from a
    // stored type.
    void sessionTypes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::newRow("practice") << int(AttemptMode::practice) << int(McqSessionType::practice);
        QTest::newRow("test") << int(AttemptMode::test) << int(McqSessionType::test);
        QTest::newRow("mock") << int(AttemptMode::mock) << int(McqSessionType::mock);
        QTest::newRow("custom") << int(AttemptMode::custom) << int(McqSessionType::customPractice);
        QTest::newRow("section") << int(AttemptMode::section) << int(McqSessionType::mock);
    }
    void sessionTypes() {
        QFETCH(int, mode);
        QFETCH(int, type);
        QCOMPARE(int(AttemptSessionRecord::sessionTypeFor(AttemptMode(mode))), type);
    }

    void topicsOfPaper_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QStringList>("ids");  // category, subcategory, topic; "-" for absent
        QTest::newRow("wire names") << R"({"category_id":"c","subcategory_id":"s","topic_id":"t"})" << QStringList{"c", "s", "t"};
        QTest::newRow("older names") << R"({"categoryId":"c","topicId":"t"})" << QStringList{"c", "-", "t"};
        QTest::newRow("wire name wins") << R"({"category_id":"c","categoryId":"old"})" << QStringList{"c", "-", "-"};
        // The number 7 stops the reading at the subcategory: the category read before it is kept,
        // while the valid topic after it is dropped.
        QTest::newRow("wrong kind ends the reading") << R"({"category_id":"c","subcategory_id":7,"topic_id":"t"})" << QStringList{"c", "-", "-"};
        QTest::newRow("not JSON") << "{category" << QStringList{"-", "-", "-"};
        // This is valid JSON, but an array has no named fields, so it gives the same result as
        // broken text.
        QTest::newRow("not an object") << R"(["c"])" << QStringList{"-", "-", "-"};
        QTest::newRow("empty text") << "" << QStringList{"-", "-", "-"};
    }
    void topicsOfPaper() {
        QFETCH(QString, paper);
        QFETCH(QStringList, ids);
        const auto topics = AttemptSessionRecord::topicsOfPaper(paper);
        // Shows an absent id as "-", which keeps it apart from an id that is present but empty.
        const auto shown = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); };
        QCOMPARE(QStringList({shown(topics.categoryId), shown(topics.subcategoryId), shown(topics.topicId)}), ids);
    }

    // Answers, moves and flag changes reach the record; the answer time is rounded to the second.
    void writesDuringTheAttempt() {
        AttemptSessionRecord record(sessions(), resume());
        AttemptBundle before = bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1"));
        record.boot(before);
        // 61,900 ms is 61.9 s and is stored as 62; cutting off the fraction would give 61.
        record.recordAnswer(QStringLiteral("q0"), 0, QStringLiteral("B"), 61'900);
        AttemptBundle after = before;
        after.currentIndex = 2;
        record.bundleChanged(before, after);
        AttemptBundle marked = after;
        // Question 2 has no answer yet, so the flags need an entry of their own. That is why two
        // answers are expected below, q0's and this one.
        marked.questions[2].markedForReview = true;
        marked.questions[2].isGuess = true;
        // The earlier bundle must be the one last reported, so that the two differ in the flags
        // alone and the index stays at 2.
        record.bundleChanged(after, marked);

        const McqSessionState s = *sessions().currentSession();
        QCOMPARE(s.currentQuestionIndex, 2);
        QCOMPARE(s.answers.size(), 2);
        QCOMPARE(s.answers.at(0).selectedOptionId, std::optional<QString>("B"));
        QCOMPARE(s.answers.at(0).timeSpentSeconds, qint64(62));
        // The entry is second in the list but holds question index 2: answers are listed by entry,
        // not by question position.
        QCOMPARE(s.answers.at(1).questionIndex, 2);
        QVERIFY(s.answers.at(1).isMarkedForReview && s.answers.at(1).isGuessed && !s.answers.at(1).isBookmarked);
    }

    // Another screen's record stays untouched by this one, and submitting completes only its own.
    void neverWritesAnotherScreensRecord() {
        AttemptSessionRecord refused(sessions(), resume());
        for (int i = 0; i < 5; ++i) leavePaused(storedRecord(QStringLiteral("other-%1").arg(i), 1));
        // With other-0 current, a write that went to the current session without checking whose it
        // is would show up there.
        sessions().attachExistingSession(*stored(QStringLiteral("other-0")));  // left current by an earlier screen
        refused.boot(bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1")));
        QCOMPARE(refused.state(), AttemptSessionRecord::State::refused);
        AttemptBundle moved = bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1"));
        moved.currentIndex = 3;
        refused.recordAnswer(QStringLiteral("q0"), 0, QStringLiteral("C"), 1000);
        refused.bundleChanged(bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1")), moved);
        // Completing a refused record must leave other-0 resumable, with its one answer and its
        // index still 0 rather than 3.
        refused.complete();
        const McqSessionState other = *sessions().currentSession();
        QCOMPARE(other.sessionId, QStringLiteral("other-0"));
        QCOMPARE(other.answers.size(), 1);
        QCOMPARE(other.currentQuestionIndex, 0);
        QVERIFY(stored(QStringLiteral("other-0")));

        AttemptSessionRecord own(sessions(), resume());
        own.boot(bundleOf(QStringLiteral("ue-2"), QString()));
        QVERIFY(!own.isCurrent());  // the limit refuses it too
        // This brings the stored records from five down to four, which makes room for ue-3.
        sessions().deleteSessionById(QStringLiteral("other-4"));
        AttemptSessionRecord admitted(sessions(), resume());
        admitted.boot(bundleOf(QStringLiteral("ue-3"), QString()));
        QCOMPARE(admitted.state(), AttemptSessionRecord::State::started);
        // Completion takes ue-3 off the resumable list, while other-0 has to stay on it.
        admitted.complete();
        QVERIFY(!stored(QStringLiteral("ue-3")));
        QVERIFY(stored(QStringLiteral("other-0")));
    }

    // A start that fails is reported and retried; answers given meanwhile land in the record.
    void failedStartIsRetried() {
        AttemptSessionRecord record(sessions(), resume());
        int attempts = 0;
        // The starter throws before it reaches startSession, so the first attempt stores nothing.
        // It must be set before the boot, which makes that first call.
        record.setStarter([&](const McqSessionState& s) {
            if (++attempts == 1) throw std::runtime_error("disk busy");
            sessions().startSession(s);
        });
        // Watching from before the boot catches both changes, first to failed and then to started,
        // hence the count of 2.
        QSignalSpy changed(&record, &AttemptSessionRecord::stateChanged);
        record.boot(bundleOf(QStringLiteral("ue-1"), QStringLiteral("e-1")));
        QCOMPARE(record.state(), AttemptSessionRecord::State::failed);
        QCOMPARE(record.failure(), QStringLiteral("disk busy"));
        record.recordAnswer(QStringLiteral("q1"), 1, QStringLiteral("D"), 4000);
        // The answer given after the failure must not create a session by itself; it is held until
        // the retry and then appears as the record's single answer.
        QVERIFY(!sessions().currentSession());
        record.retry();
        QCOMPARE(record.state(), AttemptSessionRecord::State::started);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(sessions().currentSession()->answers.size(), 1);
        QCOMPARE(sessions().currentSession()->answers.at(0).selectedOptionId, std::optional<QString>("D"));
        record.retry();  // nothing to retry once started
        // One call threw and one succeeded; a third would mean that the last retry had started the
        // session again.
        QCOMPARE(attempts, 2);
    }
};

// The moc include has to follow, because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same file.
REGISTER_TEST(AttemptSessionRecordTest);
#include "attempt_session_record_test.moc"
