/*
 * Checks the catalogue, home, history, search and content calls of the API client against a fake
 * transport. Two tables describe in each row a call, the request it must send, the faked reply and
 * the expected outcome text, and a shared runner plays them. The separate tests cover what one row
 * cannot express: the trace sent to the performance channel, a request body, the behaviour without
 * a token, and a cached list over several reads. Each of these sets up its own ApiWorld and
 * changes the fallback reply between calls, so the order of the steps matters.
 */
#include <QTest>

#include "app/models/book_model.h"
#include "app/models/book_offer_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/featured_list_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/quiz_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"
#include "engine/channel_names.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {
// The items have no members, so this body suits the models that accept an empty object. Test
// sub-categories and topics do not, and use the nodes below.
const QByteArray kTwoRows = "[{}, {}]";
// Sub-categories and topics must say how many tests they hold and whether they are done.
const QByteArray kNode = R"({"examCount": 2, "isCompleted": false})";
// Built from kNode while the program starts. Objects of one source file are initialised in the
// order of their definition, so kNode has to stay above this line.
const QByteArray kTwoNodes = "[" + kNode + ", " + kNode + "]";
}

// Catalogue lists and the history, home, search and content calls.
class CatalogueHomeApiTest : public QObject {
    Q_OBJECT
private slots:
    // Most list rows fix how a body is counted: an array gives its length, a lone object counts as
    // one item, and other JSON is a failure. The status is judged first, so the rows with a 404 or
    // 500 fail although their bodies would parse.
    void catalogue_data() {
        addRequestColumns();
        // The argument is the forced-refresh switch. With false a stored copy may answer;
        // cachedTree() goes through both settings.
        QTest::newRow("test categories (cached)") << API_CALL(countOf(api.testCategoryList(false))) << "GET"
                                                  << "/v3/getByCategory" << 200 << kTwoRows << "2 items";
        QTest::newRow("test sub-categories") << API_CALL(countOf(api.testSubCategoryList("c1"))) << "GET"
                                             << "/v3/getBySubcategory/c1" << 200 << kTwoNodes << "2 items";
        QTest::newRow("test topics: one object") << API_CALL(countOf(api.testTopicList("s1"))) << "GET"
                                                 << "/v3/getByTopic/s1" << 200 << kNode << "1 items";
        // A bare number is valid JSON, but neither a list nor an object. It must end in "Invalid
        // JSON response" and not in an empty list, which would look like a topic without tests.
        QTest::newRow("test topics: a number") << API_CALL(countOf(api.testTopicList("s1"))) << "GET"
                                               << "/v3/getByTopic/s1" << 200 << QByteArray("3")
                                               << "ApiFailure: Invalid JSON response";
        // The level picks the endpoint: "subcategory" leads here, "topic" to /v4/getTestByTopic,
        // and "chapter", which has no path of its own, to /getTestByCategory. Paths are compared
        // as text, so the small t in gettestBySubcategory counts.
        QTest::newRow("test papers by subcategory")
            << API_CALL(countOf(api.testExamByCategoryList("x", "subcategory"))) << "GET" << "/gettestBySubcategory/x"
            << 200 << QByteArray("{}") << "1 items";
        QTest::newRow("test papers: chapter is the category path")
            << API_CALL(countOf(api.testExamByCategoryList("x", "chapter"))) << "GET" << "/getTestByCategory/x" << 200
            << kTwoRows << "2 items";
        QTest::newRow("test papers: a number") << API_CALL(countOf(api.testExamByCategoryList("x", "topic"))) << "GET"
                                               << "/v4/getTestByTopic/x" << 200 << QByteArray("7")
                                               << "ApiFailure: Invalid JSON response";
        QTest::newRow("test papers: 404") << API_CALL(countOf(api.allTestExamByCategoryList("x"))) << "GET"
                                          << "/v3/getAllTest/x" << 404 << kTwoRows << "ApiFailure: Failed to fetch users";
        // The first flag fills Neet_SS and the second INISS_ET. A false flag is still sent as
        // "false" and not left out.
        QTest::newRow("target-exam flags in order") << API_CALL(countOf(api.cateWiseTestCategoryList(true, false)))
                                                    << "GET" << "/v3/getAllTestCategoryByType?Neet_SS=true&INISS_ET=false"
                                                    << 200 << kTwoRows << "2 items";
        // The flags are the reverse of those in the row above, so between them the two rows show
        // both values in both places.
        QTest::newRow("MCQ categories by type") << API_CALL(countOf(api.mcqByCategoryType(false, true))) << "GET"
                                                << "/v3/getByCategoryByType?Neet_SS=false&INISS_ET=true" << 200 << kTwoRows
                                                << "2 items";
        // The body holds two usable rows, yet the call fails. A list that comes with a server
        // error must not be shown as if it were current.
        QTest::newRow("MCQ categories: a 500 list fails")
            << API_CALL(countOf(api.mcqByCategoryType(false, true))) << "GET"
            << "/v3/getByCategoryByType?Neet_SS=false&INISS_ET=true" << 500 << kTwoRows << "ApiFailure: Failed to fetch users";
        QTest::newRow("video categories") << API_CALL(countOf(api.videoCategoryList(true))) << "GET"
                                          << "/v3/getAllVideoCategory" << 200 << kTwoRows << "2 items";
        QTest::newRow("video sub-categories") << API_CALL(countOf(api.videoSubCategoryList("c1"))) << "GET"
                                              << "/v3/getVideoCategoryId/c1" << 200 << kTwoRows << "2 items";
        // This endpoint wraps its list in an object, and the items are counted inside the data
        // member.
        QTest::newRow("video topic categories in an envelope")
            << API_CALL(countOf(api.videoTopicCategoryList("s1"))) << "GET" << "/v3/getVideoBySubcategoryId/s1" << 200
            << QByteArray("{\"data\": [{}, {}]}") << "2 items";
        // An envelope without data is an empty list. That differs from the calls that take a lone
        // object as one item: for the notes topics below, the same {} gives "1 items".
        QTest::newRow("video topic categories: empty envelope")
            << API_CALL(countOf(api.videoTopicCategoryList("s1"))) << "GET" << "/v3/getVideoBySubcategoryId/s1" << 200
            << QByteArray("{}") << "0 items";
        QTest::newRow("video topics") << API_CALL(countOf(api.videoTopicList("t1"))) << "GET" << "/v4/getVideoBytopicId/t1"
                                      << 200 << kTwoRows << "2 items";
        QTest::newRow("videos of a content") << API_CALL(countOf(api.videoTopicDetailList("k1"))) << "GET"
                                             << "/v2/getVideosByContentId/k1" << 200 << kTwoRows << "2 items";
        // The reply is one object with a section list inside, not a list of chapters, so the
        // outcome is "model" and no count.
        QTest::newRow("video chapters") << API_CALL(valueOf(api.getAllVideoTopicDetailList("t1"))) << "GET"
                                        << "/getVideoChapter/t1" << 200 << QByteArray("{\"section\": []}") << "model";
        // This call has a failure text of its own. Outcomes are compared word for word, so
        // changing a message in the client means changing the row as well.
        QTest::newRow("chapter marks: failure") << API_CALL(countOf(api.videoChapterizationList("v1"))) << "GET"
                                                << "/videoChapterization/v1" << 404 << kTwoRows
                                                << "ApiFailure: Failed to fetch chapterization";
        QTest::newRow("video qualities") << API_CALL(valueOf(api.getVideoQualityDetail("v1"))) << "GET"
                                         << "/getVimeoVideo/v1" << 200 << QByteArray("{}") << "model";
        QTest::newRow("notes categories") << API_CALL(countOf(api.notesCategoryList())) << "GET"
                                          << "/v3/getAllPdfCategory" << 200 << kTwoRows << "2 items";
        QTest::newRow("notes sub-categories") << API_CALL(countOf(api.notesSubCategoryList("c1"))) << "GET"
                                              << "/v3/getPdfCategoryId/c1" << 200 << kTwoRows << "2 items";
        QTest::newRow("notes topic categories") << API_CALL(countOf(api.notesTopicCategoryList("s1"))) << "GET"
                                                << "/v3/getPdfBySubcategoryId/s1" << 200 << kTwoRows << "2 items";
        QTest::newRow("notes topics: one object") << API_CALL(countOf(api.notesTopicList("t1"))) << "GET"
                                                  << "/v3/getPdfBytopicId/t1" << 200 << QByteArray("{}") << "1 items";
        QTest::newRow("notes of a content") << API_CALL(valueOf(api.notesTopicDetailList("k1"))) << "GET"
                                            << "/v2/getPdfByContentId/k1" << 200 << QByteArray("{}") << "model";
        // The data member is unwrapped before it is returned. The next row sends the same object
        // without a wrapper and expects the same result, so callers need not know which form the
        // server used. The blank in the id is encoded as %20.
        QTest::newRow("PDF storage meta: data member") << API_CALL(optionalOf(api.getContentPdfCdnMeta("k 1"))) << "GET"
                                                       << "/v3/content/k%201/pdf-cdn-meta" << 200
                                                       << QByteArray(R"({"data": {"url": "u"}})") << R"({"url":"u"})";
        QTest::newRow("PDF storage meta: whole object") << API_CALL(optionalOf(api.getContentPdfCdnMeta("k1"))) << "GET"
                                                        << "/v3/content/k1/pdf-cdn-meta" << 200
                                                        << QByteArray(R"({"url": "u"})") << R"({"url":"u"})";
        // A refusal gives null and no ApiFailure, unlike the list calls around it. Callers have to
        // test the result, as there is no error to catch.
        QTest::newRow("PDF storage meta: 403") << API_CALL(optionalOf(api.getContentPdfCdnMeta("k1"))) << "GET"
                                               << "/v3/content/k1/pdf-cdn-meta" << 403 << QByteArray("{}") << "null";
        QTest::newRow("books") << API_CALL(countOf(api.getAllBooks())) << "GET" << "/getAllBook" << 404 << kTwoRows
                               << "ApiFailure: Failed to fetch books";
        // Both ids are path segments and their order is part of the request: the first argument
        // comes first, as in /e1/u1.
        QTest::newRow("sections") << API_CALL(countOf(api.getSectionLists("e1", "u1"))) << "GET"
                                  << "/getSectionTestList/e1/u1" << 200 << kTwoRows << "2 items";
        QTest::newRow("regular sections") << API_CALL(countOf(api.getRegularSectionList("e1", "u1"))) << "GET"
                                          << "/getRegularSectionList/e1/u1" << 200 << kTwoRows << "2 items";
        // The reply carries sections, but a 500 still fails, with the same message as the 404 in
        // the next row.
        QTest::newRow("regular sections: a 500 with sections fails")
            << API_CALL(countOf(api.getRegularSectionList("e1", "u1"))) << "GET" << "/getRegularSectionList/e1/u1" << 500
            << kTwoRows << "ApiFailure: Failed to fetch regular section list";
        QTest::newRow("regular sections: 404") << API_CALL(countOf(api.getRegularSectionList("e1", "u1"))) << "GET"
                                               << "/getRegularSectionList/e1/u1" << 404 << kTwoRows
                                               << "ApiFailure: Failed to fetch regular section list";
    }
    // The name has to match catalogue_data() apart from the suffix; QtTest uses that to run this
    // slot once per row.
    void catalogue() { runRequestRow(); }

