/*
 * Drives the practice-session client against a fake server, a fake clock and real preference and
 * box stores, all held by one world object that is rebuilt for every test. A test scripts the
 * replies, or writes a session straight into the preferences, then calls the client and lets
 * simulated time pass until the task ends. It then looks at the places an action can leave a
 * trace: the cached session, the per-question progress rows, the recorded replay queue and the
 * requests sent. The last test needs no server and checks how session JSON is read and written.
 */
#include <QTest>

#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

// Builds a session as the server would send it: three rows, q0 to q2, each with "a" as the correct
// option and no selected option. A fresh one therefore counts nothing as answered, and an index of
// 3 or more has no row.
Json sessionJson(const QString& id, const QString& content, const QString& lastActive, const char* status = "in_progress") {
    Json answers = Json::array();
    for (int i = 0; i < 3; ++i)
        answers.push_back({{"question_id", "q" + std::to_string(i)}, {"question_index", i}, {"correct_option", "a"}});
    return Json{{"_id", id.toStdString()},         {"user_id", "user-1"},       {"content_id", content.toStdString()},
                {"content_kind", "master_exam"},   {"content_name", "Mock 1"},  {"mode", "practice"},
                {"total_questions", 3},            {"status", status},          {"current_question_index", 0},
                {"answers", answers},              {"started_at", "2025-11-20T08:00:00.000Z"},
                {"last_active_at", lastActive.toStdString()}};
}

Answer data(const Json& session, int status = 200) {
    return Answer::json(status, QByteArray::fromStdString(Json{{"success", true}, {"data", session}}.dump()));
}

}  // namespace

// The practice-session client: its replies, the local copy that keeps working offline, the
// answer rows on the device, and answers and pauses that reach the server once each.
class PracticeSessionServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    PracticeSessionService& service() { return world_->services().practiceSessions(); }
    // A QCoro task begins to run when it is called, so by the time it arrives here its first steps
    // have been taken at the old clock time. Advancing the clock afterwards lets waits inside the
    // task end without real delay; awaiting first could block on a timer that nobody moves.
    template <typename T>
    T run(QCoro::Task<T> task) {
        world_->advance(0);
        world_->advance(5000);
        return awaitTask(std::move(task));
    }
    void run(QCoro::Task<void> task) {
        world_->advance(5000);
        awaitTask(std::move(task));
    }
    // One row per answered question, keyed by session and question id, as in "ps-1_q1", or by
    // index, as in "ps-1_idx:7", when no question id is known.
    Box& progress() { return BoxStore::instance().openBox(QStringLiteral("user_progress")); }
    // Writes the local copy directly, under the same key that a successful start leaves behind, so
    // a test can have an offline session without a server reply.
    void cache(const Json& s) {
        world_->prefs().setString("practice_session_v1:" + QString::fromStdString(s["_id"].get<std::string>()),
                                  QString::fromStdString(s.dump()));
    }

