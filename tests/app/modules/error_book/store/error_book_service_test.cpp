/*
 * Drives ErrorBookService, and the ApiService calls that affect its cache, against a fake
 * transport. Apart from searchRows, each test builds a ServiceWorld, sets the answers for the
 * paths it needs, awaits the calls and then judges by the results, the requests sent and the rows
 * queued. Whether a reply was cached is read from request counts: a repeated read that adds no
 * request came from the cache. The preferences, clock source, reply cache and offline queue are
 * shared by the whole process, so ServiceWorld has to be set up before the first call of a test.
 */
#include <QTest>
#include <QUrlQuery>

#include "app/api_service/api_service.h"
#include "app/api_service/figure_reply_caches.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/report_by_category_model.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/services/cache/cached_http.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using EbAnswer = FakeTransport::Answer;
// Asks for one report by submission on the API.
using SubmitCall = std::function<void()>;
// Lets a test column hold the callable, since Qt Test keeps column values by their meta type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SubmitCall)

namespace {

// Keeps only the path of the address, which is how the fake transport's answers are registered and
// counted. The query is not part of it, so one answer serves every scope and filter, and tests
// that care about the query read it from the recorded request.
QString ebPath(const QString& tail = {}) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/error-book") + tail).path(); }

// The smallest entry the tests need: an id, a question id and two options. It is shared by the
// retry reply and the list replies.
const QByteArray kEbEntry = R"({"_id": "eb-1", "question_id": "q-1", "retry_streak": 1, "question_options": ["a", "b"]})";

// A signed-in student, an empty cache and queue, a fake server and a virtual clock.
struct ServiceWorld {
    // The members already exist when this body runs, so the temporary storage is in place before
    // the cache, queue and preferences are touched. Both the cache and the queue are emptied,
    // since an earlier test's rows would upset the counts. The token is what signs the student in,
    // and without it the service sends nothing.
    ServiceWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        CachedHttp::clearAll();
        OfflineQueue::instance().resetForTesting();
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        // As the program's start does: the stored replies follow the student's work.
        FigureReplyCaches::followStudentActivity(&service);
    }
    // Runs before the members are destroyed, so the process-wide clock source is set back to null
    // while the virtual clock still exists. Otherwise it would go on pointing at a destroyed
    // object.
    ~ServiceWorld() {
        CachedHttp::clearAll();
        Clock::setSource(nullptr);
    }
    // Needs at least one recorded request, since last() may not be called on an empty list.
    QUrlQuery lastQuery() const { return QUrlQuery(fake.requests.last().url); }
    // Counts by tag, so rows that other features put in the same queue don't disturb the number.
    int queuedRetries() {
        int n = 0;
        for (const OfflineQueueRow& row : OfflineQueue::instance().listAll())
            if (row.tag == QLatin1String("error_book_retry")) ++n;
        return n;
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // service never outlives the storage folder.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    ErrorBookService service;
};

QString apiPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// The total is 1 whatever the items are. A test that expects a total of 0 therefore shows that the
// whole reply was thrown away, not just its entries.
QByteArray listReply(const QByteArray& items) { return "{\"success\": true, \"total\": 1, \"items\": " + items + "}"; }

// Runs one report call to its end; a refused one throws, which the caller's screen shows.
template <typename T>
void awaitSubmission(QCoro::Task<T> task) {
    // The result and the refusal are both dropped on purpose: the tests using this look only at
    // the requests that follow. Without the catch, a refused row would end in an exception before
    // those checks.
    try {
        awaitTask(std::move(task));
    } catch (const std::exception&) {
    }
}

}  // namespace

