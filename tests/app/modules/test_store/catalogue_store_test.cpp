#include <QSignalSpy>
#include <QTest>

#include "tests/app/modules/test_store/test_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using namespace test_store_testing;

namespace {

// A category reply: each entry "id:flags" where flags are "n" (not started), "p" (in progress),
// "c" (completed) or "-" (no progress flags at all).
QByteArray categories(const QStringList& entries) {
    Json list = Json::array();
    for (const QString& entry : entries) {
        const QString id = entry.section(QLatin1Char(':'), 0, 0);
        const QString flags = entry.section(QLatin1Char(':'), 1, 1);
        Json item{{"_id", id.toStdString()}, {"category_name", ("Subject " + id).toStdString()}};
        if (flags == QLatin1String("n")) item["isAttempt"] = false;
        if (flags == QLatin1String("p")) item.update(Json{{"isAttempt", true}, {"isCompleted", false}});
        if (flags == QLatin1String("c")) item.update(Json{{"isAttempt", true}, {"isCompleted", true}});
        list.push_back(item);
    }
    return QByteArray::fromStdString(list.dump());
}

QByteArray chapters(const QStringList& ids) {
    Json list = Json::array();
    for (const QString& id : ids)
        list.push_back(Json{{"sid", id.toStdString()}, {"subcategory_name", id.toStdString()}, {"examCount", 2},
                            {"isCompleted", false}, {"isAttempt", false}});
    return QByteArray::fromStdString(list.dump());
}

template <typename T>
QStringList ids(const QList<T>& list) {
    QStringList out;
    for (const auto& m : list) out << m.sId.value_or(QString());
    return out;
}

QStringList sids(const QList<TestSubCategoryModel>& list) {
    QStringList out;
    for (const auto& m : list) out << m.sid.value_or(QString());
    return out;
}

const QString kByType = QStringLiteral("/v3/getByCategoryByType");
const QString kAll = QStringLiteral("/v3/getByCategory");

}  // namespace

