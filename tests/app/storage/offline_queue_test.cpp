#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/session/sign_in_session.h"
#include "app/services/storage/app_database.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/storage/fake_queue_sender.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_testing::FakeAnswer;
using storage_testing::FakeQueueSender;
using storage_testing::StorageWorld;
using testing_support::awaitTask;

namespace {
const QUrl kUrl("http://api.test/UserAnswer/v2/createV2");

// A queue over a fresh database with a fake sender, signed in as "u1" with token "tok-A".
struct QueueWorld {
    StorageWorld storage;
    std::shared_ptr<FakeQueueSender> sender = std::make_shared<FakeQueueSender>();
    OfflineQueue& queue = OfflineQueue::instance();

    QueueWorld() {
        queue.resetForTesting();
        queue.setSender(sender);
        signIn("u1", "tok-A");
    }
    ~QueueWorld() { queue.resetForTesting(); }

    void signIn(const QString& user, const QString& token) {
        Preferences::instance().setString("user_id", user);
        Preferences::instance().setString("token", token);
    }

    qint64 add(const QString& key = {}, const HttpHeaders& headers = {{"Authorization", "tok-A"}}) {
        return queue.enqueue(key, QueuedMethod::post, "mcq_answer_submit", kUrl, Json{{"q", key.toStdString()}}, headers);
    }

    OfflineQueueRow row(qint64 id) {
        for (const OfflineQueueRow& r : queue.listAll())
            if (r.id == id) return r;
        return {};
    }

    void setRetryCount(qint64 id, int count) {
        SQLite::Statement u(AppDatabase::instance().database(), "UPDATE offline_queue SET retry_count = ? WHERE id = ?");
        u.bind(1, count);
        u.bind(2, static_cast<int64_t>(id));
        u.exec();
    }
};
}  // namespace