// The error-book client: the query of each read, what the cache answers and when it is dropped,
// the retry's outcomes and its offline queueing, the batch-check memo and the search rows.
class ErrorBookServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Expected queries are written out in full, so the order of the parameters is checked along
    // with their values. An empty topic and the type filter "all" add nothing, and the "all" scope
    // leaves out both scope and id.
    void listQuery_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("scopeId");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all sends no scope") << int(ScopeKind::all) << "" << "" << "status=active&sort=priority&limit=100&offset=0";
        QTest::newRow("mock") << int(ScopeKind::singleMock) << "ue-7" << ""
                              << "status=active&sort=priority&limit=100&offset=0&scope=mock&id=ue-7";
        // The values contain the query's own separator: "a&b" has to go out as a%26b, or the
        // server would read the id as "a" and a second parameter "b". The spaces in the topic go
        // out as %20.
        QTest::newRow("values encoded") << int(ScopeKind::series) << "a&b" << "Heart & lungs"
                                        << "status=active&sort=priority&limit=100&offset=0&scope=series&id=a%26b&filter_topic=Heart%20%26%20lungs";
    }
    void listQuery() {
        QFETCH(int, scope);
        QFETCH(QString, scopeId);
        QFETCH(QString, topic);
        QFETCH(QString, expected);
        ServiceWorld w;
        w.fake.on("GET", ebPath(), EbAnswer::json(200, listReply("[]")));
        awaitTask(w.service.list(100, ScopeKind(scope), scopeId, SortKind::priority, QStringLiteral("active"), ErrorBookListFilters{ErrorType::all, topic, {}, false}));
        // The fully encoded form is compared so that the escapes stay visible; a decoded query
        // could not show whether the "&" in a value was escaped.
        QCOMPARE(w.fake.requests.last().url.query(QUrl::FullyEncoded), expected);
        QCOMPARE(w.fake.requests.last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    // The two reads treat the "all" scope differently: the summary sends no query, while the
    // comparison with toppers sends scope=all together with an id.
    void scopeQueries() {
        ServiceWorld w;
        w.fake.on("GET", ebPath("/summary"), EbAnswer::json(200, R"({"success": true, "summary": {"active": 3}})"));
        w.fake.on("GET", ebPath("/vs-toppers"), EbAnswer::json(200, R"({"success": true, "gap": {"accuracy": 4}})"));
        QCOMPARE(awaitTask(w.service.summary(ScopeKind::all, {}))->active, qint64(3));
        QVERIFY(w.fake.requests.last().url.query().isEmpty());
        QVERIFY(awaitTask(w.service.vsToppers(ScopeKind::all, {})));
        QCOMPARE(w.lastQuery().queryItemValue("scope"), QStringLiteral("all"));
        // Only the presence of the key is checked. Its value is empty here, as no scope id was
        // given.
        QVERIFY(w.lastQuery().hasQueryItem("id"));
    }

    // A failed or refused list is the empty result and gives the search index nothing; a reply
    // whose entry holds a list key of the wrong kind fails as a whole.
    void listFailures_data() {
        QTest::addColumn<QByteArray>("body");
        // The reply does hold an entry, so the empty result comes from the success flag and not
        // from a lack of items.
        QTest::newRow("success false") << QByteArray(R"({"success": false, "items": [{"_id": "x", "question_id": "q"}]})");
        QTest::newRow("not json") << QByteArray("<html>");
        // The text "A" where a list of options belongs makes the entry's reader throw, and the
        // list call turns that into the empty result instead of passing the exception on.
        QTest::newRow("bad options") << listReply(R"([{"_id": "x", "question_id": "q", "question_options": "A"}])");
    }
    void listFailures() {
        QFETCH(QByteArray, body);
        ServiceWorld w;
        int indexed = 0;
        // Adds up the rows handed to the search index, so even one row from a failed reply would
        // show as a count above 0.
        w.service.setSearchIndexer([&indexed](const QList<ErrorBookSearchRow>& rows) { indexed += int(rows.size()); });
        w.fake.on("GET", ebPath(), EbAnswer::json(200, body));
        const ErrorBookListResult r = awaitTask(w.service.list(10, ScopeKind::all, {}, SortKind::recency, QStringLiteral("active")));
        QVERIFY(r.entries.isEmpty());
        QCOMPARE(r.total, qint64(0));
        QCOMPARE(indexed, 0);
    }

    // An entry gives up to three search rows: its card id, its topic and its question text. The
    // first entry has no question id to point at and gives none, so three rows come from two
    // entries.
    void searchRows() {
        ErrorBookEntry full;
        full.questionId = QStringLiteral("q-1");
        full.mcqDisplayId = QStringLiteral("CARD-1");
        full.topicName = QStringLiteral("Heart Failure");
        full.questionText = QString(200, QLatin1Char('x'));
        ErrorBookEntry noId = full;
        noId.questionId.clear();
        const QList<ErrorBookSearchRow> rows = ErrorBookService::searchRowsFor({noId, full});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (ErrorBookSearchRow{"mcq_id", "CARD-1", "q-1", "morventazqd://mcq/q-1"}));
        // The topic's reference is built from its name in lower case, with the space kept.
        QCOMPARE(rows[1].refId, QStringLiteral("errorbook_heart failure"));
        // The label is cut: a question of 200 characters gives a label of 80.
        QCOMPARE(rows[2].label.size(), 80);
    }

    // A retry's reply: the entry on success (cached replies dropped), a queued replay for any
    // 5xx and a transport failure (cached replies dropped too), nothing at all for a refusal.
    void retryOutcomes_data() {
        QTest::addColumn<EbAnswer>("answer");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<int>("queued");
        QTest::addColumn<bool>("cacheDropped");
        QTest::newRow("200") << EbAnswer::json(200, "{\"success\": true, \"entry\": " + kEbEntry + "}") << true << 0 << true;
        // Success alone is not enough. With no entry in the reply nothing is returned, nothing is
        // queued and the cached summary stays.
        QTest::newRow("200 without entry") << EbAnswer::json(200, R"({"success": true})") << false << 0 << false;
        QTest::newRow("404") << EbAnswer::json(404, R"({"success": false})") << false << 0 << false;
        // The retry did not reach the book, so it is kept for a later replay. The cached counts
        // are dropped all the same, so the next look asks the server again.
        QTest::newRow("500 is queued") << EbAnswer::json(500, "{}") << false << 1 << true;
        QTest::newRow("503 after the retries") << EbAnswer::json(503, "{}") << false << 1 << true;
        QTest::newRow("offline") << EbAnswer::fail(FakeTransport::Fault::Connection) << false << 1 << true;
    }
    void retryOutcomes() {
        QFETCH(EbAnswer, answer);
        QFETCH(bool, entry);
        QFETCH(int, queued);
        QFETCH(bool, cacheDropped);
        ServiceWorld w;
        w.fake.on("GET", ebPath("/summary"), EbAnswer::json(200, R"({"success": true, "summary": {"active": 3}})"));
        // Fills the cache first. Without this read the summary at the end would need a request in
        // every row, and the cacheDropped column would prove nothing.
        awaitTask(w.service.summary(ScopeKind::all, {}));
        // The entry id passed below is "eb/1". Its slash is written as %2F in the path, so it does
        // not read as one more path segment.
        w.fake.on("POST", ebPath("/eb%2F1/retry"), answer);
        // A retry the server took moved the book's counts: the pages kept under this one (the
        // home's card) hear of it as work done.
        int told = 0;
        QObject listener;
        StudentActivity::follow(&listener, StudentActivity::Kind::activityRecorded, [&told] { ++told; });
        const std::optional<ErrorBookEntry> updated = awaitTask(w.service.retry(QStringLiteral("eb/1"), true, 12));
        QCOMPARE(updated.has_value(), entry);
        // Gives the event loop a turn, as the listener is not told within the retry call itself;
        // checking at once could miss the notice.
        QTest::qWait(1);
        // Only a retry that came back with an entry is told as work. A queued one drops the cached
        // replies but tells nobody: the 500 row has one queued row, a dropped cache and told at 0.
        QCOMPARE(told > 0, entry);
        QCOMPARE(w.queuedRetries(), queued);
        const QByteArray body = w.fake.requests.last().body;
        // Both sides are compared as Json values, so the order of the keys in the body does not
        // matter.
        QVERIFY(json_kit::parse(body) == Json({{"is_correct", true}, {"time_spent_seconds", 12}}));
        const int before = w.fake.count("GET", ebPath("/summary"));
        awaitTask(w.service.summary(ScopeKind::all, {}));
        // The difference isolates this last read: 1 means the cache had been emptied and the
        // server was asked, 0 means the first reply was still in use.
        QCOMPARE(w.fake.count("GET", ebPath("/summary")) - before, cacheDropped ? 1 : 0);
    }

    // A paper submitted (its report asked for by submission) puts its wrong answers in the book:
    // the cached list and counts go, so the next look reads the book afresh. A submission the
    // server refused changes nothing.
    void submittedPaperDropsCachedBook_data() {
        QTest::addColumn<SubmitCall>("submit");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // Wraps a report call so that the table can hold it and the test can run it later. The
        // ApiService is made when the wrapper is called, by which time the test's ServiceWorld
        // exists, and not while the table is built. As a temporary it lives until awaitSubmission
        // returns, so it outlasts the task that uses it.
        const auto call = [](auto method) { return SubmitCall([method] { awaitSubmission(method(ApiService())); }); };
        QTest::newRow("timed test") << call([](const ApiService& a) { return a.reportsByExam(QStringLiteral("ue-1")); })
                                    << "/v2/getReportBySubmitV2/ue-1" << 200;
        QTest::newRow("mock") << call([](const ApiService& a) { return a.reportsByMasterExam(QStringLiteral("ue-1")); })
                              << "/v2/getReportBySubmit/ue-1" << 200;
        QTest::newRow("custom test") << call([](const ApiService& a) { return a.reportsByCustomTestExam(QStringLiteral("ue-1")); })
                                     << "/getCustomReportBySubmit/ue-1" << 200;
        QTest::newRow("daily quiz") << call([](const ApiService& a) { return a.reportsByQuizExam(QStringLiteral("ue-1")); })
                                    << "/QuizUserExam/getReportBySubmit/ue-1" << 200;
        // Uses the same call as the first row with a 404 in place of 200, so the status is the
        // only reason for the different outcome.
        QTest::newRow("refused submission") << call([](const ApiService& a) { return a.reportsByExam(QStringLiteral("ue-1")); })
                                            << "/v2/getReportBySubmitV2/ue-1" << 404;
    }
    void submittedPaperDropsCachedBook() {
        QFETCH(SubmitCall, submit);
        QFETCH(QString, path);
        QFETCH(int, status);
        ServiceWorld w;
        w.fake.on("GET", ebPath(), EbAnswer::json(200, listReply("[" + kEbEntry + "]")));
        w.fake.on("GET", ebPath("/summary"), EbAnswer::json(200, R"({"success": true, "summary": {"active": 1}})"));
        // Reads both cached replies, the list and the summary, so one look costs two requests when
        // nothing is cached and none when both are.
        const auto look = [&w] {
            awaitTask(w.service.list(100, ScopeKind::all, {}, SortKind::priority, QStringLiteral("active")));
            awaitTask(w.service.summary(ScopeKind::all, {}));
        };
        look();
        look();
        QCOMPARE(w.fake.count("GET", ebPath()) + w.fake.count("GET", ebPath("/summary")), 2);  // the second look is cached
        w.fake.on("GET", apiPath(path), EbAnswer::json(status, R"({"mymark": 4})"));
        submit();
        // Makes sure the report really was asked for, as awaitSubmission would hide a call that
        // failed before sending anything.
        QCOMPARE(w.fake.count("GET", apiPath(path)), 1);
        look();
        // A report the server gave drops both replies, so the third look adds 2 and the total is
        // 4; after a refusal it adds none and stays at 2.
        const int fresh = status == 200 ? 2 : 0;
        QCOMPARE(w.fake.count("GET", ebPath()) + w.fake.count("GET", ebPath("/summary")), 2 + fresh);
    }

    // A practice answer is judged as it is saved, so the book may have grown: the cached list and
    // counts go, or the home's earlier read of an empty book would stand beside a fresh list.
    // A write the server did not take changes nothing.
    void savedPracticeAnswerDropsCachedBook_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fresh");
        QTest::newRow("saved") << 201 << 2;
        QTest::newRow("refused") << 400 << 0;
    }
    void savedPracticeAnswerDropsCachedBook() {
        QFETCH(int, status);
        QFETCH(int, fresh);
        ServiceWorld w;
        w.fake.on("GET", ebPath(), EbAnswer::json(200, listReply("[" + kEbEntry + "]")));
        w.fake.on("GET", ebPath("/summary"), EbAnswer::json(200, R"({"success": true, "summary": {"active": 1}})"));
        const auto look = [&w] {
            awaitTask(w.service.list(100, ScopeKind::all, {}, SortKind::priority, QStringLiteral("active")));
            awaitTask(w.service.summary(ScopeKind::all, {}));
        };
        look();
        w.fake.on("POST", apiPath("/CustomUserAnswer/create"), EbAnswer::json(status, R"({"_id": "a-1"})"));
        // A practice answer with an option chosen and marked as attempted. Its question is the one
        // in the cached entry, but the whole cached list and summary go, not just that entry.
        ApiService::AnswerWrite answer;
        answer.userExamId = QStringLiteral("ue-practice");
        answer.questionId = QStringLiteral("q-1");
        answer.selectedOption = QStringLiteral("B");
        answer.attempted = true;
        awaitSubmission(ApiService().userAnswerExamCustomTest(answer));
        QCOMPARE(w.fake.count("POST", apiPath("/CustomUserAnswer/create")), 1);
        QTest::qWait(1);  // the work is told on the next turn of the event loop
        look();
        // The first look accounts for 2. A saved answer makes the second look ask for both again,
        // giving 4, while a refused one leaves the total at 2.
        QCOMPARE(w.fake.count("GET", ebPath()) + w.fake.count("GET", ebPath("/summary")), 2 + fresh);
    }

    // Two retries of the same entry made offline are separate attempts with different answers and
    // times. The second neither replaces the first nor merges with it, so both can be replayed.
    void twoOfflineRetriesBothKept() {
        ServiceWorld w;
        w.fake.on("POST", ebPath("/eb-1/retry"), EbAnswer::fail(FakeTransport::Fault::Connection));
        awaitTask(w.service.retry(QStringLiteral("eb-1"), true, 5));
        awaitTask(w.service.retry(QStringLiteral("eb-1"), false, 6));
        QCOMPARE(w.queuedRetries(), 2);
    }

    // Follows the batch check's memory through its life: the ids it asks for, the answers it
    // keeps, the moment they expire and the clearing.
    void checkBatchMemo() {
        ServiceWorld w;
        // The null for "b" is an answer too: the question is known not to be in the book. The
        // number 3 is not a type key, so the type of "a" falls back to incorrect.
        w.fake.on("POST", ebPath("/check-batch"), EbAnswer::json(200, R"({"success": true, "items": {"a": {"last_answer": "C", "error_type": 3}, "b": null}})"));
        const auto first = awaitTask(w.service.checkBatch({"b", "a", "b", ""}));
        // The ids b, a, b and an empty one go out as b, a: the repeat and the empty id are left
        // out, and the order of first appearance is kept.
        QVERIFY(json_kit::parse(w.fake.requests.last().body) == Json({{"question_ids", {"b", "a"}}}));
        QVERIFY(first.value("a").has_value());
        QCOMPARE(first.value("a")->lastAnswer, QStringLiteral("C"));
        QCOMPARE(first.value("a")->errorType, ErrorType::incorrect);
        // The id is in the result but holds no entry, so a caller can tell "not in the book" from
        // "not answered".
        QVERIFY(first.contains("b") && !first.value("b").has_value());
        // The memory works per id and not per list, so another order of the same ids needs no
        // request. It covers "b" as well, whose answer was null.
        awaitTask(w.service.checkBatch({"a", "b"}));
        QCOMPARE(w.fake.count("POST", ebPath("/check-batch")), 1);
        // Answered from memory for five whole minutes, asked again from then on.
        w.clock.advance(5 * 60'000 - 1);
        awaitTask(w.service.checkBatch({"a", "b"}));
        QCOMPARE(w.fake.count("POST", ebPath("/check-batch")), 1);
        // Brings the age from 299,999 ms to exactly 300,000 ms, where the answers no longer count
        // as fresh. The check just before did not renew them, so the age runs from the fetch and
        // not from the last use.
        w.clock.advance(1);
        awaitTask(w.service.checkBatch({"a", "b"}));
        QCOMPARE(w.fake.count("POST", ebPath("/check-batch")), 2);
        // No time passes between the last fetch and this call, so the third request can only come
        // from the memory being emptied.
        w.service.clearAll();  // sign-out
        awaitTask(w.service.checkBatch({"a", "b"}));
        QCOMPARE(w.fake.count("POST", ebPath("/check-batch")), 3);
    }

    // A failed bulk change is told apart from one that changed nothing.
    void bulkResults_data() {
        // A failure has no value while a change of nothing has the value 0, so the two need
        // different marks in the table.
        QTest::addColumn<EbAnswer>("answer");
        QTest::addColumn<qint64>("result");  // -1: the change failed
        QTest::newRow("updated") << EbAnswer::json(200, R"({"success": true, "updated": 2})") << qint64(2);
        // A success without "updated" counts as 0 changed, not as a failure.
        QTest::newRow("none updated") << EbAnswer::json(200, R"({"success": true})") << qint64(0);
        QTest::newRow("refused") << EbAnswer::json(200, R"({"success": false})") << qint64(-1);
        QTest::newRow("server error") << EbAnswer::json(500, "{}") << qint64(-1);
    }
    void bulkResults() {
        QFETCH(EbAnswer, answer);
        QFETCH(qint64, result);
        ServiceWorld w;
        // With no ids there is nothing to change: the answer is 0 at once, and the next line
        // checks that no request was sent for it.
        QCOMPARE(awaitTask(w.service.bulkGraduate({})), std::optional<qint64>(0));
        QCOMPARE(w.fake.requests.size(), 0);
        w.fake.on("POST", ebPath("/bulk-snooze"), answer);
        // The missing value of a failed change is turned into the table's -1, which no real count
        // can be.
        QCOMPARE(awaitTask(w.service.bulkSnooze(7, {"e1", "e2"})).value_or(-1), result);
        QVERIFY(json_kit::parse(w.fake.requests.last().body) == Json({{"entry_ids", {"e1", "e2"}}, {"days", 7}}));
    }

    // Checks the body built for a practice set and the reading of its reply. The bare 3 among the
    // entries is not an object and is skipped, so one entry is left.
    void customSetBody() {
        ServiceWorld w;
        w.fake.on("POST", ebPath("/build-custom-set"), EbAnswer::json(200, R"({"success": true, "entries": [{"entry_id": "e1"}, 3]})"));
        const QList<CustomSetEntry> set = awaitTask(w.service.buildCustomSet(20, {"t1"}, {}, {}, {"x1"}));
        QCOMPARE(set.size(), 1);
        // The two empty lists of ids leave no key under "scopes"; only topics and exams are sent.
        // The last two flags are not passed in, so false for graduated entries and true for
        // shuffling are what the service sends by default.
        QVERIFY(json_kit::parse(w.fake.requests.last().body) ==
                Json({{"scopes", {{"topic_ids", {"t1"}}, {"exam_ids", {"x1"}}}}, {"count", 20}, {"include_graduated", false}, {"shuffle", true}}));
    }

    // The bookmark goes through the MCQ toggle with an empty exam id, and its outcome is passed
    // on as it is: taken, queued or refused (a missing or failing toggle refuses).
    void bookmarkThroughToggle_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("throws");
        QTest::newRow("taken") << int(ErrorBookBookmark::taken) << false;
        QTest::newRow("queued") << int(ErrorBookBookmark::queued) << false;
        QTest::newRow("refused") << int(ErrorBookBookmark::refused) << false;
        // The outcome column says taken, but the toggle throws before it can return it, so the
        // expected result is refused.
        QTest::newRow("toggle fails") << int(ErrorBookBookmark::taken) << true;
    }
    void bookmarkThroughToggle() {
        QFETCH(int, outcome);
        QFETCH(bool, throws);
        ServiceWorld w;
        // Without a toggle the call still completes and refuses, so a caller needs no check of its
        // own before bookmarking.
        QCOMPARE(awaitTask(w.service.bookmark(QStringLiteral("q-1"))), ErrorBookBookmark::refused);  // no toggle yet
        QStringList calls;
        // The ids are taken by value, so they are kept in the coroutine's own frame, while the
        // list of calls is shared with the test by reference and is read after the await.
        w.service.setBookmarkToggle([&calls, outcome, throws](QString examId, QString questionId) -> QCoro::Task<ErrorBookBookmark> {
            calls << examId + QLatin1Char('|') + questionId;
            // The co_return below makes this a coroutine, so the exception is stored in the task
            // and comes out where the service awaits it, not at the call itself.
            if (throws) throw std::runtime_error("offline");
            co_return ErrorBookBookmark(outcome);
        });
        QCOMPARE(awaitTask(w.service.bookmark(QStringLiteral("q-1"))), throws ? ErrorBookBookmark::refused : ErrorBookBookmark(outcome));
        // Exactly one call is recorded: the bookmark refused before the toggle was set is not kept
        // and sent later. Nothing stands before the bar because the exam id is empty.
        QCOMPARE(calls, QStringList{"|q-1"});
    }

    // Removing the token alone is enough, though the user id is still stored. Reads give the empty
    // result, and a retry is neither sent nor queued, unlike one made offline while signed in.
    void signedOutSendsNothing() {
        ServiceWorld w;
        Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY(awaitTask(w.service.list(10, ScopeKind::all, {}, SortKind::priority, QStringLiteral("active"))).entries.isEmpty());
        QVERIFY(!awaitTask(w.service.retry(QStringLiteral("eb-1"), true, 1)));
        QCOMPARE(w.fake.requests.size(), 0);
        QCOMPARE(w.queuedRetries(), 0);
    }
};

REGISTER_TEST(ErrorBookServiceTest);
#include "error_book_service_test.moc"
