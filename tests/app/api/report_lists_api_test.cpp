/*
 * Checks which request each report, merit list and trend call sends and what it makes of the
 * reply. Most of it is a table: a row holds a call, the expected method and path, the status and
 * body to answer with, and the outcome as text, and the shared runRequestRow() plays it. Calls
 * returning lists are reduced to a count such as "2 items", the strength report to "model", and
 * failures to their message. Two further tests build their own ApiWorld, one without signing in
 * and one to look at the headers sent.
 */
#include <QTest>

#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/merit_list_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/trend_analysis_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;

class ReportListsApiTest : public QObject {
    Q_OBJECT
private slots:
    // The columns come from the shared helper, so the values of a row must keep its order: call,
    // method, path, status, body, outcome.
    void requests_data() {
        addRequestColumns();
        // Two empty objects are enough for the rows that only count: the models accept missing
        // fields, and the outcome is "2 items".
        const QByteArray two = "[{}, {}]";
        QTest::newRow("category tree") << API_CALL(countOf(api.reportCategoryList())) << "GET"
                                       << "/getreportListByCategory" << 200 << two << "2 items";
        // The id has to be percent-encoded: a raw "/" would split it into two segments and a raw
        // "?" would start the query. "a/b c?d" becomes "a%2Fb%20c%3Fd".
        QTest::newRow("sub-category id is one encoded segment")
            << API_CALL(countOf(api.reportSubCategoryList("a/b c?d"))) << "GET"
            << "/getreportListBySubCategory/a%2Fb%20c%3Fd" << 200 << QByteArray("[]") << "0 items";
        QTest::newRow("topics: one object is a list of one")
            << API_CALL(countOf(api.reportTopicList("s1"))) << "GET" << "/getreportListByTopic/s1" << 200
            << QByteArray("{\"topic_name\": \"Valves\"}") << "1 items";
        // The body is valid JSON, but a string is neither an array nor an object, so it is refused
        // rather than counted as an empty list.
        QTest::newRow("topics: a text is not a list")
            << API_CALL(countOf(api.reportTopicList("s1"))) << "GET" << "/getreportListByTopic/s1" << 200
            << QByteArray("\"nope\"") << "ApiFailure: Invalid JSON response";
        // With a 200 this object would count as one topic, as in the Valves row; the failure shows
        // that the status decides first.
        QTest::newRow("topics: a 500 fails") << API_CALL(countOf(api.reportTopicList("s1"))) << "GET"
                                             << "/getreportListByTopic/s1" << 500 << QByteArray("{\"message\": \"x\"}")
                                             << "ApiFailure: Failed to fetch users";
        QTest::newRow("exams by level subcategory")
            << API_CALL(countOf(api.reportExamByCategoryList("x", "subcategory"))) << "GET"
            << "/getTestlistSubcategory/x" << 200 << two << "2 items";
        QTest::newRow("exams by level topic") << API_CALL(countOf(api.reportExamByCategoryList("x", "topic"))) << "GET"
                                              << "/getTestlistTopic/x" << 200 << two << "2 items";
        // Levels are matched case-sensitively: "topic" has an endpoint of its own, while "Topic"
        // gets the category one without an error.
        QTest::newRow("exams: level Topic falls back to category")
            << API_CALL(countOf(api.reportExamByCategoryList("x", "Topic"))) << "GET" << "/getTestlistcategory/x"
            << 200 << two << "2 items";
        QTest::newRow("exams: empty level falls back to category")
            << API_CALL(countOf(api.reportExamByCategoryList("x", ""))) << "GET" << "/getTestlistcategory/x" << 200
            << two << "2 items";
        QTest::newRow("all reports: 404") << API_CALL(countOf(api.reportsListAll())) << "GET" << "/getreportlist"
                                          << 404 << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("mock tree") << API_CALL(countOf(api.masterReportCategoryList())) << "GET"
                                   << "/v2/getreportListByCategory" << 200 << two << "2 items";
        QTest::newRow("mock exams") << API_CALL(countOf(api.masterReportExamByCategoryList("c1"))) << "GET"
                                    << "/v2/getReportExamList/c1" << 200 << two << "2 items";
        QTest::newRow("mock reports of an exam") << API_CALL(countOf(api.masterReportsListByType("e1"))) << "GET"
                                                 << "/v2/getReport/e1" << 200 << two << "2 items";
        // The /v2 prefix does not mark mock reports alone: this test report call uses it as well,
        // with a different endpoint name.
        QTest::newRow("test reports of an exam") << API_CALL(countOf(api.reportsListByType("e1"))) << "GET"
                                                 << "/v2/getReportBycategoryV2/e1" << 200 << two << "2 items";
        QTest::newRow("custom test reports") << API_CALL(countOf(api.customTestReportsByCategory("c1"))) << "GET"
                                             << "/getCustomReport/c1" << 200 << two << "2 items";
        QTest::newRow("topic-wise report") << API_CALL(countOf(api.reportsListByTopicName("a1"))) << "GET"
                                           << "/getReportByTopicName/a1" << 200 << two << "2 items";
        // The path must match exactly, so "/getPercentWiseReport//a1" would fail here. The reply
        // is a single object, hence valueOf and "model" instead of a count.
        QTest::newRow("strength report: no double slash")
            << API_CALL(valueOf(api.reportsListByStregthTopicName("a1"))) << "GET" << "/getPercentWiseReport/a1"
            << 200 << QByteArray("{}") << "model";
        QTest::newRow("strength report") << API_CALL(valueOf(api.reportsListByStregthTopicName("a1"))) << "GET"
                                         << "/getPercentWiseReport/a1" << 200 << QByteArray("{}") << "model";
        // The same "{}" gives a model on a 200, so a failure here can only come from the status,
        // which the message repeats.
        QTest::newRow("strength report: a 500 body is not read")
            << API_CALL(valueOf(api.reportsListByStregthTopicName("a1"))) << "GET" << "/getPercentWiseReport/a1"
            << 500 << QByteArray("{}") << "ApiFailure: Failed to fetch data. Status code: 500";
        QTest::newRow("strength report: 404 names the status")
            << API_CALL(valueOf(api.reportsListByStregthTopicName("a1"))) << "GET" << "/getPercentWiseReport/a1"
            << 404 << QByteArray("{}") << "ApiFailure: Failed to fetch data. Status code: 404";
        QTest::newRow("merit list of a test") << API_CALL(countOf(api.meritListByExam("e1"))) << "GET"
                                              << "/FindMaxScore/e1" << 200 << two << "2 items";
        QTest::newRow("merit list of a mock") << API_CALL(countOf(api.meritListByMasterExam("e1"))) << "GET"
                                              << "/v2/getMeritList/e1" << 200 << two << "2 items";
        // The reports list answers a 404 with "Failed to fetch users"; this call names its own
        // endpoint in the text instead.
        QTest::newRow("trend: 404 has its own message")
            << API_CALL(countOf(api.getTrendAnalysis("m1"))) << "GET" << "/getTrendAnalysis/m1" << 404
            << QByteArray("{}") << "ApiFailure: Failed to fetch getTrendAnalysis";
        // category_name is a number here. One bad element fails the whole list; it is not skipped,
        // which would have given "0 items".
        QTest::newRow("a model refusing an element fails the call")
            << API_CALL(countOf(api.reportCategoryList())) << "GET" << "/getreportListByCategory" << 200
            << QByteArray("[{\"category_name\": 7}]") << "Decoding";
    }
    void requests() { runRequestRow(); }

    // Without a stored token nothing is sent.
    void missingToken() {
        // signIn() is left out on purpose: it is what gives the other tests their token.
        ApiWorld world;
        QCOMPARE(runCall(API_CALL(countOf(api.reportsListAll()))), QStringLiteral("MissingToken"));
        QCOMPARE(world.net().requests.size(), 0);
    }

    // The shim adds its capability headers in front of the standard ones.
    void capabilityHeaders() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(testing_support::FakeTransport::Answer::json(200, "[]"));
        // The outcome is ignored, since only the headers of the recorded request matter here.
        runCall(API_CALL(countOf(api.meritListByExam("e1"))));
        const QList<QByteArray> names = world.last().headers.names();
        // The comparison covers order as well as content, so an added, dropped or moved header
        // fails it. The parentheses around the list keep its commas from being taken as separators
        // between macro arguments.
        QCOMPARE(names, (QList<QByteArray>{"X-App-Shuffle-Capable", "Accept-Encoding", "Content-Type", "Authorization"}));
    }
};

REGISTER_TEST(ReportListsApiTest);
#include "report_lists_api_test.moc"
