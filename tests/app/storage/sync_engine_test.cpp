/*
 * Checks how queued requests are stored, ordered, sent, retried and held back, and how conflicts
 * with the server are settled. The queue tests build an EngineWorld, fill the "sync_queue" box
 * while offline, let the connection return, and then compare the requests the fake sender recorded
 * with the entries left in the box. The engine is one shared instance, so the world resets it on
 * the way in and on the way out. The remaining tests call static functions of the engine, the
 * resolver and the queue entry directly and need no world.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/box.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/sync/conflict_resolver.h"
#include "app/services/sync/sync_engine.h"
#include "tests/app/storage/fake_queue_sender.h"
#include "tests/app/storage/storage_fixture.h"
#include "engine/channel_names.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using storage_testing::FakeAnswer;
using storage_testing::FakeQueueSender;
using storage_testing::StorageWorld;
using testing_support::awaitTask;

namespace {
// An initialised engine, offline, signed in as "u1" with "tok-A", with a fake sender.
struct EngineWorld {
    // Declared first, so it is built before the engine is touched and outlives the reset in the
    // destructor body.
    StorageWorld storage;
    std::shared_ptr<FakeQueueSender> sender = std::make_shared<FakeQueueSender>();
    SyncEngine& engine = SyncEngine::instance();

    EngineWorld() {
        // Installed before init, so a connectivity query made during start-up finds an answer.
        testing_support::setFakeHandler(storage.messenger(), engine::channels::kConnectivity,
                                        [](const engine::MethodCall&) { return QVariant(QStringList{"wifi"}); });
        engine.resetForTesting();
        engine.setSender(sender);
        signIn("u1", "tok-A");
        awaitTask(engine.init());
        // The fake channel reports wifi, so the offline start has to be announced explicitly,
        // after init. Without it, entries could go out before a test has finished queueing them.
        engine.handleConnectivity({"none"});
    }
    ~EngineWorld() { engine.resetForTesting(); }

    // Changes the stored user and token only. It does not confirm the owner with SignInSession, a
    // difference the refused-token test relies on.
    void signIn(const QString& user, const QString& token) {
        Preferences::instance().setString("user_id", user);
        Preferences::instance().setString("token", token);
    }
    Box& box() { return SecureHive::openBox("sync_queue"); }
    // Dereferences the lookup unchecked, so the id must still be in the box.
    SyncQueueEntry entry(const QString& id) { return SyncQueueEntry::fromMap(*box().get(id)); }
    // Repeated calls share one idempotency key and body but still give separate entries: four
    // calls make four pending ones.
    QString add(const QString& endpoint = "/practice-session/s1/save") {
        return awaitTask(engine.enqueue(endpoint, "ps:s1:q1", Json{{"current_question_index", 1}}));
    }
    void goOnline() {
        engine.handleConnectivity({"wifi"});
        // Sending goes on after handleConnectivity returns, so this keeps the event loop turning
        // until the run has ended.
        QTRY_VERIFY(!engine.isSyncing());
    }
    // Writes to the box directly, because enqueue offers no choice of id or creation time here.
    // The owner must be the signed-in "u1", or the engine would hold the entry back.
    void put(const QString& id, const QString& priority, qint64 createdAtMs) {
        SyncQueueEntry e;
        e.id = id;
        e.endpoint = "/x/" + id;
        e.priority = priority;
        e.createdAtMs = createdAtMs;
        e.ownerId = "u1";
        box().put(id, e.toMap());
    }
};
}  // namespace

// Qt Test runs each private slot as a separate test, and a slot ending in _data supplies the rows
// for its namesake. A world built inside a slot is therefore new for every row.
class SyncEngineTest : public QObject {
    Q_OBJECT
private slots:
    void enqueueOfflineWaitsForTheConnection() {
        EngineWorld w;
        const QString id = w.add();
        QCOMPARE(w.engine.pendingCount(), 1);
        QVERIFY(w.sender->requests.isEmpty());
        QVERIFY(w.box().isSealed());
        w.goOnline();
        QCOMPARE(w.sender->requests.size(), 1);
        const HttpRequest& r = w.sender->requests.at(0);
        QCOMPARE(r.url.toString(), ServiceRoots::apiRoot() + "/practice-session/s1/save");
        // The header carries the bare token, with no scheme word before it.
        QCOMPARE(r.headers.value("Authorization"), QByteArray("tok-A"));
        QCOMPARE(r.headers.value("X-Idempotency-Key"), QByteArray("ps:s1:q1"));
        QCOMPARE(r.body, QByteArray(R"({"current_question_index":1})"));
        // A sent entry stays in the box marked as synced and merely stops counting as pending.
        QVERIFY(w.entry(id).isSynced);
        QCOMPARE(w.engine.pendingCount(), 0);
    }

    void criticalGoesFirstThenTheOldest() {
        EngineWorld w;
        w.put("old-normal", "normal", 1000);
        w.put("new-critical", "critical", 5000);
        w.put("older-critical", "critical", 3000);
        // An unknown priority ranks behind "normal": this entry has the earliest time, 10, and
        // still goes last. The entries are put in mixed order so that insertion order cannot
        // produce the expected result.
        w.put("odd", "whatever", 10);
        w.put("new-normal", "normal", 2000);
        w.goOnline();
        QStringList order;
        // The endpoint is "/x/" plus the id, so the last path section gives the id back.
        for (const HttpRequest& r : w.sender->requests) order << r.url.path().section('/', -1);
        QCOMPARE(order, QStringList({"older-critical", "new-critical", "old-normal", "new-normal", "odd"}));
    }

    void replayOutcomes_data() {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<int>("retries");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("stillOnline");
        QTest::newRow("201") << FakeAnswer::reply(201) << true << 0 << "" << true;
        // 50 equals the default maxRetries, so a 404 uses up all attempts in one go, whereas a 500
        // costs a single one.
        QTest::newRow("404 fails at once") << FakeAnswer::reply(404) << false << 50 << "HTTP 404" << true;
        QTest::newRow("500") << FakeAnswer::reply(500) << false << 1 << "HTTP 500" << true;
        // Time-out, connection and gateway failures cost one attempt and also switch the engine to
        // offline. The "other" failure costs one attempt but leaves it online.
        QTest::newRow("time-out") << FakeAnswer::failure(FakeAnswer::Kind::TimeOut) << false << 1 << "timeout" << false;
        QTest::newRow("connection") << FakeAnswer::failure(FakeAnswer::Kind::Connection) << false << 1 << "socket" << false;
        QTest::newRow("gateway") << FakeAnswer::failure(FakeAnswer::Kind::Gateway) << false << 1 << "client_exception" << false;
        QTest::newRow("other") << FakeAnswer::failure(FakeAnswer::Kind::Other) << false << 1 << "unknown:bad state" << true;
    }
    void replayOutcomes() {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, synced);
        QFETCH(int, retries);
        QFETCH(QString, error);
        QFETCH(bool, stillOnline);
        EngineWorld w;
        w.sender->answer = [answer](const HttpRequest&) { return answer; };
        const QString a = w.add("/practice-session/a/save");
        const QString b = w.add("/practice-session/b/save");
        w.goOnline();
        // Both entries can carry the same creation time, so the test finds out which was sent
        // first instead of assuming it.
        const bool aFirst = w.sender->requests.at(0).url.path().contains("/a/");
        const SyncQueueEntry e = w.entry(aFirst ? a : b);
        QCOMPARE(e.isSynced, synced);
        QCOMPARE(e.retryCount, retries);
        // A synced entry may have no error at all, which compares here as the empty string of the
        // 201 row.
        QCOMPARE(e.lastError.value_or(""), error);
        QCOMPARE(w.engine.isOnline(), stillOnline);
        // A lost connection ends the run before the second entry.
        QCOMPARE(w.sender->requests.size(), stillOnline ? 2 : 1);
    }

    void a409IsAcceptedAndLogged() {
        EngineWorld w;
        w.sender->answer = [](const HttpRequest&) {
            return FakeAnswer::reply(409, R"({"version": 9, "updated_at": "2030-01-01T00:00:00Z"})");
        };
        const QString id = w.add("/user/bookmark/save");
        // Has to be announced before the run. Qt Test also fails the test if the message never
        // arrives, so this checks the log line as well.
        QTest::ignoreMessage(QtDebugMsg, "[SyncEngine] 409 conflict on /user/bookmark/save (idempotent replay)");
        w.goOnline();
        QVERIFY(w.entry(id).isSynced);
        const QList<Json> log = SecureHive::openBox("conflict_log").values();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["type"].get<std::string>(), std::string("bookmark"));
        // The local body has no version and the server reports 9, yet local wins, because the
        // endpoint makes this a bookmark and bookmarks are not compared by version.
        QCOMPARE(log[0]["kept_local"].get<bool>(), true);
        QCOMPARE(log[0]["server"]["version"].get<int>(), 9);
        QCOMPARE(log[0]["local"]["current_question_index"].get<int>(), 1);
    }

    void conflictResolutionOrder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("keptLocal");
        // The rows follow the order of the rules: the type first, then the version, then the
        // update time.
        QTest::newRow("bookmark always local") << "bookmark" << R"({"version":1})" << R"({"version":5})" << true;
        QTest::newRow("answer always local") << "mcq_answer" << "{}" << R"({"version":5})" << true;
        QTest::newRow("higher server version") << "annotation" << R"({"version":1})" << R"({"version":2})" << false;
        // Local version 3 beats 2 although the server side has a time and the local one has none:
        // the time counts only when versions are equal.
        QTest::newRow("higher local version") << "annotation" << R"({"version":3})" << R"({"version":2,"updated_at":"2031-01-01T00:00:00Z"})" << true;
        QTest::newRow("missing version counts 0") << "unknown" << "{}" << R"({"version":1})" << false;
        // Neither side has a version, so both count as 0 and the time decides. The server wins
        // only with a later time that can be read; otherwise local is kept.
        QTest::newRow("later server time") << "brain_note" << R"({"updated_at":"2024-01-01T00:00:00Z"})" << R"({"updated_at":"2024-01-02T00:00:00Z"})" << false;
        QTest::newRow("earlier server time") << "brain_note" << R"({"updated_at":"2024-01-02T00:00:00Z"})" << R"({"updated_at":"2024-01-01T00:00:00Z"})" << true;
        QTest::newRow("no times") << "brain_note" << "{}" << "{}" << true;
        QTest::newRow("unreadable server time") << "brain_note" << R"({"updated_at":"2024-01-01T00:00:00Z"})" << R"({"updated_at":"soon"})" << true;
    }
    void conflictResolutionOrder() {
        QFETCH(QString, type);
        QFETCH(QString, local);
        QFETCH(QString, server);
        QFETCH(bool, keptLocal);
        const ConflictResolution r = ConflictResolver::resolve(type, Json::parse(local.toStdString()), Json::parse(server.toStdString()));
        QCOMPARE(r.keptLocal, keptLocal);
    }

    void aVersionThatIsNoIntegerFailsTheResolution() {
        // Neither the text "2" nor 2.5 is converted to a number that could be compared; both
        // throw. Reading a queue entry is more lenient and turns a retry count of 2.7 into 2.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ConflictResolver::resolve("annotation", Json{{"version", "2"}}, Json::object()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ConflictResolver::resolve("annotation", Json{{"version", 2.5}}, Json::object()));
    }

    // A refused token ends the run at the first 401: the answers wait (none deleted, no retry
    // used up) and a new token alone sends nothing. The same student's confirmed sign-in sends
    // them all with the new token; another student's never carries them.
    void aRefusedTokenHoldsTheAnswersForTheirStudent_data() {
        QTest::addColumn<QString>("student");
        QTest::newRow("the same student signs in again") << "u1";
        QTest::newRow("another student signs in") << "u2";
    }
    void aRefusedTokenHoldsTheAnswersForTheirStudent() {
        QFETCH(QString, student);
        EngineWorld w;
        // The answer depends on the token alone, so a request sent with any token other than
        // "tok-A" succeeds.
        w.sender->answer = [](const HttpRequest& r) {
            return FakeAnswer::reply(r.headers.value("Authorization") == "tok-A" ? 401 : 200);
        };
        QStringList ids;
        for (int i = 0; i < 4; ++i) ids << w.add();
        w.goOnline();
        QCOMPARE(w.sender->requests.size(), 1);
        // The four entries may go in any order, so the loop counts the one marked "HTTP 401"
        // without expecting a particular id.
        int refused = 0;
        for (const QString& id : ids) {
            const SyncQueueEntry e = w.entry(id);
            QVERIFY(!e.isSynced);
            QCOMPARE(e.retryCount, 0);
            if (e.lastError == std::optional<QString>("HTTP 401")) ++refused;
        }
        QCOMPARE(refused, 1);
        QCOMPARE(w.engine.pendingCount(), 4);
        QCOMPARE(awaitTask(w.engine.flush()), 0);

        // Only the stored token changes here. The flush still sends nothing, and the request count
        // stays at the one refused.
        Preferences::instance().setString("token", "tok-B");
        QCOMPARE(awaitTask(w.engine.flush()), 0);
        QCOMPARE(w.sender->requests.size(), 1);
        Preferences::instance().setString("user_id", student);
        // This confirmation releases the held entries. The user id is stored first, so the
        // preferences and the confirmed owner agree.
        SignInSession::instance().confirmOwner(student);
        if (student == "u1") {
            // No task is returned to await, so the test polls. The total of 5 is the refused
            // request plus all four entries sent again.
            QTRY_COMPARE(w.engine.pendingCount(), 0);
            QCOMPARE(w.sender->requests.size(), 5);
            QCOMPARE(w.sender->requests.last().headers.value("Authorization"), QByteArray("tok-B"));
        } else {
            // The entries belong to "u1", so even an explicit flush under "u2" sends none of them.
            QCOMPARE(awaitTask(w.engine.flush()), 0);
            QCOMPARE(w.sender->requests.size(), 1);
            QVERIFY(!w.entry(ids.last()).isSynced);
        }
    }

    void syncedEntriesAreKeptOneDay() {
        EngineWorld w;
        const qint64 now = Clock::nowMs();
        for (auto [id, age] : {std::pair{"h25", 25}, std::pair{"h23", 23}}) {
            SyncQueueEntry e;
            e.id = id;
            e.isSynced = true;
            // An age of 25 hours is 90,000,000 ms, past the 86,400,000 ms of a day, while 23 hours
            // is 82,800,000 ms and stays within it.
            e.syncedAtMs = now - qint64(age) * 3600 * 1000;
            w.box().put(id, e.toMap());
        }
        // Nothing is waiting to be sent, so this also shows that old entries are cleared without a
        // request going out.
        w.goOnline();
        QVERIFY(!w.box().containsKey("h25"));
        QVERIFY(w.box().containsKey("h23"));
    }

    void anotherAccountsAnswersAreHeld() {
        EngineWorld w;
        const QString id = w.add();
        w.signIn("u2", "tok-B");
        // The pending count covers only the signed-in user's entries; the one queued by "u1" is
        // still in the box.
        QCOMPARE(w.engine.pendingCount(), 0);
        w.goOnline();
        QVERIFY(w.sender->requests.isEmpty());
        w.signIn("u1", "tok-C");
        QCOMPARE(w.engine.pendingCount(), 1);
        // The engine is already online, so changing the preferences back triggers nothing and the
        // flush has to be called. It returns the number sent.
        QCOMPARE(awaitTask(w.engine.flush()), 1);
        // The token is read when sending, not when queueing: the entry was added under "tok-A" and
        // leaves with "tok-C".
        QCOMPARE(w.sender->requests.at(0).headers.value("Authorization"), QByteArray("tok-C"));
        QVERIFY(w.entry(id).isSynced);
    }

    void urlsAndPaths_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("expected");
        const QString root = ServiceRoots::apiRoot();
        QTest::newRow("api prefix dropped") << "/api/practice-session/1/save" << root + "/practice-session/1/save";
        QTest::newRow("slash added") << "practice-session/1/save" << root + "/practice-session/1/save";
        QTest::newRow("absolute kept") << "https://other.test/x" << "https://other.test/x";
    }
    void urlsAndPaths() {
        QFETCH(QString, endpoint);
        QFETCH(QString, expected);
        QCOMPARE(SyncEngine::absoluteUrl(endpoint), expected);
        // The session id is percent-encoded, so a slash, question mark or hash inside it cannot
        // split the path or start a query or fragment.
        QCOMPARE(SyncEngine::practiceSessionSavePath("a/b?c#d"), QString("/practice-session/a%2Fb%3Fc%23d/save"));
    }

    // The type names the conflict record and picks the resolution; the first match wins.
    void entityTypesOfEndpoints_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("type");
        // Matching ignores letter case. The next row shows that "mcq" without "answer" is not
        // enough, so the later bookmark rule applies.
        QTest::newRow("mcq answer") << "/MCQ/saveAnswer" << "mcq_answer";
        QTest::newRow("mcq without answer") << "/mcq/bookmark" << "bookmark";
        QTest::newRow("review") << "/vozaza/review" << "vozaza_review";
        QTest::newRow("error book, hyphen") << "/student/error-book/3/retry" << "error_book_review";
        QTest::newRow("error book, one word") << "/errorbook/3" << "error_book_review";
        QTest::newRow("bookmark before annotation") << "/bookmark/annotation" << "bookmark";
        QTest::newRow("annotation") << "/annotations/save" << "annotation";
        QTest::newRow("brain") << "/brain/notes" << "brain_note";
        QTest::newRow("mock") << "/mock/submit" << "mock_submission";
        // Endpoints that match no rule fall through to "unknown", a type the resolver settles by
        // version.
        QTest::newRow("practice session") << "/practice-session/1/save" << "unknown";
    }
    void entityTypesOfEndpoints() {
        QFETCH(QString, endpoint);
        QFETCH(QString, type);
        QCOMPARE(SyncEngine::entityTypeFromEndpoint(endpoint), type);
    }

    void entriesReadFromLooseMaps() {
        // Values of the wrong type are converted or replaced, not refused: the number 5 becomes
        // the text "5", 2.7 is cut to 2, the text "true" does not count as true, a null priority
        // becomes "normal" and a missing limit becomes 50.
        const SyncQueueEntry e = SyncQueueEntry::fromMap(
            Json::parse(R"({"id": 5, "retry_count": 2.7, "is_synced": "true", "priority": null, "last_error": 7})"));
        QCOMPARE(e.id, QString("5"));
        QCOMPARE(e.retryCount, 2);
        QVERIFY(!e.isSynced);
        QCOMPARE(e.priority, QString("normal"));
        QCOMPARE(e.maxRetries, 50);
        QCOMPARE(e.lastError, std::optional<QString>("7"));
        // Once read, an entry must survive writing and reading again unchanged.
        QVERIFY(SyncQueueEntry::fromMap(e.toMap()).toMap() == e.toMap());
    }
};

REGISTER_TEST(SyncEngineTest);
#include "sync_engine_test.moc"