// The catalogue intents against the fake server: each reply kind, overlapping loads, the status
// filters and the lists that belong to one parent at a time.
class CatalogueStoreTest : public QObject {
    Q_OBJECT
private slots:
    void scopedLoadByReplyKind_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("opensOffline");
        const QStringList before{"x", "y", "z"};
        QTest::newRow("list") << Answer::json(200, categories({"a:n", "b:p"})) << false << QStringList{"a", "b"} << false;
        QTest::newRow("empty list") << Answer::json(200, "[]") << false << QStringList{} << false;
        QTest::newRow("server error") << Answer::json(500, categories({"bad:n"})) << false << QStringList{} << false;
        QTest::newRow("not json") << Answer::json(200, "<html>") << false << QStringList{} << false;
        QTest::newRow("no network") << Answer::fail(FakeTransport::Fault::Connection) << false << QStringList{} << false;
        QTest::newRow("offline") << Answer::json(200, categories({"a:n"})) << true << before << true;
    }
    // A scoped load replaces both lists with the reply, empties both on any failure (a 5xx body
    // is never read as categories), and offline opens the downloads without a request.
    void scopedLoadByReplyKind() {
        QFETCH(Answer, reply);
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        QFETCH(bool, opensOffline);
        StoreWorld w;
        w.on("GET", kByType, QList<Answer>{Answer::json(200, categories({"x:n", "y:n", "z:n"})), reply});
        awaitTask(w.store->onTestApiCallByType(nullptr, true, false));
        QCOMPARE(ids(w.store->filtterTestcategory()), (QStringList{"x", "y", "z"}));
        if (offline) w.goOffline();

        awaitTask(w.store->onTestApiCallByType(nullptr, false, true));
        QCOMPARE(ids(w.store->testcategory()), shown);
        QCOMPARE(ids(w.store->filtterTestcategory()), shown);
        QCOMPARE(w.routes.contains(TestCategoryStore::offlineRoute()), opensOffline);
        QVERIFY(!w.store->isLoading());
        const QList<HttpRequest> sent = w.requestsTo(kByType);
        // Offline nothing more goes out; online the retrying client may ask more than once.
        if (offline) QCOMPARE(sent.size(), 1);
        else QVERIFY(sent.size() >= 2);
        if (!offline) QCOMPARE(sent.last().url.query(), QStringLiteral("Neet_SS=false&INISS_ET=true"));
    }

    // A refresh that fails keeps what the last good load brought and never raises the flag.
    void failedRefreshKeepsTheLists() {
        StoreWorld w;
        w.on("GET", kAll, QList<Answer>{Answer::json(200, categories({"a:n", "b:c"})), Answer::json(503, "{}")});
        awaitTask(w.store->onTestApiCall(nullptr));
        QSignalSpy loading(w.store.get(), &TestCategoryStore::isLoadingChanged);
        awaitTask(w.store->onTestApiCall(nullptr, true));
        QVERIFY(w.sent("GET", kAll) >= 2);
        QCOMPARE(ids(w.store->testcategory()), (QStringList{"a", "b"}));
        QCOMPARE(ids(w.store->filtterTestcategory()), (QStringList{"a", "b"}));
        QCOMPARE(loading.count(), 0);
    }

    // Two loads of the categories overlap (a refresh, then a change of scope): the one started
    // last wins even when its reply comes first, and the flag stays up until both are done.
    void newestLoadWinsAndTheFlagWaitsForAll() {
        StoreWorld w;
        w.on("GET", kByType,
             QList<Answer>{Answer::json(200, categories({"old:n"})).after(900), Answer::json(200, categories({"new:n"})).after(100)});
        QSignalSpy loading(w.store.get(), &TestCategoryStore::isLoadingChanged);
        auto first = w.store->onTestApiCallByType(nullptr, true, false);
        auto second = w.store->onTestApiCallByType(nullptr, false, true);
        awaitTask(std::move(second));
        QVERIFY(w.store->isLoading());
        QCOMPARE(ids(w.store->testcategory()), QStringList{"new"});
        awaitTask(std::move(first));
        QCOMPARE(ids(w.store->testcategory()), QStringList{"new"});
        QVERIFY(!w.store->isLoading());
        QCOMPARE(loading.count(), 2);
    }

    // Every status of the filter over one list: "n" never attempted (no completion flag at all),
    // "p" in progress, "c" completed; a status text in another case matches nothing.
    void statusFilterRows_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("All") << QStringLiteral("All") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("Completed") << QStringLiteral("Completed") << QStringList{"c"};
        QTest::newRow("Not Started") << QStringLiteral("Not Started") << QStringList{"a", "d"};
        QTest::newRow("In Progress") << QStringLiteral("In Progress") << QStringList{"b"};
        QTest::newRow("other case changes nothing") << QStringLiteral("completed") << QStringList{"a", "b", "c", "d"};
    }
    void statusFilterRows() {
        QFETCH(QString, status);
        QFETCH(QStringList, shown);
        StoreWorld w;
        w.on("GET", kByType, Answer::json(200, categories({"a:n", "b:p", "c:c", "d:n"})));
        awaitTask(w.store->onTestApiCallByType(nullptr, true, false));
        awaitTask(w.store->statusCategoryFilter(nullptr, status));
        QCOMPARE(ids(w.store->filtterTestcategory()), shown);
        QCOMPARE(ids(w.store->testcategory()), (QStringList{"a", "b", "c", "d"}));  // the whole list stays
    }

    // The student's status stays in force when the list reloads; unknown texts, offline calls and
    // a list with an item lacking its flags leave the shown list as it was.
    void statusFilterOutlivesReloads() {
        StoreWorld w;
        w.on("GET", kByType,
             QList<Answer>{Answer::json(200, categories({"a:n", "b:p"})), Answer::json(200, categories({"a:n", "b:p", "c:p", "d:c"})),
                           Answer::json(200, categories({"a:n", "e:-"}))});
        awaitTask(w.store->onTestApiCallByType(nullptr, true, false));
        awaitTask(w.store->statusCategoryFilter(nullptr, QStringLiteral("In Progress")));
        QCOMPARE(ids(w.store->filtterTestcategory()), QStringList{"b"});

        awaitTask(w.store->statusCategoryFilter(nullptr, QStringLiteral("Done")));
        QCOMPARE(ids(w.store->filtterTestcategory()), QStringList{"b"});
        w.goOffline();
        awaitTask(w.store->statusCategoryFilter(nullptr, QStringLiteral("All")));
        QCOMPARE(ids(w.store->filtterTestcategory()), QStringList{"b"});
        QCOMPARE(w.routes, QStringList{TestCategoryStore::offlineRoute()});
        w.connectivity = QStringList{QStringLiteral("wifi")};

        awaitTask(w.store->onTestApiCallByType(nullptr, true, false));
        QCOMPARE(ids(w.store->testcategory()), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(ids(w.store->filtterTestcategory()), (QStringList{"b", "c"}));

        // A reply the filter cannot judge shows everything rather than a stale selection.
        awaitTask(w.store->onTestApiCallByType(nullptr, true, false));
        QCOMPARE(ids(w.store->filtterTestcategory()), (QStringList{"a", "e"}));
        awaitTask(w.store->statusCategoryFilter(nullptr, QStringLiteral("Completed")));
        QCOMPARE(ids(w.store->filtterTestcategory()), (QStringList{"a", "e"}));
    }

    // Opening another subject empties the chapters of the previous one at once, so they never
    // show under the new subject while its own are on their way; reopening the same subject keeps
    // them until the reply.
    void chaptersBelongToOneSubject() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/v3/getBySubcategory/cat1"), Answer::json(200, chapters({"s1", "s2"})));
        w.on("GET", QStringLiteral("/v3/getBySubcategory/cat2"), Answer::json(200, chapters({"t1"})).after(500));
        awaitTask(w.store->onSubCategoryApiCall(QStringLiteral("cat1")));
        QCOMPARE(sids(w.store->filtterTestSubcategory()), (QStringList{"s1", "s2"}));

        auto other = w.store->onSubCategoryApiCall(QStringLiteral("cat2"));
        QTRY_COMPARE(w.sent("GET", QStringLiteral("/v3/getBySubcategory/cat2")), 1);
        QVERIFY(w.store->testsubcategory().isEmpty());
        QVERIFY(w.store->filtterTestSubcategory().isEmpty());
        QCOMPARE(w.store->listOwner(TestCategoryStore::Level::subcategory), QStringLiteral("cat2"));
        awaitTask(std::move(other));
        QCOMPARE(sids(w.store->filtterTestSubcategory()), QStringList{"t1"});
    }

    void testListPathByLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("path");
        QTest::newRow("category") << "category" << "/getTestByCategory/";
        QTest::newRow("subcategory") << "subcategory" << "/gettestBySubcategory/";
        QTest::newRow("topic") << "topic" << "/v4/getTestByTopic/";
        QTest::newRow("unknown level") << "chapter" << "/getTestByCategory/";
    }
    // Each level asks its own path; an id with a slash stays one path segment.
    void testListPathByLevel() {
        QFETCH(QString, level);
        QFETCH(QString, path);
        StoreWorld w;
        w.net.setFallback(Answer::json(200, "[]"));
        awaitTask(w.store->onTestExamByCategoryApiCall(QStringLiteral("a/b c"), level));
        QCOMPARE(w.net.requests.size(), 1);
        const QByteArray sent = w.net.requests.first().url.toEncoded();
        QVERIFY2(sent.endsWith((path + QStringLiteral("a%2Fb%20c")).toUtf8()), sent.constData());
    }

    // A series' papers that did not come or could not be read (a limit sent as a number, as a
    // rewriting proxy may) leave the list empty and marked unread, so the page tells them from a
    // series without tests; a readable answer, empty or not, clears the mark.
    void seriesPapersUnreadAreMarked_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("unread");
        QTest::newRow("readable") << Answer::json(200, R"([{"_id": "p1", "exam_name": "Mock", "time_duration": "00:15:00"}])") << false;
        QTest::newRow("none") << Answer::json(200, "[]") << false;
        QTest::newRow("a limit sent as a number") << Answer::json(200, R"([{"_id": "p1", "exam_name": "Mock", "time_duration": 480}])") << true;
        QTest::newRow("server error") << Answer::json(500, "{}") << true;
    }
    void seriesPapersUnreadAreMarked() {
        QFETCH(Answer, reply);
        QFETCH(bool, unread);
        StoreWorld w;
        w.on("GET", QStringLiteral("/v3/getAllTest/series-1"), QList<Answer>{reply, Answer::json(200, "[]")});
        awaitTask(w.store->onAllTestExamByCategoryApiCall(QStringLiteral("series-1")));
        QCOMPARE(w.store->alltestexamUnread(), unread);
        QCOMPARE(w.store->alltestexam().isEmpty(), unread || reply.body == "[]");
        awaitTask(w.store->onAllTestExamByCategoryApiCall(QStringLiteral("series-1")));
        QVERIFY(!w.store->alltestexamUnread());
    }
};

REGISTER_TEST(CatalogueStoreTest);
#include "catalogue_store_test.moc"
