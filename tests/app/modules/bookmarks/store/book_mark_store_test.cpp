#include <QSignalSpy>
#include <QTest>

#include "tests/support/test_registry.h"
#include <QUrlQuery>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/bookmarks/store/book_mark_store.h"
#include "app/modules/bookmarks/store/bookmark_revision_gatherer.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/inline_tree_cache.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

using testing_support::awaitTask;
using BmAnswer = testing_support::FakeTransport::Answer;

namespace {

QString bmPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot()).path() + tail; }

// A signed-in student, a fake server, a virtual clock and a connectivity report the test sets.
struct BmWorld {
    BmWorld() {
        messenger.makeCurrent();
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        store = std::make_unique<BookMarkStore>();
    }
    ~BmWorld() {
        store.reset();
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
    }
    void on(const QByteArray& method, const QString& tail, QList<BmAnswer> answers) { net.on(method, bmPath(tail), answers); }
    void on(const QByteArray& method, const QString& tail, BmAnswer answer) { on(method, tail, QList<BmAnswer>{answer}); }
    int sent(const QString& tail) const { return net.count("GET", bmPath(tail)); }

    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    testing_support::FakeTransport net;
    VirtualClock clock;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    std::unique_ptr<BookMarkStore> store;
};

const QByteArray kBmCategories = R"([{"category_id": "c1", "category_name": "Cardiology"}, {"category_id": "c2", "category_name": "Neurology"}])";

QStringList bmExamIds(const QList<BookMarkByExamListModel>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.examId.value_or(QString());
    return out;
}

}  // namespace

