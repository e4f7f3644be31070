/*
 * Checks the discussion counts behind the Discuss buttons against a virtual clock and a fake
 * transport, so ages of minutes pass at once and each request can be counted and read. CacheWorld
 * sets up messenger, clock, storage and client around one cache; a test then queues the server's
 * answers, fetches, moves the clock and looks at what peek, the request list and the stored
 * preference say. The stored JSON lives under one preference key, which some tests overwrite to
 * see whether the cache writes again. The icon button test runs a real widget on a cache of its
 * own, fed by the same fake.
 */
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/discuss_button.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {

// The fake's answers are registered by path alone, so host and query are dropped here and the
// tests check the query on the recorded request instead.
QString countsPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/discussion/counts")).path(); }

// The clock has to be in place before the cache is reset and used, since the ages of its entries
// are measured on it.
struct CacheWorld {
    CacheWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        cache().resetForTests();
        cache().setClientForTests(&fake);
    }
    // Members die in reverse order, so fake and clock go before cacheObject. The cache therefore
    // lets go of its client first, and the global clock source is cleared last, once the reset no
    // longer needs it.
    ~CacheWorld() {
        cache().setClientForTests(nullptr);
        cache().resetForTests();
        Clock::setSource(nullptr);
    }
    DiscussionCountCache& cache() { return cacheObject; }
    // Declared before the cache, so the temporary storage is there first and outlives it.
    testing_support::TempStorage dirs;
    DiscussionCountCache cacheObject;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
};

}  // namespace

