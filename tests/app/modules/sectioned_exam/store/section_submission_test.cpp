/*
 * Drives a real SectionExamStore against a scripted backend whose connection and replies the tests
 * switch between steps. Each test gives answers, may save them, and then ends the section or the
 * attempt through submitAttempt or sectionTimeUp. Afterwards it looks at both sides: the batches
 * that reached the server, and what is left in the store, the session record or the queue of
 * pending submissions. The order of steps matters, since an answer is given first and the
 * connection is set just before the call that should succeed or fail.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/app/modules/timed_exam/store/scripted_exam_backend.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;

// The final submission of a section-wise attempt: every unsent answer (the current section's
// and those a failed save left from an earlier one) goes before the store is reset, the paused
// session is completed after it, and offline or after a refusal nothing is reset or lost.
class SectionSubmissionTest : public QObject {
    Q_OBJECT
private slots:
    void submission_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QString>("notice");
        QTest::newRow("online") << true << false << true << QString();
        QTest::newRow("offline waits") << false << false << false << SectionExamStore::kOfflineMessage;
        QTest::newRow("refused save waits") << true << true << false << SectionExamStore::kSaveFailedMessage;
    }
    void submission() {
        QFETCH(bool, online);
        QFETCH(bool, refused);
        QFETCH(bool, submitted);
        QFETCH(QString, notice);
        AttemptWorld world;
        McqSessionPersistence& sessions = world.services().sessions();
        // The session has to be started before the submission, because its disappearance
        // afterwards is how the test sees that it was completed.
        sessions.bootstrap();
        McqSessionState session;
        session.sessionId = QStringLiteral("ue1");
        session.userExamId = QStringLiteral("ue1");
        session.sessionType = McqSessionType::mock;
        sessions.startSession(session);

        // The store works through callbacks from this object, and the switches below act on it
        // after the store is built. Declared earlier, it is destroyed after the store.
        exam_fixture::ScriptedBackend server;
        SectionExamBackend backend;
        backend.exam = server.backend();
        SectionExamStore store(std::move(backend));
        store.setUserExamId(QStringLiteral("ue1"));
        store.setSectionData(exam_fixture::paper(3), TestExamPaperListModel{}, QStringLiteral("00:20:00"));
        // The first section ended while the connection was down: its answer is carried.
        store.onAns(makeExamAnswer({"ue1", "q1", "A", false, false, "00:10:00", "00:00:05"}), std::nullopt);
        // The connection drops after the answer and before the save, so q1 is recorded but cannot
        // be sent. Disposing the store then ends the first section, and the next setSectionData
        // opens the second one with q1 still owed.
        server.online = false;
        auto first = store.onAnsSave(true);
        store.disposeSectiomStore(QStringLiteral("00:10:01"));
        store.setSectionData(exam_fixture::paper(2, 11), TestExamPaperListModel{}, std::nullopt);
        store.onAns(makeExamAnswer({"ue1", "q11", "B", true, false, "00:05:00", "00:00:09"}), std::nullopt);

        server.online = online;
        // One refused batch is enough: the submission stops with both answers kept.
        if (refused) server.outcomes = {AnswerBatchOutcome::rejected};
        // The spy starts only now, so a notice from the earlier failed save is not counted as one
        // from the submission.
        QSignalSpy notices(&store, &SectionExamStore::notice);
        std::optional<bool> result;
        // The coroutine lambda captures nothing and takes its objects as parameters. Those are
        // kept in the coroutine's frame, while captures would live in the lambda object and be
        // lost with it if the coroutine outlived it.
        auto run = [](SectionExamStore& s, McqSessionPersistence* p, std::optional<bool>& out) -> QCoro::Task<void> {
            auto submit = s.submitAttempt(p);
            out = co_await std::move(submit);
        }(store, &sessions, result);
        // Nothing is awaited in between, so the submission has to finish within the call. An
        // unfinished one would leave result empty and fail here.
        QCOMPARE(result, std::optional<bool>(submitted));
        QCOMPARE(notices.isEmpty(), notice.isEmpty());
        if (!notice.isEmpty()) QCOMPARE(notices.last()[0].toString(), notice);
        QCOMPARE(sessions.currentSession().has_value(), !submitted);
        if (submitted) {
            QStringList sent;
            for (const auto& b : server.batches) sent << b.ids();
            // The carried answer of the first section goes out before the current section's.
            QCOMPARE(sent, (QStringList{"q1=A", "q11=B"}));
            QVERIFY(store.ansList().isEmpty());
            QCOMPARE(store.carriedCount(), 0);
        } else {
            // The current section still lists q11. The owed answers are q1 and q11, and only their
            // sum is checked, since the test does not fix which of the two counts holds each.
            QCOMPARE(store.ansList().size(), 1);
            QCOMPARE(store.carriedCount() + store.unsavedCount(), 2);
        }
    }

    // Time-up of a section: what is sent and what waits in the pending submissions.
    void timeUp_data() {
        // The last two columns are the outcome: batches that reached the server, and rows left in
        // the queue for later.
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("lastSection");
        QTest::addColumn<QString>("userExamId");
        QTest::addColumn<bool>("alreadySubmitted");
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("pendingRows");
        QTest::newRow("delivered") << true << true << "ue1" << false << 1 << 0;
        QTest::newRow("last section offline with an id") << false << true << "ue1" << false << 0 << 1;
        // The store itself knows the id "ue1" in this row too. It is the id passed to
        // sectionTimeUp that decides whether a row can be queued.
        QTest::newRow("last section offline without an id") << false << true << "" << false << 0 << 0;
        // Only the attempt's last section is queued as a pending submission.
        QTest::newRow("earlier section offline queues nothing") << false << false << "ue1" << false << 0 << 0;
        QTest::newRow("already submitted does nothing") << true << true << "ue1" << true << 0 << 0;
    }
    void timeUp() {
        QFETCH(bool, online);
        QFETCH(bool, lastSection);
        QFETCH(QString, userExamId);
        QFETCH(bool, alreadySubmitted);
        QFETCH(int, batches);
        QFETCH(int, pendingRows);
        AttemptWorld world;
        PendingSubmissionQueue& queue = world.services().pendingSubmissions();
        testing_support::awaitTask(queue.bootstrap());
        exam_fixture::ScriptedBackend server;
        SectionExamBackend backend;
        backend.exam = server.backend();
        SectionExamStore store(std::move(backend));
        store.setUserExamId(QStringLiteral("ue1"));
        store.setSectionData(exam_fixture::paper(3), TestExamPaperListModel{}, QStringLiteral("00:00:01"));
        // Here the section has already been saved while online. Clearing the batches afterwards
        // makes the later count show only what the time-up itself sends, which must be nothing
        // even though q1 is answered next.
        if (alreadySubmitted) {
            store.onAns(makeExamAnswer({"ue1", "q3", "C", false, false, "00:00:02", "00:00:01"}), std::nullopt);
            auto earlier = store.onAnsSave(true);
            server.batches.clear();
        }
        store.onAns(makeExamAnswer({"ue1", "q1", "A", false, false, "00:00:01", "00:00:05"}), std::nullopt);
        server.online = online;
        std::optional<bool> result;
        auto run = [](SectionExamStore& s, PendingSubmissionQueue* q, QString ue, bool last, std::optional<bool>& out) -> QCoro::Task<void> {
            auto up = s.sectionTimeUp(q, QStringLiteral("mock-sectional-1"), ue, last);
            out = co_await std::move(up);
        }(store, &queue, userExamId, lastSection, result);
        // Work still waiting gets its turn before the checks. The result must then hold a value in
        // each row, including those where nothing was sent.
        AttemptWorld::settle();
        QVERIFY(result.has_value());
        QCOMPARE(int(server.batches.size()), batches);
        const QList<PendingMockSubmission> rows = queue.rows();
        QCOMPARE(int(rows.size()), pendingRows);
        // The queued row is found under the user exam id that was passed in.
        if (pendingRows) QCOMPARE(rows[0].sessionId, userExamId);
    }
};

REGISTER_TEST(SectionSubmissionTest);
#include "section_submission_test.moc"
