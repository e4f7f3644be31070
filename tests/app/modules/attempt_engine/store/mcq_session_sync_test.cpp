#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include "app/modules/attempt_engine/store/mcq_session_sync.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using Answer = testing_support::FakeTransport::Answer;
using storage_services_testing::LogCapture;

namespace {

McqSessionState syncSession(const QString& id) {
    McqSessionState s;
    s.sessionId = id;
    s.sessionType = McqSessionType::mock;
    s.totalQuestions = 10;
    return s;
}

Answer reply(const Json& body, int status = 200) { return Answer::json(status, QByteArray::fromStdString(body.dump())); }

Answer conflict(const McqSessionState& server) {
    return reply(Json{{"success", true}, {"data", {{"status", "conflict"}, {"server_state", server.toMap()}}}});
}

}  // namespace

// The server sync of the current session: one push 800 ms after a burst of commits, replies
// that change nothing, and a conflict adopted only for the session it was pushed for.
class McqSessionSyncTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    McqSessionPersistence& store() { return world_->services().sessions(); }
    static QString syncPath(const QString& id) { return AttemptWorld::api("/sessions/" + id + "/sync"); }
    int requestsTo(const QString& path) {
        int n = 0;
        for (const HttpRequest& r : world_->net().requests) n += r.url.path() == path ? 1 : 0;
        return n;
    }
    QList<Json> pushedBodies(const QString& id) {
        QList<Json> out;
        for (const HttpRequest& r : world_->net().requests)
            if (r.url.path() == syncPath(id)) out.append(Json::parse(r.body.toStdString()));
        return out;
    }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        world_->signIn();
        store().bootstrap();
        world_->services().createSessionSync();
        store().startSession(syncSession("s1"));
    }
    void cleanup() { world_.reset(); }

    void burstOfCommitsPushesTheLastOnce() {
        world_->net().on("POST", syncPath("s1"), reply(Json{{"success", true}, {"data", {{"status", "ok"}}}}));
        const qint64 t0 = world_->clock().nowMs();
        for (int i = 1; i <= 3; ++i) {
            store().updateCurrentIndex(i);
            world_->advance(200);
        }
        world_->advance(599);
        QVERIFY(pushedBodies("s1").isEmpty());
        world_->advance(1);
        const QList<Json> bodies = pushedBodies("s1");
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(world_->net().startTimes.last() - t0, qint64(400 + 800));
        QCOMPARE(bodies.first()["save_version"].get<int>(), 3);
        QCOMPARE(bodies.first()["state"]["current_question_index"].get<int>(), 3);
        const HttpRequest& sent = world_->net().requests.last();
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
    }

    // An attempt handed in (or deleted) within the quiet spell after its last answer is not
    // pushed: the server would hold it as a session still going on.
    void aSessionEndedHereIsNotPushedAgain_data() {
        QTest::addColumn<bool>("handedIn");
        QTest::newRow("handed in") << true;
        QTest::newRow("deleted") << false;
    }
    void aSessionEndedHereIsNotPushedAgain() {
        QFETCH(bool, handedIn);
        world_->net().on("POST", syncPath("s1"), reply(Json{{"success", true}, {"data", {{"status", "ok"}}}}));
        store().updateAnswer(QStringLiteral("q1"), 0, QStringLiteral("B"), false, false, 12);
        world_->advance(300);
        if (handedIn) store().completeSession();
        else store().deleteSessionById(QStringLiteral("s1"));
        world_->advance(2000);
        QVERIFY(pushedBodies("s1").isEmpty());
        // Another session started afterwards is mirrored as before.
        world_->net().on("POST", syncPath("s2"), reply(Json{{"success", true}, {"data", {{"status", "ok"}}}}));
        store().startSession(syncSession("s2"));
        store().updateCurrentIndex(1);
        world_->advance(1000);
        QCOMPARE(pushedBodies("s2").size(), 1);
    }

    // A discard the student confirmed closes the attempt on the server too, so no list offers it
    // again; a session deleted for any other reason (handed in, replaced) tells the server nothing.
    void aDiscardIsToldToTheServer() {
        const QString path = AttemptWorld::api("/sessions/s1/discard");
        world_->net().on("POST", path, reply(Json{{"success", true}, {"data", {{"closed", true}}}}));
        store().deleteSessionById(QStringLiteral("s1"));
        world_->advance(1000);
        QCOMPARE(requestsTo(path), 0);
        store().startSession(syncSession("s1"));
        store().discardSessionById(QStringLiteral("s1"));
        world_->advance(1000);
        QCOMPARE(requestsTo(path), 1);
        QVERIFY(!store().currentSession());
    }

    // A discard the server could not take (no answer, a server error) waits in the offline queue
    // and goes when the server can take it, not lost with the session.
    void aDiscardTheServerCouldNotTakeWaits() {
        OfflineQueue::instance().resetForTesting();
        const auto resetQueue = qScopeGuard([] { OfflineQueue::instance().resetForTesting(); });
        const QString path = AttemptWorld::api("/sessions/s1/discard");
        world_->net().on("POST", path, reply(Json{{"success", false}}, 503));
        store().discardSessionById(QStringLiteral("s1"));
        QVERIFY(QTest::qWaitFor([&] {
            world_->advance(5000);
            for (const OfflineQueueRow& row : OfflineQueue::instance().listAll())
                if (row.tag == QLatin1String(McqSessionSync::kDiscardTag) && QUrl(row.url).path() == path) return true;
            return false;
        }, 10000));
    }

    // A timed attempt is judged only when it is submitted: its mirror carries no verdict on any
    // answer. A practice attempt, which shows each answer's result at once, keeps it.
    void theMirrorOfATimedAttemptTellsNoVerdict_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("verdictSent");
        QTest::newRow("mock") << QStringLiteral("mock") << false;
        QTest::newRow("timed test") << QStringLiteral("test") << false;
        QTest::newRow("custom test") << QStringLiteral("custom_test") << false;
        QTest::newRow("challenge") << QStringLiteral("challenge") << false;
        QTest::newRow("practice") << QStringLiteral("practice") << true;
        QTest::newRow("custom practice") << QStringLiteral("custom_practice") << true;
    }
    void theMirrorOfATimedAttemptTellsNoVerdict() {
        QFETCH(QString, type);
        QFETCH(bool, verdictSent);
        world_->net().on("POST", syncPath("s9"), reply(Json{{"data", {{"status", "ok"}}}}));
        McqSessionState session = syncSession("s9");
        session.sessionType = *McqSessionTypeX::tryFromApi(type);
        session.questionIds = {QStringLiteral("q1"), QStringLiteral("q2")};
        store().startSession(session);
        store().updateAnswer(QStringLiteral("q1"), 0, QStringLiteral("B"), false, false, 12);
        store().updateAnswer(QStringLiteral("q2"), 1, QStringLiteral("C"), true, false, 30);
        world_->advance(1000);
        const QList<Json> bodies = pushedBodies("s9");
        QCOMPARE(bodies.size(), 1);
        const Json& answers = bodies.first()["state"]["answers"];
        QCOMPARE(int(answers.size()), 2);
        for (const Json& a : answers) {
            QVERIFY(a.contains("is_correct"));
            QCOMPARE(a["is_correct"].is_boolean(), verdictSent);
            if (!verdictSent) QVERIFY(a["is_correct"].is_null());
            QVERIFY(!a["selected_option_id"].is_null());  // the choices themselves are mirrored
        }
    }

    void repliesThatChangeNothing_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("server error") << Answer::json(500, "{}");
        QTest::newRow("conflict without a state") << reply(Json{{"data", {{"status", "conflict"}}}});
        QTest::newRow("body not JSON") << Answer::json(200, "<html>");
        QTest::newRow("state that does not read") << reply(Json{{"data", {{"status", "conflict"}, {"server_state", {{"answers", 5}}}}}});
        QTest::newRow("state of another session") << conflict(syncSession("other"));
    }
    void repliesThatChangeNothing() {
        QFETCH(Answer, answer);
        world_->net().on("POST", syncPath("s1"), answer);
        LogCapture log(QStringLiteral("[McqSessionSync] push failed"));
        store().updateCurrentIndex(2);
        world_->advance(1000);
        QCOMPARE(pushedBodies("s1").size(), 1);
        QCOMPARE(store().currentSession()->currentQuestionIndex, 2);
        QCOMPARE(store().currentSession()->saveVersion, qint64(1));
        QVERIFY(log.lines().isEmpty());
    }

    void conflictForTheCurrentSessionIsAdopted() {
        McqSessionState server = syncSession("s1");
        server.currentQuestionIndex = 9;
        server.saveVersion = 17;
        world_->net().on("POST", syncPath("s1"), conflict(server));
        store().updateCurrentIndex(2);
        world_->advance(1000);
        QCOMPARE(store().currentSession()->currentQuestionIndex, 9);
        QCOMPARE(store().currentSession()->saveVersion, qint64(17));
        // Neither saved nor pushed again at once; the next commit builds on it.
        const Box* box = BoxStore::instance().box(QStringLiteral("active_mcq_sessions"));
        QCOMPARE(McqSessionState::fromMap(*box->get("s1")).currentQuestionIndex, 2);
        world_->advance(3000);
        QCOMPARE(pushedBodies("s1").size(), 1);
        store().updateCurrentIndex(10);
        QCOMPARE(store().currentSession()->saveVersion, qint64(18));
    }

    // A reply that comes back after the student moved to another session is dropped.
    void staleConflictAfterASwitchIsDropped() {
        world_->net().on("POST", syncPath("s1"), conflict(syncSession("s1")).after(5000));
        store().updateCurrentIndex(2);
        world_->advance(1000);  // pushed; the reply is still on its way
        store().startSession(syncSession("s2"));
        world_->advance(6000);
        QCOMPARE(store().currentSession()->sessionId, QStringLiteral("s2"));
        QCOMPARE(store().currentSession()->saveVersion, qint64(0));
    }

    // Replies are handled as they arrive: a late conflict to an older push does not undo what a
    // newer push already brought.
    void lateReplyToAnOlderPushIsDropped() {
        McqSessionState server = syncSession("s1");
        server.currentQuestionIndex = 1;
        world_->net().on("POST", syncPath("s1"),
                         QList<Answer>{conflict(server).after(5000), reply(Json{{"data", {{"status", "ok"}}}})});
        store().updateCurrentIndex(2);
        world_->advance(1000);
        store().updateCurrentIndex(3);
        world_->advance(1000);
        QCOMPARE(pushedBodies("s1").size(), 2);
        world_->advance(5000);
        QCOMPARE(store().currentSession()->currentQuestionIndex, 3);
    }
};

REGISTER_TEST(McqSessionSyncTest);
#include "mcq_session_sync_test.moc"