// The count cache: one request for all missing counts, fresh for five minutes, unknown ids
// count 0, a failed fetch leaves ids out, stale-only invalidation, ids encoded one by one.
class DiscussionCountCacheTest : public QObject {
    Q_OBJECT
private slots:
    // The pill's label on each side of its cut-off.
    void discussPillLabel_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        // 999 is the last count shown as a number; from 1000 on the label stays at "999+". Zero
        // drops the number altogether.
        QTest::newRow("none") << 0 << "Discuss";
        QTest::newRow("one") << 1 << "Discuss · 1";
        QTest::newRow("999") << 999 << "Discuss · 999";
        QTest::newRow("1000") << 1000 << "Discuss · 999+";
    }
    void discussPillLabel() {
        QFETCH(int, count);
        QFETCH(QString, label);
        QCOMPARE(DiscussButton::label(count), label);
    }

    void fetchesMissingCountsOnceWhileFresh() {
        CacheWorld w;
        // The count 4.9 must come out as 4, cut and not rounded, and "q,2" is missing from the
        // reply on purpose.
        w.fake.on("GET", countsPath(), FakeTransport::Answer::json(200, R"({"success":true,"data":{"q1":4.9}})"));
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
        const auto first = testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1"), QStringLiteral("q,2")}, QStringLiteral("tok")));
        QCOMPARE(first.value(QStringLiteral("q1")), 4);
        // The default of -1 tells an id that was answered with 0 from one left out of the result.
        QCOMPARE(first.value(QStringLiteral("q,2"), -1), 0);
        QCOMPARE(w.fake.requests.size(), 1);
        // The comma between ids stays plain while the one inside "q,2" becomes %2C; encoding the
        // joined list as a whole would blur the two.
        QCOMPARE(w.fake.requests[0].url.query(QUrl::FullyEncoded), QStringLiteral("question_ids=q1,q%2C2"));
        // The token goes out exactly as passed, with no scheme word before it.
        QCOMPARE(w.fake.requests[0].headers.value("Authorization"), QByteArray("tok"));
        w.clock.advance(300'000);
        QCOMPARE(w.cache().peek(QStringLiteral("q1")), std::optional<int>(4));  // exactly 300 s: still fresh
        testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")}));
        // The second fetch was answered from memory at an age of 300 s; one second later peek
        // finds nothing.
        QCOMPARE(w.fake.requests.size(), 1);
        w.clock.advance(1000);
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
    }

    void failedFetchLeavesIdsOutAndInvalidationIsStaleOnly() {
        CacheWorld w;
        // The answers are used up in order: the first fetch gets the 500, the second the 200.
        w.fake.on("GET", countsPath(), QList<FakeTransport::Answer>{FakeTransport::Answer::json(500, "{}"),
                                                                    FakeTransport::Answer::json(200, R"({"data":{"q1":2}})")});
        // An empty result, not a 0: after a failure the caller can tell "not known" from "no
        // discussion". The failure is not remembered either, as the next fetch asks again.
        QVERIFY(testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")})).isEmpty());
        QCOMPARE(testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")})).value(QStringLiteral("q1")), 2);
        // The entry's age is walked past the limit in steps: 20 s and 30 s keep it, 31 s drops it.
        w.clock.advance(20'000);
        w.cache().invalidateIfStale(QStringLiteral("q1"));
        QVERIFY(w.cache().peek(QStringLiteral("q1")));
        w.clock.advance(10'000);
        w.cache().invalidateIfStale(QStringLiteral("q1"));  // exactly 30 s: kept
        QVERIFY(w.cache().peek(QStringLiteral("q1")));
        w.clock.advance(1'000);
        w.cache().invalidateIfStale(QStringLiteral("q1"));
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
    }

    // A 200 whose body is not JSON is as good as no answer: only what was fresh before comes
    // back, nothing is stored or written, and the next call asks again.
    void unreadableReplyChangesNothing() {
        CacheWorld w;
        w.fake.on("GET", countsPath(), QList<FakeTransport::Answer>{FakeTransport::Answer::json(200, R"({"data":{"q1":3}})"),
                                                                    FakeTransport::Answer::json(200, "<html>busy</html>"),
                                                                    FakeTransport::Answer::json(200, R"({"data":{"q2":6}})")});
        testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")}));
        w.clock.advance(5'000);  // the write of q1 is behind us
        // The stored text is replaced by a marker. If the unreadable reply caused a write, the
        // marker would be gone 5 s later, well past the 2 s write delay.
        Preferences::instance().setString(QStringLiteral("discussion_count_cache_v1"), QStringLiteral("{}"));
        const auto got = testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1"), QStringLiteral("q2")}));
        // q1 comes from memory, and q2 is left out rather than given as 0.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.value(QStringLiteral("q1")), 3);
        QVERIFY(!w.cache().peek(QStringLiteral("q2")));
        w.clock.advance(5'000);
        QCOMPARE(Preferences::instance().getString(QStringLiteral("discussion_count_cache_v1")), std::optional<QString>(QStringLiteral("{}")));
        QCOMPARE(testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q2")})).value(QStringLiteral("q2")), 6);
        QCOMPARE(w.fake.requests.size(), 3);
        // The request with the unreadable reply named q2 alone, because q1 was still fresh.
        QCOMPARE(w.fake.requests[1].url.query(), QStringLiteral("question_ids=q2"));
    }

    // Stored counts are read by the first fetch only (peek reads memory), a fresh one answers
    // without a request and a stale one is asked again; a burst of changes is written once, 2 s
    // after its last change.
    void storedCountsAndOneWritePerBurst() {
        CacheWorld w;
        // Time must stand still unless moved by hand: qa and qb lie one millisecond apart around
        // the limit, and the write is checked to the millisecond.
        w.clock.setAutoAdvance(false);
        const qint64 now = w.clock.nowMs();
        Preferences::instance().setString(QStringLiteral("discussion_count_cache_v1"),
            QString::fromUtf8(QByteArray(R"({"qa":{"count":7,"ts":)") + QByteArray::number(now - 300'000) +
                              R"(},"qb":{"count":3.8,"ts":)" + QByteArray::number(now - 300'001) + R"(},"qc":{"ts":)" +
                              QByteArray::number(now) + R"(},"qd":5,"qe":{"count":1,"ts":)" + QByteArray::number(now) + "}}"));
        w.fake.on("GET", countsPath(), FakeTransport::Answer::json(200, R"({"data":{"qb":9}})"));
        // Nothing has been read from storage yet, so even a fresh stored count is unknown to peek.
        QVERIFY(!w.cache().peek(QStringLiteral("qa")));
        const auto got = testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("qa"), QStringLiteral("qb"), QStringLiteral("qc"), QStringLiteral("qe")}));
        QCOMPARE(got.value(QStringLiteral("qa")), 7);   // 300 s old: fresh
        QCOMPARE(got.value(QStringLiteral("qb")), 9);   // older: asked again
        QCOMPARE(got.value(QStringLiteral("qc"), -1), 0);  // a stored entry without a count counts 0
        QCOMPARE(got.value(QStringLiteral("qe"), -1), 0);  // after a damaged entry nothing more was read
        QCOMPARE(w.fake.requests.size(), 1);
        // qc is not asked for: its entry has a fresh time, so its 0 stands. qe was stored after
        // qd, a bare number where an object belongs, so it was never read and is asked again.
        QCOMPARE(w.fake.requests[0].url.query(), QStringLiteral("question_ids=qb,qe"));
        Preferences::instance().setString(QStringLiteral("discussion_count_cache_v1"), QStringLiteral("{}"));
        // Each change restarts the 2 s wait. The last one comes at 2.0 s, so at 3.999 s the marker
        // is still there and at 4.0 s the write has happened.
        w.clock.advance(1'500);
        w.cache().invalidate(QStringLiteral("qa"));
        w.clock.advance(500);
        w.cache().invalidate(QStringLiteral("qc"));
        w.clock.advance(1'999);
        QCOMPARE(Preferences::instance().getString(QStringLiteral("discussion_count_cache_v1")), std::optional<QString>(QStringLiteral("{}")));
        w.clock.advance(1);
        const Json stored = Json::parse(Preferences::instance().getString(QStringLiteral("discussion_count_cache_v1")).value_or(QString()).toStdString());
        QVERIFY(!stored.contains("qa") && !stored.contains("qc"));
        QCOMPARE(stored["qb"]["count"].get<int>(), 9);
        // The clock stood still during the fetch, so the new entry carries the starting time.
        QCOMPARE(stored["qb"]["ts"].get<qint64>(), now);
    }

    // The app bar's icon button: a badge only for a known count above 0, "99+" past 99, asked
    // for without the student's token even while one is stored; a refused ask shows no badge.
    void discussionIconBadge_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("badge");
        QTest::newRow("0") << 200 << R"({"data":{"qi":0}})" << "";
        QTest::newRow("99") << 200 << R"({"data":{"qi":99}})" << "99";
        QTest::newRow("100") << 200 << R"({"data":{"qi":100}})" << "99+";
        QTest::newRow("refused without a token") << 401 << R"({"message":"no token"})" << "";
    }
    void discussionIconBadge() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, badge);
        CacheWorld w;
        // A token is stored so that the missing Authorization header below means the button left
        // it out, not that there was none.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok"));
        w.fake.on("GET", countsPath(), FakeTransport::Answer::json(status, body.toUtf8()));
        QWidget window;
        AppScope scope;
        auto* cache = new DiscussionCountCache;
        // This cache is separate from the one in w but shares its fake, where the request is
        // counted.
        cache->setClientForTests(&w.fake);
        scope.provideInstance<DiscussionCountCache>(QStringLiteral("DiscussionCountCache"), cache);
        AppScope::attach(&window, &scope);
        bool pressed = false;
        auto* button = new DiscussionIconButton(QStringLiteral("qi"), [&] { pressed = true; }, &window);
        QCOMPARE(button->toolTip(), QStringLiteral("Discuss this question"));
        QCOMPARE(button->badgeText(), QString());  // nothing before the count arrives
        window.show();
        QTRY_COMPARE(w.fake.requests.size(), 1);
        QVERIFY(!w.fake.requests[0].headers.contains("Authorization"));
        // A refused ask never yields a count to wait for, so that row passes here at once and the
        // short wait after it gives a wrong badge time to appear.
        QTRY_VERIFY(status != 200 || button->count().has_value());
        QTest::qWait(50);
        QCOMPARE(button->badgeText(), badge);
        // The press must work whether or not a count arrived.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(pressed);
        // The client is a pointer to the fake inside w, so it is taken back before w goes.
        cache->setClientForTests(nullptr);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc file has to be included
// at the end.
REGISTER_TEST(DiscussionCountCacheTest);
#include "discussion_count_cache_test.moc"
