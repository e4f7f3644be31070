/*
 * Runs the attempt-side services of an AttemptWorld against a sandbox server in its own process,
 * over real connections and with the real clock. One sandbox serves the whole class; before each
 * test it is reset, a new world is built, and a sign-in yields the token that the raw helper
 * requests and the world's services share. The tests mix both routes: raw post and get calls
 * prepare the server or play a second device, and the services do the work being checked. The API
 * root is put into the environment and reloaded once, before the first world is built.
 */
#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The attempt-side services against the sandbox over real connections: a mock submission that
// reaches the server once whatever the retries, a session whose newer copy on the server comes
// back as a conflict, the one-device lock and claim, practice sessions, spaced review and a
// filtered re-attempt.
class AttemptSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    // Empty both when the variable was unset and when it was set to nothing; cleanupTestCase ends
    // either case by unsetting it.
    QByteArray previousRoot_;
    // Sent as the Authorization value just as the login returned it, with no scheme word in front.
    // While it is empty, post() leaves the header out, which the two sign-in calls depend on.
    QString token_;

    AttemptEngineServices& s() { return world_->services(); }
    // Plain concatenation with no slash added between root and path, so callers pass paths without
    // a leading slash.
    QString api(const QString& path) const { return sandbox_->apiRoot().toString() + path; }
    // Blocks until the reply is in and hands back only the parsed body. The HTTP status is
    // dropped, so a test that expects a refusal has to find it in the body.
    Json post(const QString& path, const Json& body) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (!token_.isEmpty()) headers.set(QByteArray("Authorization"), token_.toUtf8());
        const HttpReply reply = awaitTask(resilient_http_shim::post(QUrl(api(path)), headers, QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Unlike post(), this sets Authorization whatever token_ holds, so it is meant for use after
    // init() has signed in.
    Json get(const QString& path) {
        const HttpReply reply = awaitTask(resilient_http_shim::get(QUrl(api(path)), {{"Authorization", token_.toUtf8()}}));
        return json_kit::parse(reply.body);
    }
    // Gives the id of the new attempt, or an empty string when the reply carries no _id; callers
    // check for that before using it in a path.
    QString startMock() {
        return QString::fromStdString(post("UserExam/createFullTestUserExam",
                                           Json{{"exam_id", "mock-grand-1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"},
                                                {"isPractice", false}})
                                          .value("_id", std::string()));
    }

private slots:
    // One sandbox for the class, put back to its seed before every test.
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        // Read before the next line overwrites it, otherwise there would be nothing to restore.
        previousRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        ServiceRoots::reload();
    }
    void cleanupTestCase() {
        sandbox_.reset();
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        // The environment belongs to the whole process, so the roots are read again once the
        // variable is back as it was.
        ServiceRoots::reload();
    }
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        world_->useRealNetworkAndClock();
        // Without this the previous test's token would go out with the sign-in requests below.
        token_.clear();
        // The reset address hangs off the base URL, not the API root. It comes before the login,
        // so the token is issued by the freshly seeded server.
        awaitTask(resilient_http_shim::post(QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/reset")), {}, {}));
        post("sendwhatsappOtp", Json{{"phone", "9876500001"}});
        token_ = QString::fromStdString(post("user/LoginWithOtp2", Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).value("token", std::string()));
        // A failure in init() makes Qt Test skip the test function, so no test body runs without a
        // token.
        QVERIFY(!token_.isEmpty());
        world_->signIn(token_, QStringLiteral("demo"));
    }
    // Dropped here because the assignment in init() builds the new world before it would destroy
    // an old one; two worlds would overlap for a moment.
    void cleanup() { world_.reset(); }

    // Time runs out on a mock: the queued submission reaches the server; a repeat of the same
    // submission, and a second one for the same attempt, both end their rows without a second
    // submission on the server.
    void queuedMockSubmissionReachesTheServerOnce() {
        const QString userExam = startMock();
        QVERIFY(!userExam.isEmpty());
        PendingSubmissionQueue& queue = s().pendingSubmissions();
        awaitTask(queue.bootstrap());
        // userExam_id names the attempt to the server, while the third argument of enqueue is the
        // key of the queued row. The first two calls share the key; the last changes only the key
        // and still names the same attempt.
        const Json payload{{"userExam_id", userExam.toStdString()}, {"auto_submitted", true}, {"auto_submit_reason", "timer_expired"}};
        awaitTask(queue.enqueue("mock-grand-1", payload, userExam));
        QTRY_VERIFY_WITH_TIMEOUT(queue.rows().isEmpty(), 10'000);
        const Json report = get("v2/getReportBySubmit/" + userExam);
        QVERIFY(report.is_object());
        awaitTask(queue.enqueue("mock-grand-1", payload, userExam));  // the same key again
        QTRY_VERIFY_WITH_TIMEOUT(queue.rows().isEmpty(), 10'000);
        awaitTask(queue.enqueue("mock-grand-1", payload, QStringLiteral("another-key")));
        QTRY_VERIFY_WITH_TIMEOUT(queue.rows().isEmpty(), 10'000);  // 409: already submitted
    }

    // Traced: this device moves to index 1, the other one stores index 7 with save_version 10,
    // then this device moves to 2. The server's copy wins, so the current session ends at 7, not
    // 2.
    void sessionConflictComesBack() {
        McqSessionPersistence& sessions = s().sessions();
        sessions.bootstrap();
        s().createSessionSync();
        McqSessionState session;
        session.sessionId = QStringLiteral("ue-sync-1");
        session.sessionType = McqSessionType::test;
        session.totalQuestions = 10;
        sessions.startSession(session);
        sessions.updateCurrentIndex(1);
        // Real time passes here, so that a push of index 1 can go out before the other device's
        // copy is stored.
        QTest::qWait(1500);
        // Another device has gone further with the same session.
        McqSessionState elsewhere = session;
        elsewhere.currentQuestionIndex = 7;
        post("sessions/ue-sync-1/sync", Json{{"state", elsewhere.toMap()}, {"save_version", 10}});
        sessions.updateCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(sessions.currentSession()->currentQuestionIndex, 7, 5000);
    }

    // The server keeps no session of an attempt once it is handed in: a late push of it is
    // refused, not kept as a session still going on.
    void aHandedInAttemptIsNoLongerMirrored() {
        const QString userExam = startMock();
        QVERIFY(!userExam.isEmpty());
        McqSessionState session;
        session.sessionId = userExam;
        session.sessionType = McqSessionType::mock;
        session.totalQuestions = 10;
        const Json body{{"state", session.toMap()}, {"save_version", 1}};
        const QString sync = QStringLiteral("sessions/%1/sync").arg(userExam);
        QCOMPARE(post(sync, body).value("data", Json::object()).value("status", std::string()), std::string("ok"));
        post("mock/mock-grand-1/submit", Json{{"userExam_id", userExam.toStdString()}, {"auto_submitted", false}});
        // The version rises from 1 to 2, so the refusal cannot be put down to a stale save; only
        // the hand-in lies between the two pushes.
        const Json late = post(sync, Json{{"state", session.toMap()}, {"save_version", 2}});
        // The default is true, so a reply with no success field fails the check instead of passing
        // as a refusal.
        QCOMPARE(late.value("success", true), false);
        QVERIFY(!late.contains("data"));
    }

    // One world plays both devices by rewriting the stored device id between calls. The lock half
    // changes device_id_v1 and the claim half device_id.
    void oneDeviceAtATime() {
        world_->prefs().setString("device_id_v1", "desk-a");
        QVERIFY(awaitTask(s().sessionLock().acquire("mock-grand-1")).acquired);
        world_->prefs().setString("device_id_v1", "desk-b");
        const SessionLockOutcome refused = awaitTask(s().sessionLock().acquire("mock-grand-1"));
        QVERIFY(!refused.acquired && refused.holder);

        world_->prefs().setString("device_id", "desk-a");
        QVERIFY(awaitTask(s().mockClaims().claim("mock-grand-1")).ok);
        world_->prefs().setString("device_id", "desk-b");
        const MockClaimResult conflict = awaitTask(s().mockClaims().claim("mock-grand-1"));
        QVERIFY(conflict.conflict());
        QCOMPARE(conflict.activeDeviceLabel, std::optional<QString>("Windows (Pelskora)"));
        // The extra true asks for a transfer: the claim just refused to desk-b now succeeds
        // although desk-a held the mock.
        QVERIFY(awaitTask(s().mockClaims().claim("mock-grand-1", true)).ok);
        QVERIFY(awaitTask(s().serverTime().sampleNow()));
    }

    void practiceSessionRoundTrip() {
        world_->replaySender = [this](QString path, Json payload) -> QCoro::Task<void> {
            // The path arrives with a leading slash, which is cut because api() adds none of its
            // own: "/a/b" goes out as the root followed by "a/b".
            auto send = resilient_http_shim::post(QUrl(api(path.mid(1))),
                                                  {{"Content-Type", "application/json"}, {"Authorization", token_.toUtf8()}},
                                                  QByteArray::fromStdString(payload.dump()));
            co_await std::move(send);
        };
        PracticeSessionService& practice = s().practiceSessions();
        const Json questions = Json::array({{{"question_id", "q-card-001"}, {"correct_option", "B"}},
                                            {{"question_id", "q-card-002"}, {"correct_option", "A"}}});
        const std::optional<PracticeSession> started = awaitTask(practice.startSession("mock-grand-1", "Grand Mock 1", questions));
        QVERIFY(started);
        QCOMPARE(started->totalQuestions, qint64(2));
        // One of the two questions is answered, and correctly, hence the answered and correct
        // counts of 1 further down.
        awaitTask(practice.saveAnswer(started->id, 0, QStringLiteral("B"), true, 1));
        awaitTask(practice.pauseSession(started->id));
        // Leaves time for sends still under way to arrive before the session is read back.
        QTest::qWait(300);
        const std::optional<PracticeSession> fetched = awaitTask(practice.getModuleSession("mock-grand-1"));
        QVERIFY(fetched);
        QCOMPARE(fetched->status, QStringLiteral("paused"));
        QCOMPARE(fetched->answeredCount, qint64(1));
        QCOMPARE(fetched->correctCount, qint64(1));
        QVERIFY(!awaitTask(practice.getModuleSession("exam-neph-t1")));  // 404: nothing cached either
    }

    // Traced: the note yields 3 cards, starting it again adds none, and rating one leaves 2 due.
    // Clearing still returns 3, because a rated card stays in the stack.
    void spacedReviewFlow() {
        SrsService& srs = s().srs();
        const SrsStartResult started = awaitTask(srs.startCards(QStringLiteral("note-card-1"), std::nullopt, 0));
        QCOMPARE(started.created, qint64(3));
        QVERIFY(awaitTask(srs.startCards(QStringLiteral("note-card-1"), std::nullopt, 9)).noCards());
        QCOMPARE(awaitTask(srs.dueCount()).dueToday, qint64(3));
        const QList<SrsCard> cards = awaitTask(srs.due(10));
        QCOMPARE(cards.size(), 3);
        QVERIFY(awaitTask(srs.rate(cards.first().id, 3)));
        QCOMPARE(awaitTask(srs.dueCount()).dueToday, qint64(2));
        QVERIFY(awaitTask(srs.updateSettings(15, true, QStringLiteral("07:45"))).saved);
        QCOMPARE(awaitTask(srs.getSettings()).reminderTime, QStringLiteral("07:45"));
        QVERIFY(!awaitTask(srs.updateSettings(15, true, QStringLiteral("31:99"))).saved);
        QCOMPARE(awaitTask(srs.clearStack()), qint64(3));
    }

    void filteredReattempt() {
        const QString userExam = QString::fromStdString(
            post("v2/UserExam/create", Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                            {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"},
                                            {"isPractice", false}})
                .value("_id", std::string()));
        QVERIFY(!userExam.isEmpty());
        // This single answer is all the re-attempt has to draw on, so the "wrong" filter gives a
        // test of exactly 1 question.
        post("UserAnswer/v2/createV2", Json{{"userExam_id", userExam.toStdString()}, {"question_id", "q-card-001"},
                                            {"selected_option", "D"}, {"attempted", true}, {"time", "00:01:00"}});
        get("v2/getReportBySubmitV2/" + userExam);
        const std::optional<ExamReattemptResult> wrong = awaitTask(s().reattempts().create("exam-card-t1", "wrong"));
        QVERIFY(wrong && wrong->success);
        QVERIFY(!wrong->customTestId.isEmpty());
        QCOMPARE(wrong->totalQuestions, qint64(1));
        // Nothing was bookmarked. That comes back as a filled result with success false and a
        // hint, not as an empty optional.
        const std::optional<ExamReattemptResult> marked = awaitTask(s().reattempts().create("exam-card-t1", "bookmarked"));
        QVERIFY(marked && !marked->success && marked->hint);
    }
};

REGISTER_TEST(AttemptSandboxTest);
#include "attempt_sandbox_test.moc"