class OfflineQueueTest : public QObject {
    Q_OBJECT
private slots:
    void replayOutcomes_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<int>("accepted");
        QTest::addColumn<QString>("status");  // empty: the row is gone
        QTest::addColumn<int>("retries");
        QTest::newRow("200") << FakeAnswer::reply(200) << 1 << "" << 0;
        QTest::newRow("204") << FakeAnswer::reply(204) << 1 << "" << 0;
        QTest::newRow("409 counts as accepted") << FakeAnswer::reply(409) << 1 << "" << 0;
        QTest::newRow("400 rejected") << FakeAnswer::reply(400) << 0 << "failed_permanent" << 0;
        QTest::newRow("404 rejected") << FakeAnswer::reply(404) << 0 << "failed_permanent" << 0;
        QTest::newRow("401 held for the next sign-in") << FakeAnswer::reply(401) << 0 << "pending" << 0;
        QTest::newRow("500 retried") << FakeAnswer::reply(500) << 0 << "pending" << 1;
        QTest::newRow("302 retried") << FakeAnswer::reply(302) << 0 << "pending" << 1;
        QTest::newRow("time-out") << FakeAnswer::failure(FakeAnswer::Kind::TimeOut) << 0 << "pending" << 1;
        QTest::newRow("connection") << FakeAnswer::failure(FakeAnswer::Kind::Connection) << 0 << "pending" << 1;
        QTest::newRow("gateway through the retries") << FakeAnswer::failure(FakeAnswer::Kind::Gateway) << 0 << "pending" << 1;
        QTest::newRow("other error") << FakeAnswer::failure(FakeAnswer::Kind::Other) << 0 << "pending" << 1;
    }
    void replayOutcomes() {
        QFETCH(FakeAnswer, answer);
        QFETCH(int, accepted);
        QFETCH(QString, status);
        QFETCH(int, retries);
        QueueWorld w;
        w.sender->answer = [answer](const HttpRequest&) { return answer; };
        const qint64 id = w.add("answer:e1:q1");
        QCOMPARE(w.queue.pendingCount(), 1);
        QSignalSpy refused(&w.queue, &OfflineQueue::writesRefused);
        QCOMPARE(awaitTask(w.queue.flush()), accepted);
        // Only a row refused for good is told, once, with its count.
        QCOMPARE(refused.size(), status == "failed_permanent" ? 1 : 0);
        if (!refused.isEmpty()) QCOMPARE(refused.first().first().toInt(), 1);
        QCOMPARE(w.sender->requests.size(), 1);
        QCOMPARE(w.row(id).status, status);
        QCOMPARE(w.row(id).retryCount, retries);
        QCOMPARE(w.queue.pendingCount(), status == "pending" ? 1 : 0);

        // A rejected row is not sent again.
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), status == "pending" && retries ? 2 : 1);
    }

    // Writes refused at once, one after another, are told to the student once: each still names
    // its answer, and the next refusal after the server took a write is told again.
    void refusalsInARowAreToldOnce() {
        QueueWorld w;
        QSignalSpy told(&w.queue, &OfflineQueue::writesRefused);
        QSignalSpy named(&w.queue, &OfflineQueue::writeRefused);
        w.queue.reportRefused("mcq_answer_submit", R"({"question_id":"q1"})");
        w.queue.reportRefused("mcq_answer_submit", R"({"question_id":"q2"})");
        QCOMPARE(named.size(), 2);
        QCOMPARE(named[1][1].toString(), QString(R"({"question_id":"q2"})"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0][0].toInt(), 1);
        w.queue.noteWriteAccepted();
        w.queue.reportRefused("mcq_answer_submit", R"({"question_id":"q3"})");
        QCOMPARE(told.size(), 2);
        // A flush's refused rows are still told with their count.
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(400); };
        w.add("answer:e1:q4");
        awaitTask(w.queue.flush());
        QCOMPARE(told.size(), 3);
        w.queue.reportRefused("mcq_answer_submit", R"({"question_id":"q5"})");
        QCOMPARE(told.size(), 3);
    }

    void theFiftiethFailureFailsTheRow() {
        QueueWorld w;
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(503); };
        const qint64 id = w.add();
        w.setRetryCount(id, 48);
        awaitTask(w.queue.flush());
        QCOMPARE(w.row(id).status, QString("pending"));
        awaitTask(w.queue.flush());
        QCOMPARE(w.row(id).status, QString("failed"));
        QCOMPARE(w.row(id).retryCount, 50);
        QCOMPARE(w.queue.pendingCount(), 0);
        w.queue.clearFailed();
        QVERIFY(w.queue.listAll().isEmpty());
    }

    void aRepeatedKeyReplacesTheUnsentRow() {
        QueueWorld w;
        const qint64 first = w.add("k");
        const qint64 second = w.add("k");
        QCOMPARE(w.queue.listAll().size(), 1);
        QCOMPARE(w.row(second).id, second);
        QVERIFY(first != second);
        w.add();
        w.add();
        QCOMPARE(w.queue.listAll().size(), 3);  // empty keys never replace

        // A row that failed for good stays when its key comes again.
        w.sender->answer = [](const HttpRequest& r) {
            return FakeAnswer::reply(r.headers.value("X-Idempotency-Key") == "k" ? 422 : 200);
        };
        awaitTask(w.queue.flush());
        w.add("k");
        QCOMPARE(w.queue.listAll().size(), 2);
    }

    void flushIsSingleFlight() {
        QueueWorld w;
        w.add("a");
        w.add("b");
        w.sender->hold = true;
        QSignalSpy flushing(&w.queue, &OfflineQueue::isFlushingChanged);
        auto first = w.queue.flush();
        QVERIFY(w.queue.isFlushing());
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QCOMPARE(w.sender->requests.size(), 1);
        w.sender->hold = false;
        w.sender->release();
        QCOMPARE(awaitTask(std::move(first)), 2);
        QVERIFY(!w.queue.isFlushing());
        QCOMPARE(flushing.count(), 2);
    }

    void batchesEndWhenNothingGoesThrough() {
        QueueWorld w;
        for (int i = 0; i < 30; ++i) w.add();
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::failure(FakeAnswer::Kind::Connection); };
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QCOMPARE(w.sender->requests.size(), 25);
        int retried = 0;
        for (const OfflineQueueRow& r : w.queue.listAll()) retried += r.retryCount;
        QCOMPARE(retried, 25);

        // 25 accepted, then a full batch that fails entirely ends the flush.
        QueueWorld again;
        for (int i = 0; i < 60; ++i) again.add();
        int n = 0;
        again.sender->answer = [&n](const HttpRequest&) { return FakeAnswer::reply(++n <= 25 ? 200 : 500); };
        QCOMPARE(awaitTask(again.queue.flush()), 25);
        QCOMPARE(again.sender->requests.size(), 50);
    }

    // A failing row is tried once per flush, also when full batches go through after it; the
    // next flush tries it again.
    void aFailingRowCostsOneTryPerFlush() {
        QueueWorld w;
        const qint64 failing = w.add("failing");
        for (int i = 0; i < 60; ++i) w.add(QStringLiteral("ok-%1").arg(i));
        w.sender->answer = [](const HttpRequest& r) {
            return FakeAnswer::reply(r.headers.value("X-Idempotency-Key") == "failing" ? 500 : 201);
        };
        QCOMPARE(awaitTask(w.queue.flush()), 60);
        QCOMPARE(w.row(failing).retryCount, 1);
        QCOMPARE(w.sender->requests.size(), 61);
        QCOMPARE(w.queue.pendingCount(), 1);
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QCOMPARE(w.row(failing).retryCount, 2);
    }

    // A delivered row leaves the queue in one step: when that step cannot run (a kill, a full
    // disk) the row is still pending and goes again, never stuck as delivered-but-kept. Rows an
    // earlier version left marked delivered are removed at start.
    void aDeliveredRowIsNeverLeftHalfRecorded() {
        QueueWorld w;
        const qint64 id = w.add("answer:e1:q1");
        SQLite::Database& db = AppDatabase::instance().database();
        db.exec("CREATE TEMP TRIGGER cut_off BEFORE DELETE ON offline_queue BEGIN SELECT RAISE(ABORT, 'power cut'); END");
        QCOMPARE(awaitTask(w.queue.flush()), 1);
        db.exec("DROP TRIGGER cut_off");
        QCOMPARE(w.row(id).status, QString("pending"));
        QCOMPARE(w.queue.pendingCount(), 1);
        QCOMPARE(awaitTask(w.queue.flush()), 1);
        QVERIFY(w.queue.listAll().isEmpty());

        const qint64 stale = w.add("left-over");
        db.exec("UPDATE offline_queue SET status = 'completed'");
        w.queue.resetForTesting();
        QCOMPARE(w.row(stale).id, qint64(0));
        QCOMPARE(w.queue.pendingCount(), 0);
    }

    // A row the server accepted is off the queue before the next row is sent: killed while a
    // later row is on the wire, the program does not send the accepted one again.
    void anAcceptedRowIsRecordedBeforeTheNextIsSent() {
        QueueWorld w;
        const qint64 first = w.add("answer:e1:q1");
        w.add("answer:e1:q2");
        w.sender->hold = true;
        auto flush = w.queue.flush();
        QTRY_COMPARE(w.sender->requests.size(), 1);
        w.sender->release();
        QTRY_COMPARE(w.sender->requests.size(), 2);
        // The second row is on the wire: what a kill now leaves on disk.
        SQLite::Database disk(AppDatabase::instance().path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement left(disk, "SELECT COUNT(*) FROM offline_queue WHERE id = ?");
        left.bind(1, static_cast<int64_t>(first));
        QVERIFY(left.executeStep());
        QCOMPARE(left.getColumn(0).getInt(), 0);
        QCOMPARE(w.queue.pendingCount(), 1);
        w.sender->hold = false;
        w.sender->release();
        QCOMPARE(awaitTask(std::move(flush)), 2);
        QVERIFY(w.queue.listAll().isEmpty());
    }

    // An attempt's waiting answers are counted apart from every other write (a submission waits
    // for its own answers only), and only the signed-in owner's.
    void pendingRowsOfOneAttempt() {
        QueueWorld w;
        w.add("answer:ue-1:q1");
        w.add("batch_save:McqExam:ue-1:9f2c");
        w.add("answer:ue-10:q1");
        w.add("analytics_batch_1_2");
        QCOMPARE(w.queue.pendingCountMatching(":ue-1:"), 2);
        QCOMPARE(w.queue.pendingCountMatching(":ue-10:"), 1);
        w.signIn("u2", "tok-B");
        QCOMPARE(w.queue.pendingCountMatching(":ue-1:"), 0);
    }

    // The batches of study events the program hands over by itself are no write of the student's:
    // an attempt's save badge does not read "Saved offline" for them.
    void theStudentsWritesLeaveOutTheBackgroundBatches() {
        QueueWorld w;
        w.add("answer:ue-1:q1");
        w.queue.enqueue("analytics_batch_1_2", QueuedMethod::post, OfflineQueue::kBackgroundTag, QUrl("http://api.test/analytics/batch"),
                        Json{{"events", Json::array()}}, {{"Authorization", "tok-A"}});
        QCOMPARE(w.queue.pendingCount(), 2);
        QCOMPARE(w.queue.pendingWritesOfTheStudent(), 1);
        w.signIn("u2", "tok-B");
        QCOMPARE(w.queue.pendingWritesOfTheStudent(), 0);
    }

    // Once enqueue returns, the row is committed and synced: another connection sees it (a kill
    // loses nothing), the replaced row and the new one went in one commit, and commits wait for
    // the disk (a power loss loses nothing).
    void anEnqueuedRowIsDurableWhenEnqueueReturns() {
        QueueWorld w;
        w.add("k");
        w.add("k");
        SQLite::Database other(AppDatabase::instance().path().toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(other.execAndGet("SELECT COUNT(*) FROM offline_queue WHERE idempotency_key = 'k'").getInt(), 1);
        QCOMPARE(AppDatabase::instance().database().execAndGet("PRAGMA synchronous").getInt(), 2);
        QCOMPARE(QString::fromStdString(AppDatabase::instance().database().execAndGet("PRAGMA journal_mode").getString()),
                 QString("wal"));
    }

    void rowsKeepTheOwnerNotTheToken() {
        QueueWorld w;
        const qint64 id = w.add("k1", {{"Authorization", "Bearer tok-A"}, {"Content-Type", "application/json"}});
        const OfflineQueueRow stored = w.row(id);
        QCOMPARE(stored.ownerId, QString("u1"));
        QVERIFY(!stored.headersJson.contains("tok-A"));
        QVERIFY(stored.headersJson.contains("X-Client-Timestamp"));

        // Another account signs in: the row is held, not sent under that account.
        w.signIn("u2", "tok-B");
        QCOMPARE(w.queue.pendingCount(), 0);
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QVERIFY(w.sender->requests.isEmpty());

        // Its owner comes back with a new token: the row goes with the token of the moment.
        w.signIn("u1", "tok-C");
        QCOMPARE(w.queue.pendingCount(), 1);
        QCOMPARE(awaitTask(w.queue.flush()), 1);
        const HttpRequest sent = w.sender->requests.at(0);
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("Bearer tok-C"));
        QCOMPARE(sent.headers.value("X-Idempotency-Key"), QByteArray("k1"));
        QCOMPARE(sent.headers.value("X-App-Shuffle-Capable"), QByteArray("true"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
    }

    // A 401 ends the sign-in session: that row and every other one wait (none fails for good),
    // a new token alone sends nothing (it may be another student's), and once the profile names
    // the same student every row goes with the new token, a row queued without one included.
    void a401HoldsEveryRowUntilTheSameStudentSignsIn() {
        QueueWorld w;
        const qint64 first = w.add("signed-1");
        w.add("signed-2");
        const qint64 unsigned_ = w.queue.enqueue("analytics_batch_1_2", QueuedMethod::post, "offline_analytics",
                                                 QUrl("http://api.test/analytics/batch"), Json{{"events", Json::array()}});
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(401); };
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("401 on replay"));
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QCOMPARE(w.sender->requests.size(), 1);  // the refusal ends the run
        QCOMPARE(w.row(first).status, QString("pending"));
        QCOMPARE(w.row(first).retryCount, 0);
        QCOMPARE(w.queue.pendingCount(), 3);
        QVERIFY(SignInSession::instance().hasEnded());
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);  // nothing more goes with the refused token

        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(201); };
        Preferences::instance().setString("token", "tok-new");
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);
        SignInSession::instance().confirmOwner("u1");
        QTRY_COMPARE(w.queue.pendingCount(), 0);
        QCOMPARE(w.sender->requests.size(), 4);
        for (const HttpRequest& r : w.sender->requests.mid(1)) QCOMPARE(r.headers.value("Authorization"), QByteArray("tok-new"));
        QCOMPARE(w.row(unsigned_).id, qint64(0));
    }

    // A write queued without its token (before the token was read at start, or by a caller that
    // had none) goes with the token current when it is sent, and leaves the queue once the
    // server takes it: the waiting count comes back to nothing.
    void aRowQueuedWithoutItsTokenGoesWithTheTokenOfNow() {
        QueueWorld w;
        Preferences::instance().remove("token");
        const qint64 id = w.queue.enqueue("", QueuedMethod::post, "mcq_answer_submit", kUrl, Json{{"q", 1}},
                                          {{"Content-Type", "application/json"}});
        QCOMPARE(awaitTask(w.queue.flush()), 0);  // nothing to sign it with yet
        QVERIFY(w.sender->requests.isEmpty());
        w.sender->answer = [](const HttpRequest& r) { return FakeAnswer::reply(r.headers.value("Authorization") == "tok-A" ? 201 : 401); };
        QSignalSpy counts(&w.queue, &OfflineQueue::pendingCountChanged);
        Preferences::instance().setString("token", "tok-A");  // the token is read
        QCOMPARE(awaitTask(w.queue.flush()), 1);
        QCOMPARE(w.queue.pendingCount(), 0);
        QCOMPARE(w.sender->requests.size(), 1);
        QCOMPARE(w.sender->requests.at(0).headers.value("Authorization"), QByteArray("tok-A"));
        QCOMPARE(w.row(id).id, qint64(0));
        QCOMPARE(counts.last().at(0).toInt(), 0);
        QVERIFY(!SignInSession::instance().holdsWrites());
    }

    // The queue screen lists what waits: the signed-in student's pending rows before any failed
    // one (however many newer failed rows there are), and no other student's rows.
    void theQueueScreenListsWhatWaits() {
        QueueWorld w;
        const qint64 waiting = w.add("waiting");
        for (int i = 0; i < 201; ++i) w.add(QStringLiteral("failed-%1").arg(i));
        AppDatabase::instance().database().exec("UPDATE offline_queue SET status = 'failed_permanent' WHERE idempotency_key LIKE 'failed-%'");
        w.signIn("u2", "tok-B");
        w.add("someone-else");
        QCOMPARE(w.queue.listAll().size(), 1);
        QCOMPARE(w.queue.listAll().first().idempotencyKey, QString("someone-else"));
        w.signIn("u1", "tok-A");
        const QList<OfflineQueueRow> rows = w.queue.listAll();
        QCOMPARE(rows.size(), 200);
        QCOMPARE(rows.first().id, waiting);
        QCOMPARE(rows.at(1).idempotencyKey, QString("failed-200"));
        for (const OfflineQueueRow& r : rows) QCOMPARE(r.ownerId, QString("u1"));
        QCOMPARE(w.queue.pendingCount(), 1);
    }

    void heldRowsNeverGoWithAnotherStudentsSignIn() {
        QueueWorld w;
        w.add("a-1");
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(401); };
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("401 on replay"));
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);

        // Another student signs in after the expiry; their profile has not been read yet.
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(201); };
        Preferences::instance().setString("token", "tok-B");
        awaitTask(w.queue.flush());
        SignInSession::instance().confirmOwner("u2");  // not the queue's owner yet: nothing is lifted
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);

        // The profile names the other student: the first one's row stays for its owner.
        Preferences::instance().setString("user_id", "u2");
        SignInSession::instance().confirmOwner("u2");
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);
        QVERIFY(w.queue.listAll().isEmpty());  // not the other student's to see
        SQLite::Statement owners(AppDatabase::instance().database(), "SELECT owner_id, status FROM offline_queue");
        QVERIFY(owners.executeStep());
        QCOMPARE(owners.getColumn(0).getString(), std::string("u1"));
        QCOMPARE(owners.getColumn(1).getString(), std::string("pending"));
        QVERIFY(!owners.executeStep());
    }

    void bodiesAndHeadersAreReplayedAsStored() {
        QueueWorld w;
        const Json text = R"({"b": 1, "a": 2.0})";
        w.queue.enqueue("t", QueuedMethod::put, "profile_update", QUrl("http://api.test/updateuser/u1"), Json(text));
        w.queue.enqueue("m", QueuedMethod::post, "bookmark_toggle", QUrl("http://api.test/Bookmark/create"), Json{{"b", 1}, {"a", 2.0}});
        const qint64 del = w.queue.enqueue("d", QueuedMethod::del, "bookmark_delete", QUrl("http://api.test/deleteBookmarkTest/x%2Fy?type=t"));
        SQLite::Statement u(AppDatabase::instance().database(), "UPDATE offline_queue SET headers_json = '[1,2]' WHERE id = ?");
        u.bind(1, static_cast<int64_t>(del));
        u.exec();
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 3);
        QCOMPARE(w.sender->requests[0].method, QByteArray("PUT"));
        QCOMPARE(w.sender->requests[0].body, QByteArray(R"({"b": 1, "a": 2.0})"));
        QCOMPARE(w.sender->requests[1].body, QByteArray(R"({"b":1,"a":2.0})"));
        const HttpRequest& d = w.sender->requests[2];
        QCOMPARE(d.method, QByteArray("DELETE"));
        QVERIFY(d.body.isEmpty());
        QCOMPARE(d.url.toString(QUrl::FullyEncoded), QString("http://api.test/deleteBookmarkTest/x%2Fy?type=t"));
        QCOMPARE(d.headers.names(), QList<QByteArray>({"Authorization", "X-Idempotency-Key", "X-App-Shuffle-Capable"}));
    }

    // A write queued under the REST root goes to the root the program uses when it is replayed
    // (the next run may talk to another server or port), with its path and query as they were;
    // a row an earlier version kept with its whole address under the REST path moves with it,
    // and an address outside every root stays as it was.
    void aQueuedWriteGoesToTheRootOfTheReplay_data() {
        QTest::addColumn<QString>("queued");
        QTest::addColumn<bool>("keptWhole");
        QTest::addColumn<QString>("sentTo");
        QTest::newRow("under the root") << "http://127.0.0.1:9001/api/analytics/batch?x=%2F1" << false
                                        << "http://10.0.0.5:9092/api/analytics/batch?x=%2F1";
        QTest::newRow("kept whole by an earlier version") << "http://127.0.0.1:9001/api/UserAnswer/v2/createV2" << true
                                                          << "http://10.0.0.5:9092/api/UserAnswer/v2/createV2";
        QTest::newRow("outside every root") << "http://elsewhere.test/hooks/x" << false << "http://elsewhere.test/hooks/x";
        QTest::newRow("a look-alike of the root") << "http://127.0.0.1:9001/apiary/x" << false << "http://127.0.0.1:9001/apiary/x";
    }
    void aQueuedWriteGoesToTheRootOfTheReplay() {
        QFETCH(QString, queued);
        QFETCH(bool, keptWhole);
        QFETCH(QString, sentTo);
        const QByteArray before = qgetenv("PELSKORA_API_ROOT");
        const auto useRoot = [](const QByteArray& root) {
            qputenv("PELSKORA_API_ROOT", root);
            ServiceRoots::reload();
        };
        const auto restore = qScopeGuard([&] { useRoot(before); });
        QueueWorld w;
        useRoot("http://127.0.0.1:9001/api/");
        const qint64 id = w.queue.enqueue("k", QueuedMethod::post, "offline_analytics", QUrl(queued), Json{{"events", Json::array()}});
        if (keptWhole) {
            SQLite::Statement u(AppDatabase::instance().database(), "UPDATE offline_queue SET url = ? WHERE id = ?");
            u.bind(1, queued.toStdString());
            u.bind(2, static_cast<int64_t>(id));
            u.exec();
        }
        useRoot("http://10.0.0.5:9092/api");
        QCOMPARE(w.row(id).url, sentTo);
        awaitTask(w.queue.flush());
        QCOMPARE(w.sender->requests.size(), 1);
        QCOMPARE(w.sender->requests[0].url.toString(QUrl::FullyEncoded), sentTo);
    }

    // The replay sends the key the write's first send carried, so a server that carried out that
    // send (the client gave up waiting) recognises it; the row's own key only says which pending
    // row a newer write replaces, and goes on the wire only for a write queued without one.
    void theReplayCarriesTheKeyOfTheFirstSend() {
        QueueWorld w;
        w.add("answer:ue1:q7", {{"Authorization", "tok-A"}, {"X-Idempotency-Key", "answer:ue1:q7#first"}});
        awaitTask(w.queue.flush());
        w.add("answer:ue1:q7", {{"Authorization", "tok-A"}, {"X-Idempotency-Key", "answer:ue1:q7#second"}});
        w.add("answer:ue1:q7", {{"Authorization", "tok-A"}, {"X-Idempotency-Key", "answer:ue1:q7#third"}});
        w.add("discussion_draft_4");
        awaitTask(w.queue.flush());
        QList<QByteArray> sent;
        for (const HttpRequest& r : w.sender->requests) sent << r.headers.value("X-Idempotency-Key");
        QCOMPARE(sent, QList<QByteArray>({"answer:ue1:q7#first", "answer:ue1:q7#third", "discussion_draft_4"}));
    }

    void deleteByTagLeavesFailedRows() {
        QueueWorld w;
        w.sender->answer = [](const HttpRequest&) { return FakeAnswer::reply(400); };
        w.queue.enqueue("x", QueuedMethod::post, "exam_batch_save", kUrl, Json::array());
        awaitTask(w.queue.flush());
        w.queue.enqueue("y", QueuedMethod::post, "exam_batch_save", kUrl, Json::array());
        QCOMPARE(w.queue.deleteByTag("exam_batch_save"), 1);
        QCOMPARE(w.queue.listAll().size(), 1);
        QCOMPARE(w.queue.listAll().at(0).status, QString("failed_permanent"));
    }

    // A write the server could not take (a 503) waits; with the queue's own retries on, it goes
    // by itself as soon as the server takes it again, with no connectivity event (the link never
    // went down), not only at the next submission.
    void aHeldWriteGoesByItselfOnceTheServerTakesIt() {
        QueueWorld w;
        bool down = true;
        w.sender->answer = [&down](const HttpRequest&) { return down ? FakeAnswer::reply(503) : FakeAnswer::reply(201); };
        w.queue.setAutoRetry(true);
        w.add("held");
        QTRY_COMPARE_WITH_TIMEOUT(w.sender->requests.size(), 1, 8000);
        QTest::qWait(200);
        QCOMPARE(w.queue.pendingCount(), 1);
        down = false;
        QTRY_COMPARE_WITH_TIMEOUT(w.queue.pendingCount(), 0, 15000);
        QCOMPARE(w.sender->requests.size(), 2);
        w.queue.setAutoRetry(false);
    }

    // Once a write of the app goes through, the rows held go at once, not at the next retry of
    // the queue's doubling wait (the banner's "waiting to sync" stood for nothing meanwhile), and
    // whoever judges the network hears that the server takes writes again.
    void anAcceptedWriteSendsTheHeldRowsAtOnce() {
        QueueWorld w;
        bool down = true;
        w.sender->answer = [&down](const HttpRequest&) { return down ? FakeAnswer::reply(503) : FakeAnswer::reply(201); };
        w.add("held");
        QCOMPARE(awaitTask(w.queue.flush()), 0);
        QCOMPARE(w.queue.pendingCount(), 1);
        down = false;
        QSignalSpy told(&w.queue, &OfflineQueue::serverTookAWrite);
        w.queue.noteWriteAccepted();
        QTRY_COMPARE_WITH_TIMEOUT(w.queue.pendingCount(), 0, 1000);
        QCOMPARE(w.sender->requests.size(), 2);
        QCOMPARE(told.size(), 1);
        // With nothing held, nothing is sent.
        w.queue.noteWriteAccepted();
        QTest::qWait(100);
        QCOMPARE(w.sender->requests.size(), 2);
    }

    void connectivityEventsFlushOncePerChange() {
        QueueWorld w;
        int purges = 0;
        OfflineQueue::setPurgeHook([&purges]() -> QCoro::Task<int> {
            ++purges;
            co_return 0;
        });
        w.add("a");
        w.queue.handleConnectivity({"none"});
        QCOMPARE(w.sender->requests.size(), 0);
        w.queue.handleConnectivity({"wifi"});
        w.queue.handleConnectivity({"wifi"});
        QTRY_COMPARE(w.sender->requests.size(), 1);
        QCOMPARE(purges, 1);
        OfflineQueue::setPurgeHook([]() -> QCoro::Task<int> { co_return 0; });
    }
};

REGISTER_TEST(OfflineQueueTest);
#include "offline_queue_test.moc"
