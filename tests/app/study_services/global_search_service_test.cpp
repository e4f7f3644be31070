#include <QTest>
#include <QUrlQuery>

#include "app/services/search/global_search_service.h"
#include "app/services/search/offline_search_index.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The global search over the fake transport: what it sends, how it reads, and the offline
// answers from the label index.
class GlobalSearchServiceTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // A fresh database in this test's folder: the label index and the queue start empty.
        AppDatabase::instance().close();
        world_->signIn();
        index_ = std::make_unique<OfflineSearchIndex>();
        index_->upsertBatch({Json{{"kind", "mcq_id"}, {"label", "CARD-001"}, {"ref_id", "q1"}},
                             Json{{"kind", "bookmark"}, {"label", "CARD-001 ST elevation"}, {"ref_id", "b1"}},
                             Json{{"kind", "topic"}, {"label", "Cardiology"}, {"ref_id", "mcq_cardiology"}}});
        service_ = std::make_unique<GlobalSearchService>(PlatformHttp(), index_.get());
    }
    void cleanup() {
        service_.reset();
        index_.reset();
        AppDatabase::instance().close();
        world_.reset();
    }

    // Every failure of the server answers from the index; a topic-only answer has no buckets.
    void offlineFallback_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("buckets");
        QTest::newRow("success false") << Answer::json(200, R"({"success":false,"data":{}})") << "card" << 3 << 2;
        QTest::newRow("server error") << Answer::json(503, "{}") << "card-001" << 2 << 2;
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << "card" << 3 << 2;
        QTest::newRow("topics only") << Answer::json(500, "{}") << "cardiology" << 1 << 0;
    }
    void offlineFallback() {
        QFETCH(Answer, answer);
        QFETCH(QString, query);
        world_->net().on("GET", StudyWorld::path("/v2/search"), answer);
        const std::optional<SearchResults> r = awaitTask(service_->search(query));
        QVERIFY(r);
        QTEST(int(r->totalCount), "total");
        QTEST(int(r->grouped.size()), "buckets");
        if (!r->grouped.isEmpty()) QCOMPARE(r->grouped.first().first, SearchBucket::mcq);
    }

    void readsReplyAndEncodesQuery() {
        world_->net().on("GET", StudyWorld::path("/v2/search"),
                         Answer::json(200, R"({"success":true,"data":{"total_count":2,"grouped":{"mcq":{"results":[{"_id":"q1","retry_streak":2.9},{"_id":"q2","bucket":"nope","retry_streak":"3"}],"count":2},"other":{"results":[]}},"direct":{"type":"mcq"}}})"));
        const std::optional<SearchResults> r = awaitTask(service_->search(QStringLiteral("a&b=c #1"), SearchBucket::notes));
        QVERIFY(r);
        QCOMPARE(r->grouped.size(), 1);
        QCOMPARE(r->grouped.first().second.results[0].retryStreak, std::optional<qint64>(2));
        QCOMPARE(r->grouped.first().second.results[1].retryStreak, std::optional<qint64>());
        QCOMPARE(r->grouped.first().second.results[1].bucket, SearchBucket::mcq);
        const QUrlQuery sent(world_->net().requests.last().url);
        QCOMPARE(sent.queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("a&b=c #1"));
        QCOMPARE(sent.queryItemValue("type"), QStringLiteral("notes"));
        QCOMPARE(sent.queryItems().size(), 4);
    }

    void signedOutSendsNothing() {
        world_->signOut();
        QVERIFY(!awaitTask(service_->search("card")).has_value());
        QVERIFY(!awaitTask(service_->saveSearch("card")));
        QCOMPARE(world_->net().requests.size(), 0);
    }

    void autocompleteNeedsTwoLetters() {
        world_->net().on("GET", StudyWorld::path("/v2/search/autocomplete"),
                         Answer::json(200, R"({"success":true,"data":{"suggestions":[{"value":"Shock"},{"value":""},{"value":"STEMI","kind":"mcq_id"}]}})"));
        QVERIFY(awaitTask(service_->autocomplete("  s ")).isEmpty());
        QCOMPARE(world_->net().requests.size(), 0);
        const auto list = awaitTask(service_->autocomplete(" sh "));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().kind, QStringLiteral("topic"));
    }

    void savedSearchDefaults() {
        const SavedSearch s = SavedSearch::fromJson(json_kit::parse(QByteArray(R"({"_id":"s1","q":"shock"})")));
        QCOMPARE(s.label, QStringLiteral("shock"));
        QCOMPARE(s.bucket, QStringLiteral("all"));
    }

    // Recents: one entry per query whatever its case, newest first, at most twelve.
    void recents() {
        for (int i = 0; i < 13; ++i) service_->pushRecent(QStringLiteral("query %1").arg(i));
        service_->pushRecent(QStringLiteral("QUERY 5"));
        service_->pushRecent(QStringLiteral(" x "));
        const QStringList list = service_->getRecents();
        QCOMPARE(list.size(), 12);
        QCOMPARE(list.first(), QStringLiteral("QUERY 5"));
        QVERIFY(!list.contains("query 0"));
        QCOMPARE(list.filter("query 5", Qt::CaseInsensitive).size(), 1);
        service_->clearRecents();
        QVERIFY(service_->getRecents().isEmpty());
    }

private:
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<OfflineSearchIndex> index_;
    std::unique_ptr<GlobalSearchService> service_;
};

REGISTER_TEST(GlobalSearchServiceTest);
#include "global_search_service_test.moc"
