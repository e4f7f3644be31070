/*
 * Checks the bookmark calls of the API client against a fake transport: which request a call
 * sends, and what it makes of the reply. The two large tables, for lists and for writes, give in
 * each row a call, the expected verb and path, the faked status and body, and the short text to
 * which the outcome is reduced; a shared runner plays the row. The other tests build their own
 * ApiWorld, set the fake reply before making the call, and then read the recorded requests, the
 * pending queue rows or the number of list requests.
 */
#include <QTest>

#include "app/helpers/end_points.h"
#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/models/update_book_mark_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {

// Empty objects are enough here because the list rows look only at the number of parsed items. The
// bookmark list models must therefore accept an object with no members.
const QByteArray kTwo = "[{}, {}]";
// Expected paths are built from this constant and not from ApiService::allBookmarksId(), so a
// changed built-in id makes the tests fail instead of moving the expectation along with it.
const QString kAllId = QStringLiteral("6719b2d0ddf6a41c091c0f90");

}  // namespace

// Bookmark lists and bookmark writes.
class BookmarkApiTest : public QObject {
    Q_OBJECT
private slots:
    // The values of a row must follow the column order: call, verb, path with query, status, body,
    // outcome. QtTest also checks the type of each value, and a plain literal is stored as a
    // QString, which is why bodies written in place are wrapped in QByteArray.
    void lists_data() {
        addRequestColumns();
        QTest::newRow("category tree (cached)") << API_CALL(countOf(api.bookMarkCategoryList())) << "GET"
                                                << "/getbookmarklistcategory" << 200 << kTwo << "2 items";
        QTest::newRow("mock tree") << API_CALL(countOf(api.masterBookMarkCategoryList())) << "GET"
                                   << "/v2/getbookmarklistcategory" << 200 << kTwo << "2 items";
        // The body would parse as two items, so the expected failure shows that the status decides
        // before the content does. The 404 row for the questions of a mock works the same way.
        QTest::newRow("mock tree: a 500 list fails") << API_CALL(countOf(api.masterBookMarkCategoryList())) << "GET"
                                                     << "/v2/getbookmarklistcategory" << 500 << kTwo
                                                     << "ApiFailure: Failed to fetch users";
        // The id is encoded as one path segment: the blank in "c 1" travels as %20.
        QTest::newRow("sub-categories") << API_CALL(countOf(api.bookMarkSubCategoryList("c 1"))) << "GET"
                                        << "/getbookmarklistSubcategory/c%201" << 200 << kTwo << "2 items";
        // A single object in place of an array is taken as a list of one, hence "1 items" for a
        // body of {}.
        QTest::newRow("topics: one object") << API_CALL(countOf(api.bookMarkTopicList("s1"))) << "GET"
                                            << "/getbookmarklistTopic/s1" << 200 << QByteArray("{}") << "1 items";
        QTest::newRow("exams of a topic") << API_CALL(countOf(api.bookMarkExamByCategoryList("x", "topic"))) << "GET"
                                          << "/getbooklistTopic/x" << 200 << kTwo << "2 items";
        // The level is matched with its case. "topic" in the row above gives /getbooklistTopic/x,
        // while "Topic" ends at /getbooklistcategory/x. A caller that changes the case gets a
        // different endpoint and no error.
        QTest::newRow("exams: level Topic is the category path")
            << API_CALL(countOf(api.bookMarkExamByCategoryList("x", "Topic"))) << "GET" << "/getbooklistcategory/x"
            << 200 << kTwo << "2 items";
        QTest::newRow("mock exams") << API_CALL(countOf(api.masterBookMarkExamByList("c1"))) << "GET"
                                    << "/v2/getBookmarkExamList/c1" << 200 << kTwo << "2 items";
        QTest::newRow("attempts of an exam") << API_CALL(countOf(api.bookMarkListByExam("e1"))) << "GET"
                                             << "/getbookmarkAttempt/e1" << 200 << kTwo << "2 items";
        QTest::newRow("questions of an exam") << API_CALL(countOf(api.bookMarkExamQuestionList("e1"))) << "GET"
                                              << "/getbookmarks/e1" << 200 << kTwo << "2 items";
        QTest::newRow("questions of a mock") << API_CALL(countOf(api.masterBookMarkExamQuestionList("e1"))) << "GET"
                                             << "/v2/getbookmarks/e1" << 404 << kTwo
                                             << "ApiFailure: Failed to fetch users";
        // A list of parents becomes one id parameter per entry, in the order given, with the type
        // last: {"a", "b"} gives id=a&id=b&type=McqBookmark.
        QTest::newRow("several parents") << API_CALL(countOf(api.bookMarkSubCategoryListv2({"a", "b"}, "McqBookmark")))
                                         << "GET" << "/getBookmarkSubcategoryList?id=a&id=b&type=McqBookmark" << 200
                                         << kTwo << "2 items";
        // An empty parent list leaves the id parameter out altogether; it does not send an empty
        // "id=".
        QTest::newRow("no parents: only the kind")
            << API_CALL(countOf(api.bookMarkTopicListv2({}, "McqBookmark"))) << "GET"
            << "/getBookmarkTopicList?type=McqBookmark" << 200 << kTwo << "2 items";
        // The & and = inside an id are percent-encoded, so "a&type=x" arrives as the single value
        // a%26type%3Dx. Sent raw, it would put a second type parameter in front of the real one.
        QTest::newRow("an id cannot add a parameter")
            << API_CALL(countOf(api.masterBookMarkExamByListv2({"a&type=x"}, "MockBookmark"))) << "GET"
            << "/getBookmarkExamList?id=a%26type%3Dx&type=MockBookmark" << 200 << kTwo << "2 items";
        // The two flags settle the path and isAll between them: false, false gives the MCQ path
        // with isAll=false, and true, true in the rows below gives the mock path with isAll=true.
        // The blank in the question type is expected as %20, not as a plus sign.
        QTest::newRow("bookmarked MCQs") << API_CALL(countOf(api.getBookmarkMacqQuestionList("All Questions", "t1", false, false)))
                                         << "GET" << "/getMcqBookmarkQList/t1?type=All%20Questions&isAll=false" << 200
                                         << kTwo << "2 items";
        QTest::newRow("bookmarked mock questions")
            << API_CALL(countOf(api.getBookmarkMacqQuestionList("Answered", "t1", true, true))) << "GET"
            << "/getMockBookmarkQList/t1?type=Answered&isAll=true" << 200 << kTwo << "2 items";
        QTest::newRow("question list failure")
            << API_CALL(countOf(api.getBookmarkMacqQuestionList("Answered", "t1", true, true))) << "GET"
            << "/getMockBookmarkQList/t1?type=Answered&isAll=true" << 403 << kTwo
            << "ApiFailure: Failed to getMcqExamQuestionList";
        // With both flags true the custom path wins although the kind says "McqBookmark". The kind
        // selects between the MCQ and mock paths in the two rows that follow, where the flags are
        // false.
        QTest::newRow("re-practice: custom whatever the kind")
            << API_CALL(countOf(api.getReBookmarkMacqQuestionList("Answered", "McqBookmark", "t1", true, true)))
            << "GET" << "/getCustomPracticeQsList/t1?type=Answered&isAll=true" << 200 << kTwo << "2 items";
        QTest::newRow("re-practice: MCQ kind")
            << API_CALL(countOf(api.getReBookmarkMacqQuestionList("Unanswered", "McqBookmark", "t1", false, false)))
            << "GET" << "/getMcqPracticeQuestionList/t1?type=Unanswered&isAll=false" << 200 << kTwo << "2 items";
        // The kind is compared exactly and the mock path is what remains when it does not match,
        // so "mcqbookmark" is sent to /getMockPracticeQuestionList without complaint.
        QTest::newRow("re-practice: misspelt kind is the mock path")
            << API_CALL(countOf(api.getReBookmarkMacqQuestionList("Answered", "mcqbookmark", "t1", false, false)))
            << "GET" << "/getMockPracticeQuestionList/t1?type=Answered&isAll=false" << 200 << kTwo << "2 items";
        QTest::newRow("bookmark tests") << API_CALL(valueOf(api.getAllMyCustomTestBookmark("McqBookmark"))) << "GET"
                                        << "/v2/getAllMyCustomTest?type=McqBookmark" << 200
                                        << QByteArray("{\"bookmarkQCount\": 3, \"data\": []}") << "model";
        QTest::newRow("bookmark tests: only 200 is read")
            << API_CALL(valueOf(api.getAllMyCustomTestBookmark("McqBookmark"))) << "GET"
            << "/v2/getAllMyCustomTest?type=McqBookmark" << 500 << QByteArray("{}")
            << "ApiFailure: Failed to getAllMyCustomTestBookmark";
        // This is the list that deleting a bookmark test has to drop from the cache;
        // deleteDropsCachedList() counts the requests made for it.
        QTest::newRow("whole list (cached)") << API_CALL(countOf(api.bookmarkListAll())) << "GET" << "/getbookmarklist"
                                             << 200 << kTwo << "2 items";
    }
    // QtTest pairs a test with its data by name, so this slot runs once for each row of
    // lists_data(). A new case needs only a new row.
    void lists() { runRequestRow(); }

