/*
 * Drives a real GlobalSearchService against a fake transport and a small real label index, then
 * checks both the requests that went out and the values that came back. A test scripts replies by
 * method and path, runs the service's task to its end with awaitTask, and reads the recorded
 * requests from the same world. The world, index and service are rebuilt around every test
 * function and data row, so request counts start from zero and no scripted reply carries over. The
 * service borrows the index by raw pointer, which fixes the order of setup and teardown.
 */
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
using SearchCall = std::function<void(GlobalSearchService&)>;
// QTest keeps data columns in QVariant, so the function type must be a declared metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(SearchCall)

// The global search over the fake transport: what it sends, how it reads, and the offline
// answers from the label index.
class GlobalSearchServiceTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and, for data-driven ones, before each row.
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // A fresh database in this test's folder: the label index and the queue start empty.
        AppDatabase::instance().close();
        world_->signIn();
        index_ = std::make_unique<OfflineSearchIndex>();
        // The labels are chosen to give distinct match counts: "card" hits all three, "card-001"
        // the first two, and "cardiology" only the topic.
        index_->upsertBatch({Json{{"kind", "mcq_id"}, {"label", "CARD-001"}, {"ref_id", "q1"}},
                             Json{{"kind", "bookmark"}, {"label", "CARD-001 ST elevation"}, {"ref_id", "b1"}},
                             Json{{"kind", "topic"}, {"label", "Cardiology"}, {"ref_id", "mcq_cardiology"}}});
        service_ = std::make_unique<GlobalSearchService>(PlatformHttp(), index_.get());
    }
    void cleanup() {
        // Teardown runs from user to used: the service holds a raw pointer to the index, so it
        // goes first, and the world goes last, after the database is closed.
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
        // A topic hit counts in the total but opens no bucket. So "card" gives 3 hits in 2
        // buckets, and "cardiology" gives 1 hit in 0.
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
        // The topics-only row leaves grouped empty, and first() must not be called on an empty
        // container.
        if (!r->grouped.isEmpty()) QCOMPARE(r->grouped.first().first, SearchBucket::mcq);
    }

    void readsReplyAndEncodesQuery() {
        // The empty "other" group must leave no entry, so one group remains. The two items carry
        // odd values on purpose: a fractional streak, a streak sent as a string, and an unknown
        // bucket name.
        world_->net().on("GET", StudyWorld::path("/v2/search"),
                         Answer::json(200, R"({"success":true,"data":{"total_count":2,"grouped":{"mcq":{"results":[{"_id":"q1","retry_streak":2.9},{"_id":"q2","bucket":"nope","retry_streak":"3"}],"count":2},"other":{"results":[]}},"direct":{"type":"mcq"}}})"));
        const std::optional<SearchResults> r = awaitTask(service_->search(QStringLiteral("a&b=c #1"), SearchBucket::notes));
        QVERIFY(r);
        QCOMPARE(r->grouped.size(), 1);
        // 2.9 is cut to 2, not rounded to 3. The string "3" below is not converted and reads as no
        // value.
        QCOMPARE(r->grouped.first().second.results[0].retryStreak, std::optional<qint64>(2));
        QCOMPARE(r->grouped.first().second.results[1].retryStreak, std::optional<qint64>());
        QCOMPARE(r->grouped.first().second.results[1].bucket, SearchBucket::mcq);
        // Unencoded, the "&" would end q at "a" and add a separate item "b", while "#" would start
        // the fragment. The exact count of four items catches such a split.
        const QUrlQuery sent(world_->net().requests.last().url);
        QCOMPARE(sent.queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("a&b=c #1"));
        QCOMPARE(sent.queryItemValue("type"), QStringLiteral("notes"));
        QCOMPARE(sent.queryItems().size(), 4);
    }

    void signedOutSendsNothing() {
        world_->signOut();
        // The index does hold matches for "card", so an empty result shows that the offline
        // fallback is not used without a sign-in.
        QVERIFY(!awaitTask(service_->search("card")).has_value());
        QVERIFY(!awaitTask(service_->saveSearch("card")));
        QCOMPARE(world_->net().requests.size(), 0);
    }

    void autocompleteNeedsTwoLetters() {
        world_->net().on("GET", StudyWorld::path("/v2/search/autocomplete"),
                         Answer::json(200, R"({"success":true,"data":{"suggestions":[{"value":"Shock"},{"value":""},{"value":"STEMI","kind":"mcq_id"}]}})"));
        // Both inputs are four characters long with their spaces, so the two-letter minimum must
        // apply to the trimmed text: "s" is too short, "sh" is enough.
        QVERIFY(awaitTask(service_->autocomplete("  s ")).isEmpty());
        QCOMPARE(world_->net().requests.size(), 0);
        const auto list = awaitTask(service_->autocomplete(" sh "));
        // Of three suggestions the one with an empty value is dropped, and "Shock", which has no
        // kind, gets "topic".
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().kind, QStringLiteral("topic"));
    }

    // The small calls: what each sends (the click and the saved search as JSON bodies, the read
    // mark without one) and the path of the id.
    void callShapes_data() {
        QTest::addColumn<SearchCall>("call");
        // Expected form is the method, a space, the path after the common prefix, then the decoded
        // query if there is one.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QByteArray>("body");
        // Each lambda waits for its task and discards the result, so calls with different result
        // types fit one signature.
        QTest::newRow("trending") << SearchCall([](GlobalSearchService& s) { awaitTask(s.getTrending()); }) << "GET /v2/search/trending" << QByteArray();
        QTest::newRow("topic overview") << SearchCall([](GlobalSearchService& s) { awaitTask(s.fetchTopicOverview(QStringLiteral("Shock & sepsis"))); })
                                        << "GET /v2/search/topic-overview?topic=Shock & sepsis" << QByteArray();
        QTest::newRow("saved") << SearchCall([](GlobalSearchService& s) { awaitTask(s.getSaved()); }) << "GET /v2/search/saved" << QByteArray();
        // Leaving out the bucket argument must send "all". Bodies are compared byte for byte, so
        // key order matters too.
        QTest::newRow("save, all buckets") << SearchCall([](GlobalSearchService& s) { awaitTask(s.saveSearch(QStringLiteral("stemi"))); })
                                           << "POST /v2/search/saved" << QByteArray(R"({"q":"stemi","bucket":"all"})");
        QTest::newRow("save a bucket") << SearchCall([](GlobalSearchService& s) { awaitTask(s.saveSearch(QStringLiteral("stemi"), SearchBucket::video)); })
                                       << "POST /v2/search/saved" << QByteArray(R"({"q":"stemi","bucket":"video"})");
        QTest::newRow("delete") << SearchCall([](GlobalSearchService& s) { awaitTask(s.deleteSaved(QStringLiteral("s1"))); }) << "DELETE /v2/search/saved/s1" << QByteArray();
        QTest::newRow("mark read") << SearchCall([](GlobalSearchService& s) { awaitTask(s.markSavedRead(QStringLiteral("s1"))); })
                                   << "POST /v2/search/saved/s1/read" << QByteArray();
        QTest::newRow("click") << SearchCall([](GlobalSearchService& s) { awaitTask(s.logClick(SearchBucket::error, QStringLiteral("h9"), QStringLiteral("renal"))); })
                               << "POST /v2/search/click" << QByteArray(R"({"q":"renal","bucket":"error","id":"h9"})");
    }
    void callShapes() {
        QFETCH(SearchCall, call);
        QFETCH(QString, sent);
        QFETCH(QByteArray, body);
        // The fallback answers whatever route is called, so a wrong method or path shows up in the
        // comparison of the sent text.
        world_->net().setFallback(Answer::json(200, R"({"success":true,"data":{}})"));
        call(*service_);
        QCOMPARE(world_->net().requests.size(), 1);
        const HttpRequest& r = world_->net().requests.first();
        // The path of an empty string is the bare prefix, and its length is what gets cut from the
        // front.
        QString shown = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.url.path().mid(StudyWorld::path(QString()).size());
        if (!r.url.query().isEmpty()) shown += QLatin1Char('?') + r.url.query(QUrl::FullyDecoded);
        QCOMPARE(shown, sent);
        QCOMPARE(r.body, body);
        QVERIFY(!r.headers.value("Authorization").isEmpty());
    }

    // A saved search counts as saved only for a 200 whose "success" is true; the overview reads
    // its two inner objects leniently and needs "success" true.
    void saveAndOverviewReplies() {
        const QString saved = StudyWorld::path("/v2/search/saved");
        // The replies are used in order, one per request, so three identical calls differ only in
        // the answer they get.
        world_->net().on("POST", saved, QList<Answer>{Answer::json(201, R"({"success":true})"), Answer::json(200, R"({"success":false})"),
                                                     Answer::json(200, R"({"success":true})")});
        QVERIFY(!awaitTask(service_->saveSearch("a1")));
        QVERIFY(!awaitTask(service_->saveSearch("a1")));
        QVERIFY(awaitTask(service_->saveSearch("a1")));
        const QString overview = StudyWorld::path("/v2/search/topic-overview");
        // The number 4.9 reads as 4, the string "75" as 0, and a list where the counts object
        // belongs leaves all five counts at 0.
        world_->net().on("GET", overview, QList<Answer>{
            Answer::json(200, R"({"success":true,"data":{"topic_name":"Renal","mastery":{"correct":3,"total":4.9,"pct":"75"},"counts":[1]}})"),
            Answer::json(200, R"({"success":false,"data":{"topic_name":"Renal"}})")});
        const std::optional<TopicOverview> t = awaitTask(service_->fetchTopicOverview("Renal"));
        QVERIFY(t);
        QCOMPARE(t->topicName, QStringLiteral("Renal"));
        QCOMPARE(t->correct, qint64(3));
        QCOMPARE(t->total, qint64(4));
        QCOMPARE(t->pct, qint64(0));
        QCOMPARE(t->mcq + t->notes + t->video + t->error + t->bookmark, qint64(0));
        // This takes the second scripted reply: its topic name is readable, but "success" false
        // still yields nothing.
        QVERIFY(!awaitTask(service_->fetchTopicOverview("Renal")));
    }

    void savedSearchDefaults() {
        // With neither label nor bucket in the JSON, the label falls back to the query text and
        // the bucket to "all".
        const SavedSearch s = SavedSearch::fromJson(json_kit::parse(QByteArray(R"({"_id":"s1","q":"shock"})")));
        QCOMPARE(s.label, QStringLiteral("shock"));
        QCOMPARE(s.bucket, QStringLiteral("all"));
    }

    // Recents: one entry per query whatever its case, newest first, at most twelve.
    void recents() {
        // Thirteen pushes, 0 to 12, exceed the limit by one, so "query 0" drops out. "QUERY 5"
        // then replaces "query 5" and moves to the front, keeping the size at 12.
        for (int i = 0; i < 13; ++i) service_->pushRecent(QStringLiteral("query %1").arg(i));
        service_->pushRecent(QStringLiteral("QUERY 5"));
        // One letter after trimming is not stored; otherwise it would be first in the list instead
        // of "QUERY 5".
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
    // Members are destroyed in reverse order of declaration, which matches cleanup(): service,
    // index, world. Keep this order.
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<OfflineSearchIndex> index_;
    std::unique_ptr<GlobalSearchService> service_;
};

REGISTER_TEST(GlobalSearchServiceTest);
#include "global_search_service_test.moc"