    // No write in this table is put off for later: each row that fakes a 500 expects an
    // ApiFailure, so the caller learns that nothing was stored or removed.
    void home_data() {
        addRequestColumns();
        QTest::newRow("continue list") << API_CALL(countOf(api.getContinueHistoryList())) << "GET"
                                       << "/getWatchingHistory" << 200 << kTwoRows << "2 items";
        QTest::newRow("home strip") << API_CALL(countOf(api.getHomePageHistoryList())) << "GET" << "/getHomePageHistory"
                                    << 200 << kTwoRows << "2 items";
        // The id goes into the path and the kind into the query. Both 200 and 201 count as
        // success, as the next row shows with the kind "pdf".
        QTest::newRow("remove entry: 200 is success") << API_CALL(doneOf(api.deleteHistory("h1", "video"))) << "DELETE"
                                                      << "/deleteHistory/h1?type=video" << 200 << QByteArray("{}")
                                                      << "done";
        QTest::newRow("remove entry: 201") << API_CALL(doneOf(api.deleteHistory("h1", "pdf"))) << "DELETE"
                                           << "/deleteHistory/h1?type=pdf" << 201 << QByteArray("{}") << "done";
        QTest::newRow("remove entry: a 500 did not remove it")
            << API_CALL(doneOf(api.deleteHistory("h1", "video"))) << "DELETE" << "/deleteHistory/h1?type=video" << 500
            << QByteArray("{}") << "ApiFailure: Failed to delete history";
        // The reset is a GET although it changes data, and each kind becomes its own type
        // parameter in the order given. {"video", "pdf"} gives type=video&type=pdf.
        QTest::newRow("reset kinds") << API_CALL(doneOf(api.deleteAllHistory({"video", "pdf"}))) << "GET"
                                     << "/deleteAllHistory?type=video&type=pdf" << 200 << QByteArray("{}") << "done";
        // With no kinds the request is still sent, and its path keeps the question mark with
        // nothing after it. The comparison is on the text, so the mark belongs to the expectation.
        QTest::newRow("reset nothing") << API_CALL(doneOf(api.deleteAllHistory({}))) << "GET" << "/deleteAllHistory?"
                                       << 200 << QByteArray("{}") << "done";
        QTest::newRow("reset failure carries the body")
            << API_CALL(doneOf(api.deleteAllHistory({"mcq"}))) << "GET" << "/deleteAllHistory?type=mcq" << 400
            << QByteArray("{\"message\":\"no\"}") << "ApiFailure: Failed to delete history: \\{\"message\":\"no\"}";
        // The kind does not show in the path; only the id does. This table compares the verb and
        // the path, so the row says nothing about how the kind is sent.
        QTest::newRow("mark complete") << API_CALL(doneOf(api.markContinueComplete("h1", "video"))) << "POST"
                                       << "/markContinueComplete/h1" << 201 << QByteArray("{}") << "done";
        QTest::newRow("mark complete: 500") << API_CALL(doneOf(api.markContinueComplete("h1", "video"))) << "POST"
                                            << "/markContinueComplete/h1" << 500 << QByteArray("{}")
                                            << "ApiFailure: Failed to mark as completed";
        // Here a 200 is enough, while historyTestBody() uses a 201 for the same call.
        QTest::newRow("test opened") << API_CALL(doneOf(api.createContinueHistoryTest("e1", "exam"))) << "POST"
                                     << "/CreateWatchingTest" << 200 << QByteArray("{}") << "done";
        QTest::newRow("test opened: 500 recorded nothing")
            << API_CALL(doneOf(api.createContinueHistoryTest("e1", "exam"))) << "POST" << "/CreateWatchingTest" << 500
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        // The body is a proper JSON object that could pass for a model. The failure shows that it
        // is not read as one after a 500.
        QTest::newRow("video opened: 500 recorded nothing")
            << API_CALL(valueOf(api.createContinueHistoryVideoNote("k1", "video"))) << "POST"
            << "/CreateWatchingHistory" << 500 << QByteArray(R"({"message": "x"})") << "ApiFailure: Failed to fetch users";
        QTest::newRow("featured (cached)") << API_CALL(valueOf(api.getFeaturedList())) << "GET" << "/getFindFeatured"
                                           << 200 << QByteArray("{}") << "model";
        QTest::newRow("mock counts (cached)") << API_CALL(valueOf(api.getMockTestDetails())) << "GET"
                                              << "/v3/getExamCount" << 200 << QByteArray("{}") << "model";
        QTest::newRow("blogs (cached)") << API_CALL(countOf(api.getBlogsList())) << "GET" << "/Blog/getAll" << 200 << kTwoRows
                                        << "2 items";
        QTest::newRow("blog") << API_CALL(valueOf(api.getBlogsDetails("b1"))) << "GET" << "/Blog/getByBlogId/b1" << 200
                              << QByteArray("{}") << "model";
        QTest::newRow("blog: a 500 fails") << API_CALL(valueOf(api.getBlogsDetails("b1"))) << "GET"
                                           << "/Blog/getByBlogId/b1" << 500 << QByteArray("{}")
                                           << "ApiFailure: Failed to fetch users";
        // The search text has to stay one value. Its blanks become %20, the & becomes %26 and the
        // + becomes %2B. A raw & would end the value after "valves ", and a raw + is commonly
        // decoded as a blank.
        QTest::newRow("search text is one value")
            << API_CALL(countOf(api.getGlobalSearchedListData("valves & murmurs+", "all"))) << "GET"
            << "/getGlobalSearch?searchname=valves%20%26%20murmurs%2B&type=all" << 200 << kTwoRows << "2 items";
        QTest::newRow("search failure") << API_CALL(countOf(api.getGlobalSearchedListData("x", "pdf"))) << "GET"
                                        << "/getGlobalSearch?searchname=x&type=pdf" << 404 << kTwoRows
                                        << "ApiFailure: Failed to fetch search data";
        QTest::newRow("today's quiz") << API_CALL(valueOf(api.getTodayQuizDetails())) << "GET"
                                      << "/QuizUserExam/getTodayQuiz" << 200 << QByteArray("{}") << "model";
        QTest::newRow("leaderboard categories") << API_CALL(countOf(api.getLeaderBoardCategoryList())) << "GET"
                                                << "/getLeaderBoardCategory" << 200 << kTwoRows << "2 items";
        // The same rule as for the test topics: one object counts as a list of one. The next row
        // sends a JSON text, which fits neither form and fails.
        QTest::newRow("leaderboard tests: one object") << API_CALL(countOf(api.allLeaderboardTestExamByCategoryList("c1")))
                                                       << "GET" << "/getLeaderBoardExam/c1" << 200 << QByteArray("{}")
                                                       << "1 items";
        QTest::newRow("leaderboard tests: a text") << API_CALL(countOf(api.allLeaderboardTestExamByCategoryList("c1")))
                                                   << "GET" << "/getLeaderBoardExam/c1" << 200 << QByteArray("\"x\"")
                                                   << "ApiFailure: Invalid JSON response";
    }
    void home() { runRequestRow(); }

