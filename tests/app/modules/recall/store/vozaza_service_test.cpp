/*
 * Runs VozazaService against a fake transport, so requests, bodies and headers can be counted and
 * inspected without a network. A slot builds a VzWorld, scripts answers per method and path,
 * drives the coroutine calls with awaitTask, and then looks at the result, the request log, the
 * daily cache or the offline queue. The queue, the preferences and the clock are process-wide, so
 * VzWorld resets or replaces them at the start, and slots don't depend on one another.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/end_points.h"
#include "app/modules/recall/store/flashcard_review_sender.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using VzAnswer = FakeTransport::Answer;

namespace {

// The fake is scripted and queried by path, so the host part of the API root is dropped. Going
// through ServiceRoots keeps the tests valid if the root changes.
QString vzPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/vozaza") + tail).path(); }

const QByteArray kDaily = R"({"data": {"items": [{"_id": "i1", "type": "chain"}], "total": 1}})";

// A signed-in student, an empty queue, a fake server and a virtual clock.
struct VzWorld {
    // The body runs after the members are built, so the service already exists when the clock is
    // swapped in. The token and the statistics mirror live in shared preferences and the queue is
    // a singleton; without these lines an earlier slot's rows or mirror would leak in.
    VzWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        OfflineQueue::instance().resetForTesting();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        Preferences::instance().remove(VozazaService::kStatsCacheKey);
    }
    // The clock is a member of this object, so the global pointer to it must be cleared before it
    // goes away.
    ~VzWorld() { Clock::setSource(nullptr); }
    int queued(const QString& tag) {
        int n = 0;
        // Adds 1 for a matching tag and 0 otherwise. The row's status is ignored, so a row that is
        // listed but no longer pending would count as well.
        for (const OfflineQueueRow& row : OfflineQueue::instance().listAll()) n += row.tag == tag;
        return n;
    }
    // Members are built from top to bottom and destroyed in reverse, so the temporary storage, the
    // clock and the transport are there before the service and outlive it. Keep the service last.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    VozazaService service;
};

}  // namespace

// The recall client: the daily cache (sharing, 30 s, failures), the payload rules of each reply,
// the failure values, the statistics mirror and the offline queue of reviews and session ends.
class VozazaServiceTest : public QObject {
    Q_OBJECT
private slots:
    void dailyOneDelayed() {
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(200, kDaily).after(50));
        QVERIFY(awaitTask(w.service.fetchDaily(20)));
    }
    void dailySharedWhileInFlight() {
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(200, kDaily).after(50));
        QStringList ids;
        // Both calls are made before either is awaited, so the second finds the first still
        // running. Awaiting the first straight away would test the kept result instead. The lambda
        // is named because the coroutine uses its captures until awaitTask returns; a temporary
        // would already be gone.
        const auto both = [&w, &ids]() -> QCoro::Task<void> {
            auto first = w.service.fetchDaily(20);
            auto second = w.service.fetchDaily(20);
            const std::optional<VozazaDaily> a = co_await std::move(first);
            const std::optional<VozazaDaily> b = co_await std::move(second);
            if (a) ids << a->items[0].id;
            if (b) ids << b->items[0].id;
        };
        awaitTask(both());
        // One request served two callers, and the ids below show that both got the full answer and
        // not just the one who started it.
        QCOMPARE(w.fake.count("GET", vzPath("/daily")), 1);
        QCOMPARE(ids, (QStringList{"i1", "i1"}));
        QCOMPARE(w.fake.requests.last().url.query(), QStringLiteral("target=20"));
    }

    void dailyKeptThirtySeconds() {
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(200, kDaily));
        awaitTask(w.service.fetchDaily(20));
        // At 29 s the entry still answers and the count stays at 1. The later step of 1 s brings
        // its age to 30 s, and the same target is fetched again.
        w.clock.advance(29'000);
        QVERIFY(awaitTask(w.service.fetchDaily(20)));
        QCOMPARE(w.fake.count("GET", vzPath("/daily")), 1);
        awaitTask(w.service.fetchDaily(10));  // another target has its own entry
        QCOMPARE(w.fake.count("GET", vzPath("/daily")), 2);
        w.clock.advance(1'000);
        awaitTask(w.service.fetchDaily(20));
        QCOMPARE(w.fake.count("GET", vzPath("/daily")), 3);
    }

    void dailyRefusedIsRememberedTransportFailureIsNot() {
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(500, "{}"));
        QVERIFY(!awaitTask(w.service.fetchDaily(20)));
        // The count is taken after the first call instead of being assumed to be 1, because a
        // failing request may be tried more than once. What matters is that the second call adds
        // none.
        const int afterRefusal = w.fake.count("GET", vzPath("/daily"));
        QVERIFY(!awaitTask(w.service.fetchDaily(20)));
        QCOMPARE(w.fake.count("GET", vzPath("/daily")), afterRefusal);  // remembered for 30 s

        // A fresh world takes over the clock, the current messenger and the queue, so w must not
        // be used from here on.
        VzWorld v;
        const VzAnswer down = VzAnswer::fail(FakeTransport::Fault::Connection);
        // The three failures use up the tries of the first fetch; the fourth answer is left for
        // the fetch at the end, which must reach the server again.
        v.fake.on("GET", vzPath("/daily"), {down, down, down, VzAnswer::json(200, kDaily)});  // the wrapper tries three times
        bool threw = false;
        try {
            awaitTask(v.service.fetchDaily(15));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // A failed connection says nothing about the queue, so it leaves no entry. Had the
        // in-flight entry stayed, the next call would get the old failure instead of a new
        // request.
        QCOMPARE(v.service.dailyCacheSize(), 0);  // no in-flight entry left behind
        QVERIFY(awaitTask(v.service.fetchDaily(15)));
    }

    void reviewEmptiesCacheAndQueuesWhenUndeliverable() {
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(200, kDaily));
        // The first review is taken, though its answer says ok false, and the second gets a 503.
        // Between them they separate "the server said no" from "the server could not take it".
        w.fake.on("POST", vzPath("/review"), {VzAnswer::json(200, R"({"data": {"ok": false}})"), VzAnswer::json(503, "{}")});
        awaitTask(w.service.fetchDaily(20));
        const VozazaReviewResult r = awaitTask(w.service.review(QStringLiteral("i1"), VozazaMode::chain, VozazaRating::hard, 1234, true));
        QVERIFY(!r.ok && !r.just_mastered && r.status.isEmpty());
        QCOMPARE(w.service.dailyCacheSize(), 0);
        // The body is read before the second review is sent, because last() would then be that
        // one.
        const Json body = json_kit::parse(w.fake.requests.last().body);
        QVERIFY(body["mode_used"] == "chain");
        QVERIFY(body["rating"] == "hard");
        QVERIFY(body["time_spent_ms"] == 1234);
        QVERIFY(body["was_correct"] == true);
        awaitTask(w.service.review(QStringLiteral("i1"), VozazaMode::chain, VozazaRating::good, 10, true));
        // A count of 1 also shows that the first review was not queued: a taken review with ok
        // false must not be sent twice.
        QCOMPARE(w.queued(QStringLiteral("vozaza_review")), 1);
    }

    // Any review the server took (a 200 with a readable body) empties the daily cache, also when
    // its answer is not an object; a refused one leaves the queue as it was.
    void reviewTakenEmptiesTheCache_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("taken, a list for an answer") << 200 << QByteArray("[1, 2]") << true;
        QTest::newRow("taken, an empty object") << 200 << QByteArray("{}") << true;
        // The body claims ok true, but the status is 400. The result must stay false and the cache
        // untouched, so the status decides before the body is believed.
        QTest::newRow("refused") << 400 << QByteArray(R"({"ok": true})") << false;
    }
    void reviewTakenEmptiesTheCache() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, emptied);
        VzWorld w;
        w.fake.on("GET", vzPath("/daily"), VzAnswer::json(200, kDaily));
        w.fake.on("POST", vzPath("/review"), VzAnswer::json(status, body));
        awaitTask(w.service.fetchDaily(20));
        const VozazaReviewResult r = awaitTask(w.service.review(QStringLiteral("i1"), VozazaMode::flashcard, VozazaRating::good, 10, true));
        QVERIFY(!r.ok && !r.just_mastered);
        // The cache size shows which case applied: the entry fetched above is gone after a taken
        // review and still there after a refused one.
        QCOMPARE(w.service.dailyCacheSize(), emptied ? 0 : 1);
    }

    void sessionStartShapes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        // The id may come as a number and may sit inside "data" or at the top level; both shapes
        // must give the same kind of text.
        QTest::newRow("201, number in data") << 201 << QByteArray(R"({"data": {"session_id": 123}})") << "123";
        QTest::newRow("200, top level") << 200 << QByteArray(R"({"session_id": "s-9"})") << "s-9";
        QTest::newRow("200, empty") << 200 << QByteArray("{}") << "";
        QTest::newRow("400") << 400 << QByteArray(R"({"session_id": "x"})") << "";
    }
    void sessionStartShapes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        VzWorld w;
        w.fake.on("POST", vzPath("/session/start"), VzAnswer::json(status, body));
        // Absent and empty are folded together here, so the rows expecting "" don't say which of
        // the two the service returned.
        QCOMPARE(awaitTask(w.service.startSession()).value_or(QString()), id);
    }

    void endQueuedOnConnectionLoss() {
        VzWorld w;
        w.fake.on("POST", vzPath("/session/end"), VzAnswer::fail(FakeTransport::Fault::Connection));
        // The fields are set by position, so their order matters. From 3, 1, 1 the body must
        // report 4 items reviewed, which is not the sum of all three numbers.
        VozazaSessionEnd end{QStringLiteral("s1"), 3, 1, 1, {"chain"}, {"Heart"}, {"mcq"}, 42};
        QVERIFY(!awaitTask(w.service.endSession(end)));
        QCOMPARE(w.queued(QStringLiteral("vozaza_session_end")), 1);
        QVERIFY(end.toJson()["items_reviewed"] == 4);
    }

    // A review, a session end or a deck rating that waited in the offline queue is sent when the
    // connection comes back, with the same body, and leaves the queue once the server takes it.
    void queuedWritesSentWhenConnectionReturns_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("field");  // a body field the replay must carry
        QTest::newRow("review") << "vozaza_review" << vzPath("/review") << QByteArray("item_id");
        QTest::newRow("session end") << "vozaza_session_end" << vzPath("/session/end") << QByteArray("session_id");
        // This path comes from EndPoints and not from vzPath, as the deck rating lies outside the
        // /vozaza routes. It shares the queue, so it goes through the same replay.
        QTest::newRow("deck rating") << "flashcard_review" << QUrl(EndPoints::api(QStringLiteral("/flashcards/review"))).path() << QByteArray("card_id");
    }
    void queuedWritesSentWhenConnectionReturns() {
        QFETCH(QString, tag);
        QFETCH(QString, path);
        QFETCH(QByteArray, field);
        VzWorld w;
        w.fake.on("POST", path, VzAnswer::fail(FakeTransport::Fault::Connection));
        if (tag == QLatin1String("vozaza_review")) {
            awaitTask(w.service.review(QStringLiteral("i1"), VozazaMode::chain, VozazaRating::good, 900, true));
        } else if (tag == QLatin1String("vozaza_session_end")) {
            awaitTask(w.service.endSession(VozazaSessionEnd{QStringLiteral("s1"), 3, 1, 1, {"chain"}, {"Heart"}, {"mcq"}, 42}));
        } else {
            QCOMPARE(awaitTask(FlashcardReviewSender().send(QStringLiteral("c1"), QStringLiteral("due"), QStringLiteral("good"), 800)),
                     FlashcardReviewSender::Outcome::queued);
        }
        QCOMPARE(w.queued(tag), 1);
        w.fake.on("POST", path, VzAnswer::json(200, R"({"data": {"ok": true}})"));  // the connection is back
        // Taken after the failed attempts, whose number doesn't matter; the replay must add
        // exactly one request to it.
        const int before = w.fake.count("POST", path);
        // Reports the loss first and then the return, so the queue sees a change from offline to
        // online, which is what is meant to start the sending.
        OfflineQueue::instance().handleConnectivity({QStringLiteral("none")});
        OfflineQueue::instance().handleConnectivity({QStringLiteral("wifi")});
        // Sending goes on in the event loop after handleConnectivity returns, so the test has to
        // wait for the request instead of checking at once.
        QTRY_COMPARE_WITH_TIMEOUT(w.fake.count("POST", path), before + 1, 5000);
        const Json replayed = json_kit::parse(w.fake.requests.last().body);
        QVERIFY(replayed.contains(field.toStdString()));
        // The replay must carry the signed-in student's token, exactly as stored and with no
        // prefix.
        QCOMPARE(w.fake.requests.last().headers.value("Authorization"), QByteArray("tok-1"));
        // The request is logged before its answer has been handled, so the queue's rows can be
        // trusted just after the flush has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!OfflineQueue::instance().isFlushing(), 5000);
        int pending = 0;
        // Counts pending rows and not all rows of the tag, so a row that is kept under another
        // status after sending doesn't fail the test.
        for (const OfflineQueueRow& row : OfflineQueue::instance().listAll()) pending += row.tag == tag && row.status == QLatin1String("pending");
        QCOMPARE(pending, 0);
    }

    void failuresAndEncoding() {
        VzWorld w;
        // The reply is a 200, but its data is a list where an object is needed, so the summary is
        // absent rather than empty.
        w.fake.on("GET", vzPath("/summary"), VzAnswer::json(200, R"({"data": [1, 2]})"));
        QVERIFY(!awaitTask(w.service.fetchVozazaSummary()));
        w.fake.on("GET", vzPath("/stats/by-hour"), VzAnswer::json(200, R"({"hours": [3, 4.7, null]})"));
        QCOMPARE(awaitTask(w.service.fetchByHour()), (QList<int>{3, 4, 0}));
        w.fake.on("GET", vzPath("/cross-links"), VzAnswer::json(200, R"({"groups": [{"source": "notes", "items": [{}, {}]}]})"));
        const auto links = awaitTask(w.service.fetchCrossLinks(QStringLiteral("a&b c")));
        // An unescaped "&" would end the item_id and start another parameter. The comparison asks
        // for the fully encoded form because the default form may show the escapes decoded.
        QCOMPARE(w.fake.requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("item_id=a%26b%20c"));
        QCOMPARE(links->groups[0].count, 2);
        // The slash in the id is escaped so that it stays within one path segment and doesn't look
        // like a further level.
        w.fake.on("GET", vzPath("/session/x%2Fy/summary"), VzAnswer::json(200, R"({"ok": true, "summary": "s"})"));
        QCOMPARE(awaitTask(w.service.fetchSessionSummary(QStringLiteral("x/y")))->summary, QStringLiteral("s"));

        Preferences::instance().remove(QStringLiteral("token"));
        // From here there is no token. Both calls must return their failure values, ok false and
        // an empty list, without a request, so the count taken here may not grow.
        const int sent = int(w.fake.requests.size());
        QVERIFY(!awaitTask(w.service.review(QStringLiteral("i"), VozazaMode::flashcard, VozazaRating::good, 1, true)).ok);
        QVERIFY(awaitTask(w.service.fetchByTopic()).isEmpty());
        QCOMPARE(int(w.fake.requests.size()), sent);
    }

    void statsMirrorAndWatch() {
        VzWorld w;
        // The first answer fills the mirror and the second breaks the connection, so what
        // watchStats delivers afterwards can come from the mirror alone.
        w.fake.on("GET", vzPath("/stats"), {VzAnswer::json(200, R"({"data": {"total": 9, "due": {"total": 2, "by_source": {"mcq": 2}}}})"),
                                            VzAnswer::fail(FakeTransport::Fault::Connection)});
        QCOMPARE(awaitTask(w.service.fetchStats())->total, 9);
        QCOMPARE(w.service.cachedStats()->dueTotal, 2);
        // Network down: the mirror comes once and the stream ends.
        QObject owner;
        QList<int> seen;
        w.service.watchStats(&owner, [&seen](const VozazaStats& s) { seen << s.total; });
        QTRY_COMPARE(seen, QList<int>{9});
        // Waits a little longer, since a second delivery would arrive after the first check had
        // already passed.
        QTest::qWait(50);
        QCOMPARE(seen, QList<int>{9});
        // A mirror that can't be parsed counts as no mirror: the caller gets an empty optional and
        // not an exception.
        Preferences::instance().setString(VozazaService::kStatsCacheKey, QStringLiteral("not json"));
        QVERIFY(!w.service.cachedStats());
    }
};

REGISTER_TEST(VozazaServiceTest);
#include "vozaza_service_test.moc"
