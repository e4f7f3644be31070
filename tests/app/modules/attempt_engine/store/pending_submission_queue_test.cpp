#include <QTest>

#include "app/api_service/error_book_api.h"
#include "app/api_service/mcq_review_api.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/session/sign_in_session.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

const Json kPayload{{"userExam_id", "ue-1"}, {"auto_submitted", true}, {"auto_submit_reason", "timer_expired"}};

}  // namespace

// The queue of mock submissions that must reach the server: back-off, what ends a row, what
// holds it, the timer and connection triggers, and one flush at a time.
class PendingSubmissionQueueTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    PendingSubmissionQueue& queue() { return world_->services().pendingSubmissions(); }
    Box& box() { return *BoxStore::instance().box(QStringLiteral("pending_mock_submissions")); }
    static QString submitPath(const QString& mock = QStringLiteral("m1")) { return AttemptWorld::api("/mock/" + mock + "/submit"); }
    int sends() { return world_->net().count("POST", submitPath()); }
    PendingMockSubmission row(const QString& id = QStringLiteral("ue-1")) { return PendingMockSubmission::fromMap(*box().get(id)); }
    void putRow(qint64 attempts, qint64 lastAttemptAgoMs) {
        PendingMockSubmission r;
        r.sessionId = QStringLiteral("ue-1");
        r.mockExamId = QStringLiteral("m1");
        r.payload = kPayload;
        r.attempts = attempts;
        r.lastAttemptMs = lastAttemptAgoMs < 0 ? 0 : world_->clock().nowMs() - lastAttemptAgoMs;
        r.ownerId = QStringLiteral("user-1");
        box().put(r.sessionId, r.toMap());
    }
    int flush() {
        auto task = queue().flush();
        world_->advance(0);
        return awaitTask(std::move(task));
    }
    void enqueue() {
        auto task = queue().enqueue("m1", kPayload, "ue-1");
        world_->advance(0);
        awaitTask(std::move(task));
        world_->advance(5000);  // the wrapper's own retries of a gateway error or a lost connection
    }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        world_->signIn();
        awaitTask(queue().bootstrap());
        world_->advance(0);
    }
    void cleanup() { world_.reset(); }

    void backOff_data() {
        QTest::addColumn<qint64>("attempts");
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<bool>("sent");
        QTest::newRow("new row") << qint64(0) << qint64(-1) << true;
        QTest::newRow("three failures, 50 s ago") << qint64(3) << qint64(50'000) << false;
        QTest::newRow("three failures, 70 s ago") << qint64(3) << qint64(70'000) << true;
        QTest::newRow("one failure, 14 s ago") << qint64(1) << qint64(14'000) << false;
        QTest::newRow("nine failures, 899 s ago") << qint64(9) << qint64(899'000) << false;
        QTest::newRow("nine failures, 900 s ago") << qint64(9) << qint64(900'000) << true;
        QTest::newRow("recorded attempt, no failure, 5 s ago") << qint64(0) << qint64(5000) << true;
    }
    void backOff() {
        QFETCH(qint64, attempts);
        QFETCH(qint64, agoMs);
        QFETCH(bool, sent);
        world_->net().on("POST", submitPath(), Answer::json(200, "{}"));
        putRow(attempts, agoMs);
        QCOMPARE(flush(), sent ? 1 : 0);
        QCOMPARE(sends(), sent ? 1 : 0);
        QCOMPARE(box().containsKey("ue-1"), !sent);
    }

    void whatEndsARow_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ended");
        QTest::newRow("accepted") << 201 << true;
        QTest::newRow("already there") << 409 << true;
        QTest::newRow("server error") << 503 << false;
        QTest::newRow("too many requests") << 429 << false;
    }
    void whatEndsARow() {
        QFETCH(int, status);
        QFETCH(bool, ended);
        // The error book's counts and the review queue's due list, stored before the submission:
        // a mock the server took has put its wrong answers in both, so they are read afresh.
        const QString summary = AttemptWorld::api("/student/error-book/summary");
        const QString due = AttemptWorld::api("/review-queue/due");
        world_->net().on("GET", summary, Answer::json(200, R"({"success": true, "summary": {"active": 1}})"));
        world_->net().on("GET", due, Answer::json(200, R"({"data": {"items": [], "total_due": 1}})"));
        const auto readSummary = [] {
            QVERIFY(awaitTask(ErrorBookApi().hasActiveErrors()));
            QCOMPARE(awaitTask(McqReviewApi().getDueReviews()).totalDue, qint64(1));
        };
        readSummary();
        readSummary();
        QCOMPARE(world_->net().count("GET", summary), 1);
        QCOMPARE(world_->net().count("GET", due), 1);
        world_->net().on("POST", submitPath(), Answer::json(status, "{}"));
        enqueue();
        QVERIFY(sends() >= 1);  // a gateway error is tried again by the request wrapper itself
        QCOMPARE(box().containsKey("ue-1"), !ended);
        if (!ended) {
            QCOMPARE(row().attempts, qint64(1));
            QVERIFY(row().lastAttemptMs > 0);
        }
        const HttpRequest& sent = world_->net().requests.last();
        QCOMPARE(sent.headers.value("X-Idempotency-Key"), QByteArray("ue-1"));
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        JSON_COMPARE(Json::parse(sent.body.toStdString()), kPayload);
        readSummary();
        QCOMPARE(world_->net().count("GET", summary), ended ? 2 : 1);
        QCOMPARE(world_->net().count("GET", due), ended ? 2 : 1);
    }

    void enqueueReplacesTheRow() {
        world_->net().on("POST", submitPath(), Answer::json(503, "{}"));
        enqueue();
        QCOMPARE(row().attempts, qint64(1));
        const Json second{{"userExam_id", "ue-1"}, {"auto_submit_reason", "section_timer_expired"}};
        auto task = queue().enqueue("m1", second, "ue-1");
        awaitTask(std::move(task));
        QCOMPARE(box().size(), 1);
        JSON_COMPARE(row().payload, second);
        QCOMPARE(row().attempts, qint64(0));
    }

    void unreadableRows() {
        box().put("bad", Json{{"session_id", "bad"}, {"attempts", "three"}});
        box().put("odd", Json("just text"));
        flush();
        QVERIFY(!box().containsKey("bad"));
        QVERIFY(box().containsKey("odd"));
        QCOMPARE(world_->net().requests.size(), 0);
    }

    // With the network down a row is tried at once; the queue wakes itself when the row is due
    // again, and a connection coming back starts a flush as well.
    void retriesByTimerAndConnection() {
        const Answer down = Answer::fail(Fault::Connection);
        world_->net().on("POST", submitPath(), QList<Answer>{down, down, down, Answer::json(200, "{}")});
        enqueue();
        QCOMPARE(row().attempts, qint64(1));
        const int firstRun = sends();
        world_->advance(9000);
        QCOMPARE(sends(), firstRun);
        world_->advance(12'000);  // due 15 s after the failure: the timer sends it
        QVERIFY(sends() > firstRun);
        QVERIFY(!box().containsKey("ue-1"));
    }

    // A hand-in the student is waiting on (its mock's page opened) goes at once, past its
    // back-off; another mock's ask sends nothing.
    void aHandInAskedForGoesPastItsBackOff_data() {
        QTest::addColumn<QString>("mock");
        QTest::addColumn<int>("sent");
        QTest::newRow("its own mock") << QStringLiteral("m1") << 1;
        QTest::newRow("another mock") << QStringLiteral("m2") << 0;
    }
    void aHandInAskedForGoesPastItsBackOff() {
        QFETCH(QString, mock);
        QFETCH(int, sent);
        world_->net().on("POST", submitPath(), Answer::json(200, "{}"));
        putRow(4, 60'000);  // due only 300 s after its fourth failure
        QCOMPARE(flush(), 0);
        QCOMPARE(sends(), 0);
        queue().retryHandInOf(mock);
        world_->advance(0);
        QCOMPARE(sends(), sent);
        QCOMPARE(box().containsKey("ue-1"), sent == 0);
    }

    void connectionReportStartsAFlush() {
        putRow(0, -1);
        world_->net().on("POST", submitPath(), Answer::json(200, "{}"));
        queue().handleConnectivity({"none"});
        world_->advance(0);
        QCOMPARE(sends(), 0);
        queue().handleConnectivity({"wifi"});
        world_->advance(0);
        QCOMPARE(sends(), 1);
        putRow(0, -1);
        queue().handleConnectivity({"wifi"});  // the same report again: passed on once only
        world_->advance(0);
        QCOMPARE(sends(), 1);
    }

    // A refused sign-in holds the rows until the sign-in changes; they are not tried again and
    // again against the same token.
    void refusedSignInHoldsRows() {
        world_->net().on("POST", submitPath(), QList<Answer>{Answer::json(401, "{}"), Answer::json(200, "{}")});
        enqueue();
        QCOMPARE(row().hold, PendingMockSubmission::Hold::auth);
        world_->advance(3'600'000);
        flush();
        QCOMPARE(sends(), 1);
        // A new token alone may be another student's: the row goes once the profile names its
        // student.
        world_->signIn(QStringLiteral("tok-2"));
        QCOMPARE(flush(), 0);
        QCOMPARE(sends(), 1);
        SignInSession::instance().confirmOwner(QStringLiteral("user-1"));
        QTRY_COMPARE(sends(), 2);
        QTRY_VERIFY(!box().containsKey("ue-1"));
    }

    void permanentRefusalIsKeptNotResent() {
        world_->net().on("POST", submitPath(), Answer::json(403, "{\"message\":\"attempt closed\"}"));
        enqueue();
        QCOMPARE(row().hold, PendingMockSubmission::Hold::rejected);
        QCOMPARE(row().lastStatus, 403);
        world_->advance(10 * 3'600'000);
        flush();
        QCOMPARE(sends(), 1);
        QVERIFY(box().containsKey("ue-1"));
    }

    void rowsOfAnotherAccountWait() {
        putRow(0, -1);
        world_->signIn(QStringLiteral("tok-9"), QStringLiteral("user-9"));
        world_->net().on("POST", submitPath(), Answer::json(200, "{}"));
        QCOMPARE(flush(), 0);
        QCOMPARE(sends(), 0);
        world_->signIn(QStringLiteral("tok-1"), QStringLiteral("user-1"));
        QCOMPARE(flush(), 1);
    }

    // Flushes started while one runs do not send a row twice.
    void oneFlushAtATime() {
        world_->net().on("POST", submitPath(), Answer::json(200, "{}").after(2000));
        putRow(0, -1);
        auto first = queue().flush();
        auto second = queue().flush();
        queue().handleConnectivity({"ethernet"});
        world_->advance(0);
        QCOMPARE(awaitTask(std::move(second)), 0);
        world_->advance(2000);
        QCOMPARE(awaitTask(std::move(first)), 1);
        world_->advance(5000);
        QCOMPARE(sends(), 1);
    }
};

REGISTER_TEST(PendingSubmissionQueueTest);
#include "pending_submission_queue_test.moc"