    // The MCQ categories by target exam are timed by the performance monitor: the trace names
    // the call and its outcome, and a failure still reaches the caller.
    void categoriesByTypeAreTraced() {
        ApiWorld world;
        world.signIn();
        // Collects one line for each call on the performance channel, in the order of arrival, so
        // that both the content and the sequence can be compared.
        QStringList trace;
        // The fake is installed before the first request, because the trace starts with the call
        // and startTrace would otherwise be missed.
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kFirebasePerformance),
                                        [&trace](const engine::MethodCall& call) -> QVariant {
                                            const QVariantMap args = call.argMap();
                                            // Each entry reads "method name=value". Arguments that
                                            // are absent become empty strings, which explains
                                            // "stopTrace =" for a call without a name or a value,
                                            // and the open "=" at the end of the startTrace entry.
                                            trace << call.method + QLatin1Char(' ') +
                                                         args.value(QStringLiteral("name")).toString() +
                                                         QLatin1Char('=') + args.value(QStringLiteral("value")).toString();
                                            // Only startTrace returns something, a number that
                                            // stands for the started trace. The other methods
                                            // answer with an empty QVariant.
                                            return call.method == QLatin1String("startTrace") ? QVariant(3) : QVariant();
                                        });
        world.net().setFallback(Answer::json(200, kTwoRows));
        QCOMPARE(runCall(API_CALL(countOf(api.mcqByCategoryType(true, false)))), QStringLiteral("2 items"));
        // The status must be set before the trace is stopped. The extra parentheses are for the
        // preprocessor, which would otherwise split the braced list at its commas and give
        // QCOMPARE too many arguments.
        QCOMPARE(trace, (QStringList{"startTrace api_mcq_by_category_type=", "putAttribute status=success",
                                     "stopTrace ="}));
        // Empties the record, so the next comparison sees only the failing call.
        trace.clear();
        world.net().setFallback(Answer::json(404, "[]"));
        QCOMPARE(runCall(API_CALL(countOf(api.mcqByCategoryType(true, false)))),
                 QStringLiteral("ApiFailure: Failed to fetch users"));
        // On failure the reason is added after the status, and the trace is still stopped. The
        // trace text starts with "Exception:" while the caller sees "ApiFailure:"; the message
        // behind it is the same.
        QCOMPARE(trace, (QStringList{"startTrace api_mcq_by_category_type=", "putAttribute status=error",
                                     "putAttribute error=Exception: Failed to fetch users", "stopTrace ="}));
    }

    // The id is sent twice, once in a member that carries the name of the kind and once as
    // exam_id. For "mockExam" and e1 that gives mockExam_id and exam_id, both e1, followed by the
    // kind itself as test_type. The comparison is on the dumped text, so the order of the members
    // counts too.
    void historyTestBody() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(201, "{}"));
        runCall(API_CALL(doneOf(api.createContinueHistoryTest("e1", "mockExam"))));
        QCOMPARE(QString::fromStdString(world.lastBody().dump()),
                 QStringLiteral(R"({"mockExam_id":"e1","exam_id":"e1","test_type":"mockExam"})"));
    }

    // Without a token: the blog calls still go (empty "Authorization"); the reset sends nothing.
    void withoutToken() {
        // signIn() is left out on purpose: the world starts without a token, and the calls below
        // show how differently they treat that.
        ApiWorld world;
        world.net().setFallback(Answer::json(200, "{}"));
        QCOMPARE(runCall(API_CALL(valueOf(api.getBlogsDetails("b1")))), QStringLiteral("model"));
        // Looking up a missing header would also give an empty value, so the next check alone
        // could not tell "sent empty" from "not sent". This one settles that the header is
        // present.
        QCOMPARE(world.last().headers.contains("Authorization"), true);
        QCOMPARE(world.last().headers.value("Authorization"), QByteArray());
        // Unlike the blog call, the reset checks for the token first and fails with its own
        // message. The fallback would have answered 200, so the failure does not come from the
        // server.
        QCOMPARE(runCall(API_CALL(doneOf(api.deleteAllHistory({"video"})))),
                 QStringLiteral("ApiFailure: User not authenticated"));
        // With an empty content id and no token the call gives null, the same result as after a
        // refusal.
        QCOMPARE(runCall(API_CALL(optionalOf(api.getContentPdfCdnMeta("")))), QStringLiteral("null"));
        // The one request is the blog call. The reset and the storage lookup both ended before
        // they reached the transport.
        QCOMPARE(world.net().requests.size(), 1);
    }

    // A cached list is answered from the cache within its lifetime; a forced refresh asks again
    // and falls back to the stored copy when the network is down.
    void cachedTree() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, kTwoRows));
        // The first read goes to the server and fills the cache. The second one must give the same
        // count without a request, which the total of 1 below confirms.
        QCOMPARE(runCall(API_CALL(countOf(api.testCategoryList(false)))), QStringLiteral("2 items"));
        QCOMPARE(runCall(API_CALL(countOf(api.testCategoryList(false)))), QStringLiteral("2 items"));
        QCOMPARE(world.net().requests.size(), 1);
        // From here on the server cannot be reached, so a result of two items can only come from
        // the stored copy.
        world.net().setFallback(Answer::fail(FakeTransport::Fault::Connection));
        // The forced refresh skips the cached answer, fails on the network and then returns the
        // stored list instead of an error.
        QCOMPARE(runCall(API_CALL(countOf(api.testCategoryList(true)))), QStringLiteral("2 items"));
        // Shows that the refresh did try the network and was not answered straight from the cache.
        // The check is "more than 1" and not an exact number because a broken connection may be
        // tried several times.
        QVERIFY(world.net().requests.size() > 1);
    }
};

REGISTER_TEST(CatalogueHomeApiTest);
#include "catalogue_home_api_test.moc"