private slots:
    // Qt Test calls this before every data row too, so no row sees the preferences object,
    // scripted replies or recorded requests of the one before.
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void startSession_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("created") << data(sessionJson("ps-1", "exam-1", "2025-11-20T08:00:00.000Z")) << true;
        // The body is the same as in the first row; the status alone turns the reply into a
        // failure.
        QTest::newRow("201 is not the agreed answer") << data(sessionJson("ps-1", "exam-1", "2025-11-20T08:00:00.000Z"), 201) << false;
        QTest::newRow("no data") << Answer::json(200, "{\"success\":true}") << false;
        // The count is written as 3.0 and stays a floating-point number through dump and parse, so
        // the strict integer read refuses the session.
        QTest::newRow("wrong type in a count") << data(Json{{"_id", "ps-1"}, {"total_questions", 3.0}}) << false;
        QTest::newRow("no connection") << Answer::fail(Fault::Connection) << false;
    }
    void startSession() {
        QFETCH(Answer, answer);
        QFETCH(bool, started);
        world_->net().on("POST", AttemptWorld::api("/practice-session/start"), answer);
        const Json questions = Json::array({{{"question_id", "q0"}, {"correct_option", "a"}}});
        const std::optional<PracticeSession> s = run(service().startSession("exam-1", "Mock 1", questions));
        QCOMPARE(s.has_value(), started);
        // The cache follows the result: a reply that yields no session must not leave a local copy
        // that later passes for a started one.
        QCOMPARE(world_->prefs().contains("practice_session_v1:ps-1"), started);
        // Checked for the failing rows as well, since the request goes out before its reply is
        // judged.
        const Json body = Json::parse(world_->net().requests.first().body.toStdString());
        QCOMPARE(body["content_kind"].get<std::string>(), std::string("master_exam"));
        QCOMPARE(body["device_id"].get<std::string>(), std::string());
        JSON_COMPARE(body["questions"], questions);
    }

    void moduleSessionOfflineComesFromTheCache() {
        // The choice is the latest activity within the asked content: the 19th beats the 18th,
        // while the session of the 20th belongs to exam-2 and is passed over. The unreadable entry
        // written below must be skipped without spoiling the search.
        cache(sessionJson("ps-old", "exam-1", "2025-11-18T08:00:00.000"));
        cache(sessionJson("ps-new", "exam-1", "2025-11-19T08:00:00.000", "completed"));
        cache(sessionJson("ps-other", "exam-2", "2025-11-20T08:00:00.000"));
        world_->prefs().setString("practice_session_v1:broken", "{not json");
        world_->net().on("GET", AttemptWorld::api("/practice-session/module/exam-1"), Answer::fail(Fault::Connection));
        std::optional<PracticeSession> s = run(service().getModuleSession("exam-1"));
        QVERIFY(s);
        QCOMPARE(s->id, QStringLiteral("ps-new"));  // whatever its status
        // A 404 is an answer, not a lost connection: the server says there is no session, so the
        // cached copies, still present, must not be offered.
        world_->net().on("GET", AttemptWorld::api("/practice-session/module/exam-1"), Answer::json(404, "{}"));
        s = run(service().getModuleSession("exam-1"));
        QVERIFY(!s);
    }

    // An answer to a question the cached session has no row for still moves the session on.
    void saveAnswerIntoTheCache() {
        cache(sessionJson("ps-1", "exam-1", "2025-11-18T08:00:00.000"));
        // Read before the call because running the task moves the clock by five seconds; the saved
        // activity time has to be the moment of the answer.
        const qint64 savedAt = world_->clock().nowMs();
        run(service().saveAnswer("ps-1", 7, QStringLiteral("b"), false, 7));
        PracticeSession s = *service().readLocal("ps-1");
        QCOMPARE(s.currentQuestionIndex, qint64(7));
        QCOMPARE(s.lastActiveAt.ms(), savedAt);
        QCOMPARE(s.answeredCount, qint64(0));
        QCOMPARE(progress().keys(), QStringList{"ps-1_idx:7"});

        // Question 1 has a cached row whose correct option is "a", so this counts as answered and
        // correct. The blank option for question 2 counts as skipped and stays out of the
        // accuracy: 1 correct of 1 answered gives 100, where counting the skip would give 50.
        run(service().saveAnswer("ps-1", 1, QStringLiteral("a"), true, 1));
        run(service().saveAnswer("ps-1", 2, QStringLiteral("  "), false, 2));
        s = *service().readLocal("ps-1");
        QCOMPARE(s.answeredCount, qint64(1));
        QCOMPARE(s.correctCount, qint64(1));
        QCOMPARE(s.skippedCount, qint64(1));  // only spaces, but chosen now
        QCOMPARE(s.accuracyPercent(), 100);
        QVERIFY(s.answers.at(1).explanationViewed);
        const Json row = *progress().get("ps-1_q1");
        QCOMPARE(row["selected_option_id"].get<std::string>(), std::string("a"));
        QCOMPARE(row["attempt_type"].get<std::string>(), std::string("practice"));
        QVERIFY(!row.contains("mock_exam_id"));
    }

    // A chosen option travels once, through the replay queue (which sends at once when online);
    // an unchosen save goes directly and is not queued.
    void eachAnswerReachesTheServerOnce() {
        // No session is cached here, so queuing an answer must not depend on a local copy. The
        // recording keeps both calls, while their equal key, made of session and question index,
        // ties them to one question.
        run(service().saveAnswer("ps-1", 3, QStringLiteral("c"), true, 3));
        run(service().saveAnswer("ps-1", 3, QStringLiteral("d"), false, 3));
        QCOMPARE(world_->recorded.replayQueue.size(), 2);
        const auto& [path, key, payload] = world_->recorded.replayQueue.first();
        QCOMPARE(path, QStringLiteral("/practice-session/ps-1/save"));
        QCOMPARE(key, QStringLiteral("ps:ps-1:q3"));
        QCOMPARE(std::get<1>(world_->recorded.replayQueue.last()), key);  // a change of mind replaces it
        QCOMPARE(payload["answers"][0]["selected_option"].get<std::string>(), std::string("c"));
        QCOMPARE(payload["current_question_index"].get<int>(), 3);
        QCOMPARE(world_->net().count("POST", AttemptWorld::api("/practice-session/ps-1/save")), 0);
        // Without an option the save adds nothing to the queue and makes the one direct request,
        // whose answer row leaves the option key out instead of sending null.
        run(service().saveAnswer("ps-1", 4, std::nullopt, false, 4));
        QCOMPARE(world_->recorded.replayQueue.size(), 2);
        QCOMPARE(world_->net().count("POST", AttemptWorld::api("/practice-session/ps-1/save")), 1);
        QVERIFY(!Json::parse(world_->net().requests.last().body.toStdString())["answers"][0].contains("selected_option"));
    }

    void pauseIsKeptLocallyAndQueued() {
        cache(sessionJson("ps-1", "exam-1", "2025-11-18T08:00:00.000"));
        // Every request now fails, so the paused state below can come from nowhere but the device.
        world_->net().setFallback(Answer::fail(Fault::Connection));
        const qint64 pausedAt = world_->clock().nowMs();
        run(service().pauseSession("ps-1"));
        const PracticeSession s = *service().readLocal("ps-1");
        QCOMPARE(s.status, QStringLiteral("paused"));
        QCOMPARE(s.pausedAt->ms(), pausedAt);
        QVERIFY(s.isResumable());
        QCOMPARE(world_->recorded.replayQueue.size(), 1);
        const Json body = std::get<2>(world_->recorded.replayQueue.first());
        JSON_COMPARE(body, (Json{{"answers", Json::array()}, {"status", "paused"}, {"touch_pause", true}}));
    }

    void sessionReadingRules() {
        // A numeric question id is accepted and becomes text, and a null verdict means not judged:
        // the row counts as answered but as neither correct nor incorrect.
        const Json row{{"question_id", 17}, {"question_index", 2}, {"selected_option", "b"}, {"is_correct", nullptr}};
        PracticeSession s = PracticeSession::fromJson(Json{{"id", "alt"}, {"answers", Json::array({row})}, {"completed_at", "nope"}});
        QCOMPARE(s.id, QStringLiteral("alt"));
        QCOMPARE(s.answers.first().questionId, QStringLiteral("17"));
        QVERIFY(!s.completedAt);
        s.recomputeCounts();
        QCOMPARE(s.answeredCount, qint64(1));
        QCOMPARE(s.correctCount + s.incorrectCount, qint64(0));
        // A wrong shape is an error, unlike the unreadable completion date above, which is just
        // left empty: a row must be an object and a selected option must not be a number.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, PracticeSession::fromJson(Json{{"answers", Json::array({"x"})}}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 PracticeSession::fromJson(Json{{"answers", Json::array({{{"selected_option", 5}}})}}));
        // Two of three is 66.7 percent, which shows that the result is rounded and not cut to 66.
        s.answeredCount = 3;
        s.correctCount = 2;
        QCOMPARE(s.accuracyPercent(), 67);
        JSON_COMPARE(PracticeSession::fromJson(s.toJson()).toJson(), s.toJson());
    }
};

REGISTER_TEST(PracticeSessionServiceTest);
#include "practice_session_service_test.moc"