    // The statuses separate three results: the server accepted the write, the server refused it
    // and the caller sees an ApiFailure, or the server failed and a write that can be queued still
    // reports success. The last one applies to saving a video, deleting a test and creating a
    // test.
    void writes_data() {
        addRequestColumns();
        // Of the statuses tried for this call only 201 yields a model. A 200 with the same body
        // fails, and so does a 500, because a question bookmark is not put off for later as the
        // video and test writes are.
        QTest::newRow("question bookmark: 201") << API_CALL(valueOf(api.bookMarkQuestion(true, "e1", "q1"))) << "POST"
                                                << "/Bookmark/create" << 201 << QByteArray("{}") << "model";
        QTest::newRow("question bookmark: a 500 is not a change")
            << API_CALL(valueOf(api.bookMarkQuestion(true, "e1", "q1"))) << "POST" << "/Bookmark/create" << 500
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("question bookmark: 200 is not read")
            << API_CALL(valueOf(api.bookMarkQuestion(false, "e1", "q1"))) << "POST" << "/Bookmark/create" << 200
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("save video: 201") << API_CALL(doneOf(api.createBookMarkContent("v1"))) << "POST"
                                         << "/createBookmarkContent" << 201 << QByteArray("{}") << "done";
        // "done" after a 500 means that the write was taken over for later sending, not that the
        // server has it. The 403 in the next row is an answer to the request itself, so it goes
        // back to the caller.
        QTest::newRow("save video: a 500 is queued")
            << API_CALL(doneOf(api.createBookMarkContent("v1"))) << "POST" << "/createBookmarkContent" << 500
            << QByteArray("{}") << "done";
        QTest::newRow("save video: a refusal is not saved")
            << API_CALL(doneOf(api.createBookMarkContent("v1"))) << "POST" << "/createBookmarkContent" << 403
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("unsave video: 200") << API_CALL(doneOf(api.deleteBookMarkContent("v1"))) << "DELETE"
                                           << "/deleteBookmarkContent/v1" << 200 << QByteArray("{}") << "done";
        // A 404 on removal means that the wanted state is already reached. Treating it as done
        // keeps a repeated removal from turning into an error.
        QTest::newRow("unsave video: 404 is already gone") << API_CALL(doneOf(api.deleteBookMarkContent("v1"))) << "DELETE"
                                                           << "/deleteBookmarkContent/v1" << 404 << QByteArray("{}") << "done";
        QTest::newRow("unsave video: a refusal is not removed")
            << API_CALL(doneOf(api.deleteBookMarkContent("v1"))) << "DELETE" << "/deleteBookmarkContent/v1" << 403
            << QByteArray("{}") << "ApiFailure: Failed to remove the bookmark";
        QTest::newRow("delete test: 404 counts as deleted")
            << API_CALL(optionalOf(api.getCustomDeleteBookmark("McqBookmark", "t1"))) << "DELETE"
            << "/deleteBookmarkTest/t1?type=McqBookmark" << 404 << QByteArray("{}") << "true";
        QTest::newRow("delete test: a 500 is queued")
            << API_CALL(optionalOf(api.getCustomDeleteBookmark("McqBookmark", "t1"))) << "DELETE"
            << "/deleteBookmarkTest/t1?type=McqBookmark" << 500 << QByteArray("{}") << "true";
        // The slash in "t/1" is sent as %2F. Left as it is, it would split the id into two path
        // segments and address something else.
        QTest::newRow("delete test: 403")
            << API_CALL(optionalOf(api.getCustomDeleteBookmark("McqBookmark", "t/1"))) << "DELETE"
            << "/deleteBookmarkTest/t%2F1?type=McqBookmark" << 403 << QByteArray("{}")
            << "ApiFailure: Failed to getCustomDeleteBookmark";
        QTest::newRow("create test: 200") << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "T"}}, "McqBookmark")))
                                          << "POST" << "/createTest?type=McqBookmark" << 200 << QByteArray("{}") << "done";
        // The message in the body makes no difference: a 500 is queued even when it explains
        // itself. A 400 for the same call is reported, as answeredWriteIsNotQueued() shows.
        QTest::newRow("create test: a 500 is queued")
            << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "T"}}, "McqBookmark"))) << "POST"
            << "/createTest?type=McqBookmark" << 500 << QByteArray("{\"message\": \"no questions\"}") << "done";
        QTest::newRow("analysis (cached)") << API_CALL(valueOf(api.bookmarkExamReport("a1", "MockBookmark"))) << "GET"
                                           << "/getCustomAnalysis/a1?type=MockBookmark" << 200 << QByteArray("{}")
                                           << "model";
        // With the last argument true the given id "t1" is not sent; the all-bookmarks id takes
        // its place and the kind is translated, here from MockBookmark to MockAllSolve.
        QTest::newRow("all bookmarks of mocks")
            << API_CALL(optionalOf(api.getCustomAnalysisBookmark("MockBookmark", "t1", true))) << "GET"
            << "/getCustomUserExamList/" + kAllId + "?type=MockAllSolve" << 500 << QByteArray("{}")
            << "ApiFailure: Failed to getAllMyCustomTestBookmark";
        // "Custom" is translated to McqAllSolve, the same type that McqBookmark gets in
        // allBookmarksIdIsASetting(). In the row after this one the flag is false, and both the id
        // and the type go out unchanged, as t1?type=Custom. The + operators bind tighter than <<,
        // so the three path pieces reach the row as one value.
        QTest::newRow("all bookmarks of a custom type")
            << API_CALL(optionalOf(api.getCustomAnalysisBookmark("Custom", "t1", true))) << "GET"
            << "/getCustomUserExamList/" + kAllId + "?type=McqAllSolve" << 200 << QByteArray("{}") << "model";
        QTest::newRow("one bookmark test") << API_CALL(optionalOf(api.getCustomAnalysisBookmark("Custom", "t1", false)))
                                           << "GET" << "/getCustomUserExamList/t1?type=Custom" << 404 << QByteArray("{}")
                                           << "ApiFailure: Failed to getAllMyCustomTestBookmark";
    }
    void writes() { runRequestRow(); }

    // Comparing the dumped text checks the order of the members as well as their values. Sorted
    // keys would put Notes first, since N comes before b, so the expectation holds only while the
    // order of insertion is kept. Notes is sent as an empty string and is not left out.
    void questionBookmarkBody() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(201, "{}"));
        runCall(API_CALL(valueOf(api.bookMarkQuestion(true, "e1", "q1"))));
        QCOMPARE(QString::fromStdString(world.lastBody().dump()),
                 QStringLiteral(R"({"bookmarks":true,"exam_id":"e1","question_id":"q1","Notes":""})"));
    }

    // The three offline-capable writes: one pending row per key, the first try's URL and body.
    void queuedWrites_data() {
        // Both calls of a row run one after the other in the same world with the network down, and
        // both must give the same outcome text. The tag, method and body columns describe the
        // newest pending row, so they belong to the second call.
        QTest::addColumn<EndpointCall>("first");
        QTest::addColumn<EndpointCall>("second");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("keys");  // pending keys, newest first
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("body");
        QTest::newRow("save video twice")
            << API_CALL(doneOf(api.createBookMarkContent("v1"))) << API_CALL(doneOf(api.createBookMarkContent("v1")))
            << "done" << QStringList{"bookmark_content:v1"} << "bookmark_content_create" << "POST"
            << R"({"content_id":"v1"})";
        // Saving then removing offline keeps only the last choice, under the one key.
        QTest::newRow("save then unsave a video")
            << API_CALL(doneOf(api.createBookMarkContent("v1"))) << API_CALL(doneOf(api.deleteBookMarkContent("v1")))
            << "done" << QStringList{"bookmark_content:v1"} << "bookmark_content_delete" << "DELETE" << "-";
        // The key holds the kind as well as the id. Deleting t1 twice as MockBookmark leaves one
        // pending row, while the same id under another kind would have a key of its own.
        QTest::newRow("delete a test")
            << API_CALL(optionalOf(api.getCustomDeleteBookmark("MockBookmark", "t1")))
            << API_CALL(optionalOf(api.getCustomDeleteBookmark("MockBookmark", "t1"))) << "true"
            << QStringList{"bookmark_delete:MockBookmark:t1"} << "bookmark_delete" << "DELETE" << "-";
        // The key of a test that is yet to be created ends in a hash of its body. The hash is
        // taken over the exact JSON text, so these strings must match the sent body character by
        // character, without added blanks.
        const QString h1 = QString::number(ApiService::bodyHash(QStringLiteral(R"({"name":"A"})")));
        const QString h2 = QString::number(ApiService::bodyHash(QStringLiteral(R"({"name":"B"})")));
        // Names A and B give different bodies, so two hashes and two pending rows. The newest
        // comes first: h2 stands before h1, and the expected body is the one with B. In the next
        // row the bodies are equal and one row remains.
        QTest::newRow("two different tests")
            << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "A"}}, "McqBookmark")))
            << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "B"}}, "McqBookmark"))) << "done"
            << QStringList{"bookmark_exam:McqBookmark:" + h2, "bookmark_exam:McqBookmark:" + h1}
            << "bookmark_exam_create" << "POST" << R"({"name":"B"})";
        QTest::newRow("the same test twice")
            << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "A"}}, "McqBookmark")))
            << API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "A"}}, "McqBookmark"))) << "done"
            << QStringList{"bookmark_exam:McqBookmark:" + h1} << "bookmark_exam_create" << "POST" << R"({"name":"A"})";
    }
    void queuedWrites() {
        QFETCH(EndpointCall, first);
        QFETCH(EndpointCall, second);
        QFETCH(QString, outcome);
        QFETCH(QStringList, keys);
        QFETCH(QString, tag);
        QFETCH(QString, method);
        QFETCH(QString, body);
        ApiWorld world;
        world.signIn();
        // A connection fault gives no reply at all, which leaves the server's view of the write
        // unknown. This is set before the first call so that neither call gets through.
        world.net().setFallback(Answer::fail(FakeTransport::Fault::Connection));
        QCOMPARE(runCall(first), outcome);
        QCOMPARE(runCall(second), outcome);
        const QList<OfflineQueueRow> rows = world.queued();
        QStringList got;
        for (const auto& row : rows) got << row.idempotencyKey;
        // Comparing the complete key list catches an extra row or a changed order too. It also
        // guards the lines below: QCOMPARE leaves the function on a mismatch, and each expected
        // list has at least one key, so rows.first() is reached only when a row exists.
        QCOMPARE(got, keys);
        QCOMPARE(rows.first().tag, tag);
        QCOMPARE(rows.first().method, method);
        // The newest row and the last recorded request both come from the second call. The stored
        // URL must be the complete one that was tried, including its query.
        QCOMPARE(rows.first().url, world.net().requests.last().url.toString());
        // "-" stands for a row with no body, as with the DELETE writes. An empty string would not
        // match it, so a missing body and an empty one stay distinct.
        QCOMPARE(rows.first().bodyJson.value_or(QStringLiteral("-")), body);
    }

    // A gateway status that outlasts the transport's tries is a network failure: queued.
    void persistentGatewayIsQueued() {
        ApiWorld world;
        world.signIn();
        // The body is an HTML page and not JSON, so the result must rest on the status alone.
        world.net().setFallback(Answer::json(503, "<html>busy</html>"));
        QCOMPARE(runCall(API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "A"}}, "McqBookmark")))),
                 QStringLiteral("done"));
        // All three requests come from the single call above. The write is queued once, after the
        // last try has failed, and not once per try.
        QCOMPARE(world.net().requests.size(), 3);
        QCOMPARE(world.queued().size(), 1);
    }

    // A reply the server gave is never queued.
    void answeredWriteIsNotQueued() {
        ApiWorld world;
        world.signIn();
        // A 400 is the server's verdict on this body, and sending the same body again would meet
        // the same answer. The caller therefore gets the failure and the queue stays empty.
        world.net().setFallback(Answer::json(400, "{}"));
        QCOMPARE(runCall(API_CALL(doneOf(api.createBookmarkExam(Json{{"name", "A"}}, "McqBookmark")))),
                 QStringLiteral("ApiFailure: Failed to createBookmarkExam"));
        QCOMPARE(world.queued().size(), 0);
    }

    // Deleting a test drops the cached bookmark list (also when already gone, or queued after a
    // 5xx); a refusal keeps it.
    void deleteDropsCachedList_data() {
        QTest::addColumn<int>("status");
        // Counts the list requests over the whole test, with one read before the delete and one
        // after it. 2 means that the second read had to ask the server, 1 that the cache still
        // answered.
        QTest::addColumn<int>("listRequests");
        QTest::newRow("200") << 200 << 2;
        QTest::newRow("404") << 404 << 2;
        QTest::newRow("500, queued") << 500 << 2;
        QTest::newRow("403") << 403 << 1;
    }
    void deleteDropsCachedList() {
        QFETCH(int, status);
        QFETCH(int, listRequests);
        ApiWorld world;
        world.signIn();
        const QString listPath = ApiWorld::path(QStringLiteral("/getbookmarklist"));
        // The list path gets its own fixed answer, so the status of the row reaches only the
        // delete. With the fallback alone, the 500 and 403 rows would break the list reads as
        // well.
        world.net().on("GET", listPath, Answer::json(200, kTwo));
        world.net().setFallback(Answer::json(status, "{}"));
        // This read fills the cache. Without it there would be nothing to drop, and the request
        // count could not tell the cases apart.
        QCOMPARE(runCall(API_CALL(countOf(api.bookmarkListAll()))), QStringLiteral("2 items"));
        runCall(API_CALL(optionalOf(api.getCustomDeleteBookmark("McqBookmark", "t1"))));
        // The text is "2 items" whether it comes from the cache or from the server, so only the
        // count on the next line shows which one answered.
        QCOMPARE(runCall(API_CALL(countOf(api.bookmarkListAll()))), QStringLiteral("2 items"));
        QCOMPARE(world.net().count("GET", listPath), listRequests);
    }

    // The all-bookmarks id is a build setting that the environment variable of the same name
    // overrides at run time; the built-in value is the platform's.
    void allBookmarksIdIsASetting() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, "{}"));
        QCOMPARE(ApiService::allBookmarksId(), kAllId);
        // The environment belongs to the whole process, so the override is removed right after the
        // call and before the comparison. QCOMPARE returns on a mismatch, and a later removal
        // would then be skipped and the value would leak into other tests.
        qputenv("PELSKORA_ALL_BOOKMARKS_ID", "staging-all-1");
        runCall(API_CALL(optionalOf(api.getCustomAnalysisBookmark("McqBookmark", "t1", true))));
        qunsetenv("PELSKORA_ALL_BOOKMARKS_ID");
        QCOMPARE(sentPath(world.last()), QStringLiteral("/getCustomUserExamList/staging-all-1?type=McqAllSolve"));
        // Reading the id once more shows that the override is not remembered: the value follows
        // the environment at the time of the call.
        QCOMPARE(ApiService::allBookmarksId(), kAllId);
    }

    // Moments inside a video: saved and deleted without ever throwing and without the queue;
    // a missing token sends nothing.
    void videoMoments_data() {
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeTransport::Answer>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("sent");  // "METHOD path body", or "-" for no request
        // The content id keeps its blank here because it travels in the JSON body. The id "b/1" of
        // the delete call below is part of the path and is encoded.
        const EndpointCall labelled = API_CALL(optionalOf(api.createVideoBookmark("v 1", QStringLiteral("V4R"), 95)));
        // Without a label the member is left out of the body; it is not sent as null.
        const EndpointCall bare = API_CALL(optionalOf(api.createVideoBookmark("v1", std::nullopt, 12)));
        const EndpointCall remove = API_CALL(boolOf(api.deleteVideoBookmark("b/1")));
        const QString labelledSent = R"(POST /user/video-bookmarks {"content_id":"v 1","position_seconds":95,"label":"V4R"})";
        const QString bareSent = R"(POST /user/video-bookmarks {"content_id":"v1","position_seconds":12})";
        // When the reply has a data member, that member alone is returned and its neighbours, here
        // "ok", are dropped. The next row has no data member, so the whole object is returned.
        QTest::newRow("save: the data member") << labelled << true
                                               << Answer::json(201, R"({"data":{"_id":"m1","label":"V4R"},"ok":true})")
                                               << R"({"_id":"m1","label":"V4R"})" << labelledSent;
        QTest::newRow("save: the whole object") << bare << true << Answer::json(200, R"({"_id":"m2"})")
                                                << R"({"_id":"m2"})" << bareSent;
        // A text is valid JSON but not an object that could be handed back. The status says that
        // the moment was saved, so a small stand-alone object is returned, which callers can tell
        // from the null of a failure.
        QTest::newRow("save: a text reply is saved") << bare << true << Answer::json(201, "\"ok\"")
                                                     << R"({"saved":true})" << bareSent;
        // Null is all a caller learns of a failed save: a 500, a lost connection and a missing
        // token look alike.
        QTest::newRow("save: 500") << bare << true << Answer::json(500, "{}") << "null" << bareSent;
        QTest::newRow("save: offline") << bare << true << Answer::fail(FakeTransport::Fault::Connection) << "null"
                                       << bareSent;
        QTest::newRow("save: signed out") << bare << false << Answer::json(201, "{}") << "null" << "-";
        // The blank at the end of the expected text is needed. It separates the path from the
        // body, and the body of this request is empty.
        QTest::newRow("delete") << remove << true << Answer::json(200, "{}") << "true"
                                << "DELETE /user/video-bookmarks/b%2F1 ";
        QTest::newRow("delete: 204 is not 200") << remove << true << Answer::json(204, "") << "false"
                                                << "DELETE /user/video-bookmarks/b%2F1 ";
        QTest::newRow("delete: signed out") << remove << false << Answer::json(200, "{}") << "false" << "-";
        const EndpointCall listAll = API_CALL(jsonListOf(api.listVideoBookmarks("")));
        QTest::newRow("list: no content id, no query") << listAll << true << Answer::json(200, R"({"data":[{"_id":"m1"}]})")
                                                       << R"([{"_id":"m1"}])" << "GET /user/video-bookmarks ";
        // The members stand in reverse order of preference in this reply, so the result shows that
        // the choice follows the names and not their position.
        QTest::newRow("list: data before bookmarks and result")
            << listAll << true << Answer::json(200, R"({"result":[{"_id":"r"}],"bookmarks":[{"_id":"b"}],"data":[{"_id":"d"}]})")
            << R"([{"_id":"d"}])" << "GET /user/video-bookmarks ";
        QTest::newRow("list: bookmarks before result")
            << listAll << true << Answer::json(200, R"({"result":[{"_id":"r"}],"bookmarks":[{"_id":"b"}]})")
            << R"([{"_id":"b"}])" << "GET /user/video-bookmarks ";
        // data is passed over because it holds an object and not a list. items is then the first
        // member that is a list; its number 3 is dropped, and more is not looked at.
        QTest::newRow("list: else the first list member, objects only")
            << listAll << true << Answer::json(200, R"({"data":{"n":1},"items":[{"_id":"i"},3],"more":[{"_id":"x"}]})")
            << R"([{"_id":"i"}])" << "GET /user/video-bookmarks ";
        QTest::newRow("list: no list member") << listAll << true << Answer::json(200, R"({"data":{"n":1}})") << "[]"
                                              << "GET /user/video-bookmarks ";
        QTest::newRow("list: 401 is not read") << listAll << true << Answer::json(401, R"([{"_id":"m1"}])") << "[]"
                                               << "GET /user/video-bookmarks ";
        QTest::newRow("list: signed out") << listAll << false << Answer::json(200, "[]") << "[]" << "-";
    }
    void videoMoments() {
        QFETCH(EndpointCall, call);
        QFETCH(bool, signedIn);
        QFETCH(FakeTransport::Answer, answer);
        QFETCH(QString, outcome);
        QFETCH(QString, sent);
        ApiWorld world;
        if (signedIn) world.signIn();
        // The answer is set even for rows without a token, and for those it is a success. An empty
        // request list is then due to the missing token and not to the transport.
        world.net().setFallback(answer);
        QCOMPARE(runCall(call), outcome);
        // This check stands before the early return, so it also covers the signed-out rows.
        QVERIFY(world.queued().isEmpty());
        if (sent == QLatin1String("-")) {
            QVERIFY(world.net().requests.isEmpty());
            return;
        }
        QCOMPARE(QString::fromLatin1(world.last().method) + QLatin1Char(' ') + sentPath(world.last()) +
                     QLatin1Char(' ') + QString::fromUtf8(world.last().body),
                 sent);
        // The header carries the bare token, with no scheme word in front of it.
        QCOMPARE(world.last().headers.value("Authorization"), QByteArray("tok-1"));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below it in
// the same file. Without that include the meta-object is undefined and QtTest cannot find the
// slots.
REGISTER_TEST(BookmarkApiTest);
#include "bookmark_api_test.moc"