// The bookmark tree's store: one level per action, the shared loading flag, offline starts,
// failures, reply shapes and the request forms.
class BookMarkStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Offline: no request, the list kept, loading false at the end (both category actions).
    void offlineCategoriesKeepTheList() {
        BmWorld w;
        w.on("GET", "/v2/getbookmarklistcategory", BmAnswer::json(200, kBmCategories));
        awaitTask(w.store->onMasterBookMarkCategoryApiCall());
        QCOMPARE(w.store->masterBookmarkCategory().size(), 2);
        w.connectivity = QStringList{QStringLiteral("none")};
        awaitTask(w.store->onMasterBookMarkCategoryApiCall());
        awaitTask(w.store->onBookMarkCategoryApiCall());
        QCOMPARE(w.sent("/v2/getbookmarklistcategory"), 1);
        QCOMPARE(w.sent("/getbookmarklistcategory"), 0);
        QCOMPARE(w.store->masterBookmarkCategory().size(), 2);
        QVERIFY(!w.store->isLoading());
        QVERIFY(!w.store->isConnected());
    }

    // A failed reload empties the level; a 5xx body shaped like a list is never published.
    void failuresEmptyTheLevel_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500 with a list") << 500 << QByteArray(R"([{"exam_id": "x"}])");
        QTest::newRow("404") << 404 << QByteArray("{}");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        QTest::newRow("a number") << 200 << QByteArray("7");
    }
    void failuresEmptyTheLevel() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        BmWorld w;
        w.on("GET", "/v2/getBookmarkExamList/c1", {BmAnswer::json(200, R"([{"exam_id": "e1"}])"), BmAnswer::json(status, body)});
        awaitTask(w.store->onMasterBookMarkExamListApiCall(QStringLiteral("c1")));
        QCOMPARE(bmExamIds(w.store->masterbookMarkByExam()), QStringList{"e1"});
        awaitTask(w.store->onMasterBookMarkExamListApiCall(QStringLiteral("c1")));
        QVERIFY(w.store->masterbookMarkByExam().isEmpty());
    }

    // A single object where a list is expected is published as one element (the lenient levels).
    void singleObjectIsOneElement() {
        BmWorld w;
        w.on("GET", "/getbooklistTopic/t1", BmAnswer::json(200, R"({"exam_id": "e9", "exam_name": "Mock"})"));
        awaitTask(w.store->onBookMarkExamByCategoryApiCall(QStringLiteral("t1"), QStringLiteral("topic")));
        QCOMPARE(bmExamIds(w.store->bookMarkByExam()), QStringList{"e9"});
    }

    // The level picks the path; anything unknown asks the category path.
    void levelPicksThePath_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("path");
        QTest::newRow("category") << "category" << "/getbooklistcategory/n1";
        QTest::newRow("subcategory") << "subcategory" << "/getbooklistSubcategory/n1";
        QTest::newRow("topic") << "topic" << "/getbooklistTopic/n1";
        QTest::newRow("other") << "chapter" << "/getbooklistcategory/n1";
    }
    void levelPicksThePath() {
        QFETCH(QString, level);
        QFETCH(QString, path);
        BmWorld w;
        w.on("GET", path, BmAnswer::json(200, "[]"));
        awaitTask(w.store->onBookMarkExamByCategoryApiCall(QStringLiteral("n1"), level));
        QCOMPARE(w.sent(path), 1);
    }

    // Attempts 1, 3, 2 (and one without a count) are published 3, 2, 1, then the one without.
    void attemptsByCountDescending() {
        BmWorld w;
        w.on("GET", "/getbookmarkAttempt/e1", BmAnswer::json(200, R"([{"userExam_id": "a", "isAttemptcount": 1},
            {"userExam_id": "none"}, {"userExam_id": "c", "isAttemptcount": 3}, {"userExam_id": "b", "isAttemptcount": 2.0}])"));
        awaitTask(w.store->onBookMarkExamTypeApiCall(QStringLiteral("e1")));
        QStringList order;
        for (const auto& a : w.store->bookMarkByExamType()) order << a.userExamId.value_or(QString());
        QCOMPARE(order, (QStringList{"c", "b", "a", "none"}));
    }

    // The regular categories come from the response cache within the hour.
    void categoriesCachedForAnHour() {
        BmWorld w;
        w.on("GET", "/getbookmarklistcategory", BmAnswer::json(200, kBmCategories));
        awaitTask(w.store->onBookMarkCategoryApiCall());
        w.clock.advance(30 * 60 * 1000);
        awaitTask(w.store->onBookMarkCategoryApiCall());
        QCOMPARE(w.sent("/getbookmarklistcategory"), 1);
        QCOMPARE(w.store->bookmarkCategory().size(), 2);
    }

    // The builder's form: "id" once per id in order, then "type"; ids and kinds with spaces,
    // "&" or "#" are percent-encoded, so they can never add a parameter.
    void multiIdQueryIsEncoded() {
        BmWorld w;
        w.on("GET", "/getBookmarkSubcategoryList", BmAnswer::json(200, "[]"));
        awaitTask(w.store->onBookMarkSubCategoryApiCallv2({QStringLiteral("a&b"), QStringLiteral("c 1")}, QStringLiteral("Mcq Bookmark#x")));
        QCOMPARE(w.net.requests.size(), 1);
        const QUrlQuery query(w.net.requests.last().url);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("id"), QUrl::FullyDecoded), (QStringList{"a&b", "c 1"}));
        QCOMPARE(query.allQueryItemValues(QStringLiteral("type"), QUrl::FullyDecoded), QStringList{"Mcq Bookmark#x"});
    }

    // An id goes into the path as one encoded segment.
    void pathIdIsOneSegment() {
        BmWorld w;
        awaitTask(w.store->onBookMarkQuestionListApiCall(QStringLiteral("a/b?c")));
        QCOMPARE(w.net.requests.size(), 1);
        const QUrl sent = w.net.requests.last().url;
        QVERIFY2(sent.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/getbookmarks/a%2Fb%3Fc")), qPrintable(sent.toString()));
        QVERIFY(!sent.hasQuery());
    }

    // One action's end never clears the flag while another still waits; the newest reply of a
    // list wins even when an older one arrives later.
    void overlappingLoads() {
        BmWorld w;
        w.clock.setAutoAdvance(false);
        w.on("GET", "/getbookmarklistTopic/s1", BmAnswer::json(200, R"([{"topic_id": "old"}])").after(400));
        w.on("GET", "/getbookmarklistTopic/s2", BmAnswer::json(200, R"([{"topic_id": "new"}])").after(100));
        w.on("GET", "/getbookmarklistSubcategory/c1", BmAnswer::json(200, "[]").after(50));
        QSignalSpy loading(w.store.get(), &BookMarkStore::isLoadingChanged);
        auto first = w.store->onBookMarkTopicApiCall(QStringLiteral("s1"));
        auto second = w.store->onBookMarkTopicApiCall(QStringLiteral("s2"));
        auto third = w.store->onBookMarkSubCategoryApiCall(QStringLiteral("c1"));
        QVERIFY(QTest::qWaitFor([&] { return w.store->isLoading(); }, 2000));
        w.clock.advance(60);
        QTest::qWait(20);
        QVERIFY(w.store->isLoading());  // the subcategory load ended, the topic loads still run
        w.clock.advance(500);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        awaitTask(std::move(third));
        QVERIFY(!w.store->isLoading());
        QCOMPARE(w.store->bookmarkTopic().size(), 1);
        QCOMPARE(w.store->bookmarkTopic().first().topicId.value_or(QString()), QStringLiteral("new"));
        QCOMPARE(loading.count(), 2);  // true once, false once
    }

    // The shared question rows: the store keeps one object, so a screen holding it sees reloads.
    void questionRowsAreShared() {
        BmWorld w;
        w.on("GET", "/getbookmarks/e1", BmAnswer::json(200, R"([{"question_id": "q1"}, {"question_id": "q2"}, {"question_id": "q1"}])"));
        const auto rows = w.store->bookMarkQuestionsList();
        awaitTask(w.store->onBookMarkQuestionListApiCall(QStringLiteral("e1")));
        QCOMPARE(rows->size(), 3);
        QSignalSpy changed(rows.get(), &BookmarkQuestionRows::changed);
        QCOMPARE(rows->removeQuestion(QStringLiteral("q1")), 2);
        QCOMPARE(rows->size(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rows->removeQuestion(QStringLiteral("zz")), 0);
        QCOMPARE(changed.count(), 1);
    }

    // Revision gathers exam by exam from each step's own reply: a failed exam adds nothing (not
    // the rows another screen left in the store), duplicates by text go, the categories come
    // from the store.
    void revisionGathersFromItsOwnReplies() {
        BmWorld w;
        w.on("GET", "/getbookmarklistcategory", BmAnswer::json(200, R"([{"category_id": "c1"}, {"category_id": ""}, {"category_id": "c2"}])"));
        w.on("GET", "/getbooklistcategory/c1", BmAnswer::json(200, R"([{"exam_id": "e1"}, {"exam_id": "e2"}])"));
        w.on("GET", "/getbooklistcategory/c2", BmAnswer::json(200, R"([{"exam_id": "e2"}, {"exam_id": "e3"}])"));
        w.on("GET", "/getbookmarks/e1", BmAnswer::json(200, R"([{"question_id": "q1", "question_text": "Same"}, {"question_id": "q2", "question_text": ""}])"));
        w.on("GET", "/getbookmarks/e2", BmAnswer::json(500, R"([{"question_id": "x", "question_text": "Server error"}])"));
        w.on("GET", "/getbookmarks/e3", BmAnswer::json(200, R"([{"question_id": "q3", "question_text": "Same"}, {"question_id": "q4", "question_text": "Other"}])"));
        w.on("GET", "/getbookmarks/stale", BmAnswer::json(200, R"([{"question_id": "s", "question_text": "Stale"}])"));
        awaitTask(w.store->onBookMarkQuestionListApiCall(QStringLiteral("stale")));
        const QList<bookmark_rules::Row> rows = awaitTask(bookmark_revision::gather(QPointer<BookMarkStore>(w.store.get()), bookmark_rules::BookmarkKind::regular));
        QStringList ids;
        for (const auto& r : rows) ids << r.questionId.value_or(QString());
        QCOMPARE(ids, (QStringList{"q1", "q4"}));
        QCOMPARE(w.sent("/getbooklistcategory/"), 0);  // the category without an id is skipped
        QCOMPARE(w.sent("/getbookmarks/e2"), 1);       // each exam once, in order
    }

    // The tree's branches live five minutes on the app clock, then the next read drops them;
    // refreshing a kind removes only that kind's modules.
    void treeCacheOnTheClock() {
        BmWorld w;
        w.clock.setAutoAdvance(false);
        InlineTreeCache& cache = InlineTreeCache::instance();
        cache.clear();
        cache.write(QStringLiteral("bm.sub"), QStringLiteral("c1"), QList<BookMarkSubCategoryModel>{BookMarkSubCategoryModel{}});
        cache.write(QStringLiteral("bm.master"), QString(), QList<BookMarkByExamListModel>{});
        w.clock.advance(InlineTreeCache::kLifetimeMs);
        QVERIFY(cache.read<QList<BookMarkSubCategoryModel>>(QStringLiteral("bm.sub"), QStringLiteral("c1")).has_value());
        QVERIFY(!cache.read<QList<BookMarkTopicModel>>(QStringLiteral("bm.sub"), QStringLiteral("c1")).has_value());
        w.clock.advance(1);
        QVERIFY(!cache.read<QList<BookMarkSubCategoryModel>>(QStringLiteral("bm.sub"), QStringLiteral("c1")).has_value());
        QVERIFY(!cache.contains(QStringLiteral("bm.sub"), QStringLiteral("c1")));
        cache.write(QStringLiteral("bm.sub"), QStringLiteral("c1"), QList<BookMarkSubCategoryModel>{});
        for (const char* m : {"bm.sub", "bm.topic", "bm.exam"}) cache.invalidateModule(QString::fromLatin1(m));
        QVERIFY(!cache.contains(QStringLiteral("bm.sub"), QStringLiteral("c1")));
        QVERIFY(cache.contains(QStringLiteral("bm.master"), QString()));
        cache.clear();
    }
};

REGISTER_TEST(BookMarkStoreTest);
#include "book_mark_store_test.moc"
