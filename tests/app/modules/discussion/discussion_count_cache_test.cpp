#include <QTest>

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

QString countsPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/discussion/counts")).path(); }

struct CacheWorld {
    CacheWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        cache().resetForTests();
        cache().setClientForTests(&fake);
    }
    ~CacheWorld() {
        cache().setClientForTests(nullptr);
        cache().resetForTests();
        Clock::setSource(nullptr);
    }
    DiscussionCountCache& cache() { return cacheObject; }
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
        w.fake.on("GET", countsPath(), FakeTransport::Answer::json(200, R"({"success":true,"data":{"q1":4.9}})"));
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
        const auto first = testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1"), QStringLiteral("q,2")}, QStringLiteral("tok")));
        QCOMPARE(first.value(QStringLiteral("q1")), 4);
        QCOMPARE(first.value(QStringLiteral("q,2"), -1), 0);
        QCOMPARE(w.fake.requests.size(), 1);
        QCOMPARE(w.fake.requests[0].url.query(QUrl::FullyEncoded), QStringLiteral("question_ids=q1,q%2C2"));
        QCOMPARE(w.fake.requests[0].headers.value("Authorization"), QByteArray("tok"));
        w.clock.advance(300'000);
        QCOMPARE(w.cache().peek(QStringLiteral("q1")), std::optional<int>(4));  // exactly 300 s: still fresh
        testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")}));
        QCOMPARE(w.fake.requests.size(), 1);
        w.clock.advance(1000);
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
    }

    void failedFetchLeavesIdsOutAndInvalidationIsStaleOnly() {
        CacheWorld w;
        w.fake.on("GET", countsPath(), QList<FakeTransport::Answer>{FakeTransport::Answer::json(500, "{}"),
                                                                    FakeTransport::Answer::json(200, R"({"data":{"q1":2}})")});
        QVERIFY(testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")})).isEmpty());
        QCOMPARE(testing_support::awaitTask(w.cache().fetchMany({QStringLiteral("q1")})).value(QStringLiteral("q1")), 2);
        w.clock.advance(20'000);
        w.cache().invalidateIfStale(QStringLiteral("q1"));
        QVERIFY(w.cache().peek(QStringLiteral("q1")));
        w.clock.advance(11'000);
        w.cache().invalidateIfStale(QStringLiteral("q1"));
        QVERIFY(!w.cache().peek(QStringLiteral("q1")));
    }
};

REGISTER_TEST(DiscussionCountCacheTest);
#include "discussion_count_cache_test.moc"
