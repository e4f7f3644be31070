/*
 * Checks how the practice overview service reads, remembers and drops the state of an exam's
 * session. Replies are queued on the fake transport, the service is called, and the count of
 * requests shows whether the cache answered. Time moves on the fake clock, so lifetimes and
 * overlapping calls are tested without real waiting. Each test creates its own service, which
 * starts with an empty cache and is gone before cleanup removes the world.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/services/practice/practice_overview_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// Kept bare: sent() takes this form, while registering a reply on the transport needs it wrapped
// in StudyWorld::path().
const QString kActive = QStringLiteral("/practice/active");
const QString kRestart = QStringLiteral("/practice/restart");
}  // namespace

class PracticeOverviewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    // What each reply gives, and whether it is remembered (a second call within the lifetime
    // sends nothing more).
    void replyKinds_data() {
        QTest::addColumn<Answer>("answer");
        // Compared as a number, with 0 for notStarted, 1 for inProgress and 2 for completed, so
        // reordering the enum breaks these rows.
        QTest::addColumn<int>("status");  // PracticeStatus
        QTest::addColumn<bool>("hasStats");
        // Separates a real "no session" from a failure: both give status 0 without stats, but only
        // the former may be kept. A remembered failure would hide an existing session until the
        // lifetime ran out.
        QTest::addColumn<bool>("cached");
        const auto json = [](const char* text) { return Answer::json(200, text); };
        // Null data in a successful reply is a valid answer meaning there is no session, hence
        // cached.
        QTest::newRow("no session is remembered") << json(R"({"success":true,"data":null})") << 0 << false << true;
        QTest::newRow("in progress") << json(R"({"success":true,"data":{"status":"in_progress"}})") << 1 << true << true;
        QTest::newRow("completed") << json(R"({"success":true,"data":{"status":"completed","total_questions":40}})") << 2 << true
                                   << true;
        // Success must be the JSON value true; the text "true" counts as a failure even though the
        // data is well formed.
        QTest::newRow("success as text") << json(R"({"success":"true","data":{"status":"completed"}})") << 0 << false << false;
        // One number sent as text spoils the whole reply: the status "completed" beside it is not
        // used either.
        QTest::newRow("count as text") << json(R"({"success":true,"data":{"status":"completed","accuracy":"72"}})") << 0 << false
                                       << false;
        QTest::newRow("data not an object") << json(R"({"success":true,"data":[1]})") << 0 << false << false;
        QTest::newRow("not json") << json("<html>") << 0 << false << false;
        // The body alone would read as completed, so this row shows that the HTTP status is
        // checked before the body is believed.
        QTest::newRow("server error body") << Answer::json(500, R"({"success":true,"data":{"status":"completed"}})") << 0 << false
                                           << false;
        QTest::newRow("offline") << Answer::fail(testing_support::FakeTransport::Fault::Connection) << 0 << false << false;
    }
    void replyKinds() {
        QFETCH(Answer, answer);
        QFETCH(int, status);
        QFETCH(bool, hasStats);
        QFETCH(bool, cached);
        world_->net().on("GET", StudyWorld::path(kActive), answer);
        world_->clock().setAutoAdvance(true);
        PracticeOverviewService service;
        const PracticeState state = awaitTask(service.getActive(QStringLiteral("e1")));
        QCOMPARE(int(state.status), status);
        QCOMPARE(state.stats.has_value(), hasStats);
        // The count is taken after the first call instead of being assumed to be 1, so the test
        // does not depend on how many attempts a failing request makes.
        const int before = world_->sent("GET", kActive);
        awaitTask(service.getActive(QStringLiteral("e1")));
        // An unchanged count means the second call was answered from memory, so the equality
        // itself is compared with the expected flag.
        QCOMPARE(world_->sent("GET", kActive) == before, cached);
    }

    void statsAreReadWithDefaults() {
        world_->net().on("GET", StudyWorld::path(kActive),
                         StudyWorld::ok(Json::parse(R"({"success":true,"data":{"status":"in_progress","accuracy":72.9,
                             "session_id":17,"resume_question_index":4,"last_active_at":"2026-03-01T10:00:00Z",
                             "completed_at":"not a date"}})")));
        PracticeOverviewService service;
        const PracticeState state = awaitTask(service.getActive(QStringLiteral("e1")));
        QVERIFY(state.stats);
        const PracticeSessionStats& s = *state.stats;
        // The id arrives as the number 17 and is kept as text; restart treats its session id the
        // same way.
        QCOMPARE(s.sessionId, QStringLiteral("17"));
        // Fractions are cut, not rounded: 72.9 gives 72.
        QCOMPARE(s.accuracy, std::optional<int>(72));
        QCOMPARE(s.resumeQuestionIndex, std::optional<int>(4));
        // Fields absent from the reply get defaults: 0 for the total, and a label for the exam
        // type.
        QCOMPARE(s.totalQuestions, 0);
        QCOMPARE(s.userExamType, QStringLiteral("All Questions"));
        QVERIFY(s.lastActiveAt);
        // Compared in UTC so the result does not depend on the time zone of the machine; the next
        // check makes sure the stored value itself is in local time.
        QCOMPARE(s.lastActiveAt->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(s.lastActiveAt->timeSpec(), Qt::LocalTime);
        // An unreadable date only leaves its own field empty, unlike a count of the wrong type,
        // which rejects the reply.
        QVERIFY(!s.completedAt);
        // The request names the exam, encoded, with the token as stored.
        const HttpRequest& sent = world_->net().requests.last();
        // The token goes out exactly as stored, with no scheme put in front of it.
        QVERIFY(sent.headers.value("Authorization") == "tok-1");
        QVERIFY(sent.headers.value("Content-Type") == "application/json");
    }

    void examIdIsEncoded() {
        world_->net().on("GET", StudyWorld::path(kActive), Answer::json(200, R"({"success":true})"));
        PracticeOverviewService service;
        awaitTask(service.getActive(QStringLiteral("a&b=c d")));
        // Left unencoded, the & would end the parameter after "a". FullyEncoded is needed for the
        // comparison, since the default form of query() would show %20 as a space.
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("exam_id=a%26b%3Dc%20d"));
    }

    // The answer is fresh for 30 s; exactly 30 s old is stale; force always asks.
    void lifetime_data() {
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<bool>("force");
        // The total over both calls, so 1 means the second was served from memory and 2 that it
        // asked again.
        QTest::addColumn<int>("requests");
        QTest::newRow("within") << qint64(29'999) << false << 1;
        QTest::newRow("exactly 30 s") << qint64(30'000) << false << 2;
        // At an age of 1 ms the answer is well within its lifetime, so the second request can only
        // come from force.
        QTest::newRow("forced") << qint64(1) << true << 2;
    }
    void lifetime() {
        QFETCH(qint64, afterMs);
        QFETCH(bool, force);
        QFETCH(int, requests);
        world_->net().on("GET", StudyWorld::path(kActive), Answer::json(200, R"({"success":true,"data":null})"));
        PracticeOverviewService service;
        awaitTask(service.getActive(QStringLiteral("e1")));
        world_->clock().advance(afterMs);
        awaitTask(service.getActive(QStringLiteral("e1"), force));
        QCOMPARE(world_->sent("GET", kActive), requests);
    }

    // Another account never gets this account's answer, and sign-out or an unusable token asks
    // nothing.
    void accounts() {
        world_->net().on("GET", StudyWorld::path(kActive),
                         {Answer::json(200, R"({"success":true,"data":{"status":"completed"}})"),
                          Answer::json(200, R"({"success":true,"data":null})")});
        PracticeOverviewService service;
        QCOMPARE(awaitTask(service.getActive(QStringLiteral("e1"))).status, PracticeStatus::completed);
        // The clock has not been moved, so the first answer would still be fresh; only the change
        // of token can lead to the second request.
        world_->signIn(QStringLiteral("tok-2"));
        QCOMPARE(awaitTask(service.getActive(QStringLiteral("e1"))).status, PracticeStatus::notStarted);
        QCOMPARE(world_->sent("GET", kActive), 2);
        // Three forms of an unusable token: empty, a scheme with nothing behind it, and blanks.
        for (const QString& token : {QString(), QStringLiteral("Bearer "), QStringLiteral("  ")}) {
            world_->signIn(token);
            QCOMPARE(awaitTask(service.getActive(QStringLiteral("e1"))), PracticeState::notStarted());
            QVERIFY(!awaitTask(service.restart(QStringLiteral("e1"))).ok);
        }
        // Counts every request of any method, so it covers the refused restarts as well as the
        // reads: still the two made before the loop.
        QCOMPARE(world_->net().requests.size(), 2);
    }

    void concurrentCallsShareOneRequest() {
        world_->clock().setAutoAdvance(true);
        world_->net().on("GET", StudyWorld::path(kActive),
                         Answer::json(200, R"({"success":true,"data":{"status":"in_progress"}})").after(200));
        PracticeOverviewService service;
        // Even the forced call joins a request that is already under way, because that answer is
        // not an old one. The 200 ms delay keeps the request open while the other call starts.
        const auto [a, b] = awaitBoth(service.getActive(QStringLiteral("e1")), service.getActive(QStringLiteral("e1"), true));
        QCOMPARE(a.status, PracticeStatus::inProgress);
        QCOMPARE(b, a);
        QCOMPARE(world_->sent("GET", kActive), 1);
    }

    void restart_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("sessionId");  // "-": none
        QTest::newRow("numeric id") << Answer::json(200, R"({"success":true,"session_id":42})") << true << "42";
        // The session id is optional; a success without it is still a success.
        QTest::newRow("no id") << Answer::json(200, R"({"success":true})") << true << "-";
        // The reply does hold an id, but it is not passed on when the restart was refused.
        QTest::newRow("refused") << Answer::json(200, R"({"success":false,"session_id":"s"})") << false << "-";
        QTest::newRow("server error") << Answer::json(500, R"({"success":true})") << false << "-";
        QTest::newRow("offline") << Answer::fail(testing_support::FakeTransport::Fault::Connection) << false << "-";
    }
    void restart() {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        QFETCH(QString, sessionId);
        world_->net().on("GET", StudyWorld::path(kActive), Answer::json(200, R"({"success":true,"data":null})"));
        world_->net().on("POST", StudyWorld::path(kRestart), answer);
        PracticeOverviewService service;
        // Puts a state into the cache first, otherwise there would be nothing for the restart to
        // drop or keep.
        awaitTask(service.getActive(QStringLiteral("e1")));
        const PracticeRestartResult result = awaitTask(service.restart(QStringLiteral("e1")));
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.sessionId.value_or(QStringLiteral("-")), sessionId);
        // Has to run before the next read, which after a success sends a GET and would then be the
        // last request. Comparing parsed JSON ignores spacing.
        QVERIFY(json_kit::parse(world_->net().requests.last().body) == Json::parse(R"({"exam_id":"e1"})"));
        // Only a successful restart drops the remembered state.
        awaitTask(service.getActive(QStringLiteral("e1")));
        // After a success the state is asked for again, giving 2; after a failure the remembered
        // one is still good and the count stays at 1.
        QCOMPARE(world_->sent("GET", kActive), ok ? 2 : 1);
    }

    // A state requested before a restart must not come back after it.
    void answerOlderThanRestartIsNotStored() {
        world_->clock().setAutoAdvance(true);
        // The read takes 500 ms and the restart 10 ms, so the "completed" answer arrives long
        // after the restart it knows nothing about.
        world_->net().on("GET", StudyWorld::path(kActive),
                         {Answer::json(200, R"({"success":true,"data":{"status":"completed"}})").after(500),
                          Answer::json(200, R"({"success":true,"data":{"status":"in_progress"}})")});
        world_->net().on("POST", StudyWorld::path(kRestart), Answer::json(200, R"({"success":true})").after(10));
        PracticeOverviewService service;
        // Both lambdas capture by reference and are coroutines, so they stay in named variables
        // that outlive the wait.
        auto old = [&]() -> QCoro::Task<PracticeState> {
            auto task = service.getActive(QStringLiteral("e1"));
            co_return co_await std::move(task);
        };
        auto restartThenRead = [&]() -> QCoro::Task<PracticeState> {
            auto restartTask = service.restart(QStringLiteral("e1"));
            co_await std::move(restartTask);
            co_return PracticeState{};
        };
        awaitBoth(old(), restartThenRead());
        // Only some 500 ms have passed, so a stored "completed" would still be fresh and be
        // returned here. Getting inProgress means the second reply was fetched.
        QCOMPARE(awaitTask(service.getActive(QStringLiteral("e1"))).status, PracticeStatus::inProgress);
    }

    void counterNotifies() {
        PracticeOverviewService service;
        QSignalSpy spy(&service, &PracticeOverviewService::topicAccuracyVersionChanged);
        service.bumpTopicAccuracyVersion();
        service.bumpTopicAccuracyVersion();
        // The counter starts at 0 and rises by one per bump, with one signal for each; bumps are
        // not merged.
        QCOMPARE(service.topicAccuracyVersion(), 2);
        QCOMPARE(spy.size(), 2);
    }

private:
    std::unique_ptr<StudyWorld> world_;
};

REGISTER_TEST(PracticeOverviewTest);
#include "practice_overview_test.moc"
