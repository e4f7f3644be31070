/*
 * Checks the report, solution, analysis and attempt-list calls of ApiService: the request they
 * send, how they read the reply and what reaches the caller on failure. Plain endpoints share one
 * table, whose rows pair a Call with a canned answer and the expected method, path, query and
 * result text. Calls with more behaviour, such as a stored copy, a timed cache, a missing token or
 * a fixed body, have their own functions. Those rely on the order of their steps, since answers
 * and the virtual clock are changed between calls in the same ApiWorld.
 */
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_report.h"
#include "app/models/get_explanation_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/user_score.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using api_testing::Call;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {
// Reports only that a value arrived, not what it holds. An empty result goes with failure text,
// which outcome shows with a leading "!", so the two cannot be confused.
template <typename T>
QString ok(const std::optional<T>& v) { return v ? QStringLiteral("ok") : QString(); }
// Gives the length of a returned list. An empty list is a success and reads "0", while a failed
// call gives an empty string.
template <typename L>
QString count(const std::optional<L>& v) { return v ? QString::number(v->size()) : QString(); }
}  // namespace

class ApiReportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    // Sets no answer, so a test that sends a request has to choose its own first.
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    // One row per endpoint or special case. The query column is "" when no query may be sent,
    // which differs from "type=", where the key is sent with an empty value.
    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        // QTest checks at run time that a streamed value has its column's type, and a bare string
        // literal is taken as QString. These constants give the method column the QByteArray it
        // needs.
        const QByteArray G("GET"), P("POST");
        // The failure text is fixed by the call: the server's own message, "late", does not appear
        // in it.
        QTest::newRow("test report 500 fails") << Call([](QString* f) { return ok(attempt(ApiService().reportsByExam("ue1"), f)); })
                                               << G << "/v2/getReportBySubmitV2/ue1" << "" << Answer::json(500, R"({"message":"late"})")
                                               << "!ApiFailure: Failed to fetch users";
        QTest::newRow("mock report 404") << Call([](QString* f) { return ok(attempt(ApiService().reportsByMasterExam("ue1"), f)); })
                                         << G << "/v2/getReportBySubmit/ue1" << "" << Answer::json(404, "{}") << "!ApiFailure: Failed to fetch users";
        QTest::newRow("custom report") << Call([](QString* f) { return ok(attempt(ApiService().reportsByCustomTestExam("ue1"), f)); })
                                       << G << "/getCustomReportBySubmit/ue1" << "" << Answer::json(200, R"({"mymark":12})") << "ok";
        // The space in the id must be escaped as %20 within the path, which is why requests()
        // compares the encoded path.
        QTest::newRow("quiz report") << Call([](QString* f) { return ok(attempt(ApiService().reportsByQuizExam("q e"), f)); })
                                     << G << "/QuizUserExam/getReportBySubmit/q%20e" << "" << Answer::json(200, R"({"questionCount":5})") << "ok";
        QTest::newRow("test solutions: empty type still sends type=")
            << Call([](QString* f) { return count(attempt(ApiService().solutionReportByExam("ue1", ""), f)); })
            << G << "/v2/getSolutionV2/ue1" << "type=" << Answer::json(200, R"([{"question_id":"q1"}])") << "1";
        // The bookmark type picks another endpoint as well as filling the query: with an empty
        // type the same method asks /v2/getSolutionV2. The empty list counts as a successful "0".
        QTest::newRow("bookmark solutions go to the custom path")
            << Call([](QString* f) { return count(attempt(ApiService().solutionReportByExam("ue1", "McqBookmark"), f)); })
            << G << "/getCustomSolution2/ue1" << "type=McqBookmark" << Answer::json(200, "[]") << "0";
        QTest::newRow("mock solutions") << Call([](QString* f) { return count(attempt(ApiService().solutionReportByMasterExam("ue1"), f)); })
                                        << G << "/getSolutionByTopicName/ue1" << "" << Answer::json(200, "[]") << "0";
        QTest::newRow("custom solutions") << Call([](QString* f) { return count(attempt(ApiService().solutionReportByCustomTestExam("ue1"), f)); })
                                          << G << "/getCustomSolution/ue1" << "" << Answer::json(200, R"([{"question_id":"q1","is_correct":"yes"}])") << "1";
        // Solutions must come as a list. An object fails even with status 200, so a server message
        // cannot pass for an empty set of solutions.
        QTest::newRow("quiz solutions: an object is a decoding failure") << Call([](QString* f) { return count(attempt(ApiService().solutionReportByQuizExam("ue1"), f)); })
                                                          << G << "/QuizUserExam/getQuizSolution/ue1" << "" << Answer::json(200, R"({"message":"x"})") << "!Decoding";
        QTest::newRow("rank1 500 fails") << Call([](QString* f) { return ok(attempt(ApiService().examReportRank1("ue1"), f)); })
                                         << G << "/getFirstRankAnalysis2/ue1" << "" << Answer::json(500, "{}")
                                         << "!ApiFailure: Failed to examReportRank1";
        QTest::newRow("compare 500 fails") << Call([](QString* f) { return ok(attempt(ApiService().compareWithRank1("ue1"), f)); })
                                           << G << "/getFirstRankAnalysis/ue1" << "" << Answer::json(500, "{}") << "!ApiFailure: Failed to fetch users";
        // The one POST in this table. Its body is checked in analysisCacheAndAiBodies.
        QTest::newRow("explanation") << Call([](QString* f) { return ok(attempt(ApiService().getExplanation("why"), f)); })
                                     << P << "/getExplanation" << "" << Answer::json(200, R"({"data":"because"})") << "ok";
        // The body is a valid empty list that would read as "0", so the failure can only come from
        // the status.
        QTest::newRow("scores 500 fails") << Call([](QString* f) { return count(attempt(ApiService().getUserScoreById("e1"), f)); })
                                          << G << "/v2/getMeritList2/e1" << "" << Answer::json(500, "[]") << "!ApiFailure: Failed to fetch users score";
        // Empty strings and an empty attemptList are accepted as long as the keys are there.
        QTest::newRow("attempt list") << Call([](QString* f) { return ok(attempt(ApiService().allExamAttemptList("e1"), f)); })
                                      << G << "/getUserAttemptList/e1" << ""
                                      << Answer::json(200, R"({"lastTime":"","examId":"e1","declarationTime":"","totime":"","fromtime":"","attemptList":[]})")
                                      << "ok";
        // The attempt window's keys are required: a reply without them is not an attempt list.
        QTest::newRow("attempt list without its keys") << Call([](QString* f) { return ok(attempt(ApiService().allExamAttemptList("e1"), f)); })
                                                       << G << "/getUserAttemptList/e1" << "" << Answer::json(200, "{}") << "!Decoding";
        QTest::newRow("mcq attempt list 500") << Call([](QString* f) { return ok(attempt(ApiService().allMcqExamAttemptList("t1"), f)); })
                                              << G << "/getMcqUserTestList/t1" << "" << Answer::json(500, "{}") << "!ApiFailure: Failed to fetch users";
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        // The answer must be in place before outcome runs the call, and the checks on last() must
        // follow it, since they read the request that the call recorded.
        world_->net().setFallback(answer);
        QCOMPARE(api_testing::outcome(call), result);
        QCOMPARE(world_->last().method, method);
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path(path));
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), query);
        // "tok-1" is the default token of signIn. It is checked on failing rows too, because the
        // header is sent whatever the answer.
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    // Which text is picked from a reply. "null" without a leading "!" means the call succeeded but
    // found no text; "!Decoding" means it threw.
    void aiSummary_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("data ok") << Answer::json(200, R"({"data":{"ok":true,"text":"Revise valves"}})") << "Revise valves";
        // With ok false the text inside data, "x", is passed over and the top-level one is used.
        QTest::newRow("data not ok, top-level text") << Answer::json(200, R"({"data":{"ok":false,"text":"x"},"text":"top"})") << "top";
        // A number is not converted: 5 gives no text instead of "5".
        QTest::newRow("number text") << Answer::json(200, R"({"text":5})") << "null";
        // Same body as the next row. With a 404 it is never parsed and counts as no summary, while
        // with a 200 it is a decoding failure.
        QTest::newRow("404 not read") << Answer::json(404, "<html>") << "null";
        QTest::newRow("200 not JSON") << Answer::json(200, "<html>") << "!Decoding";
    }
    void aiSummary() {
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        world_->net().setFallback(answer);
        QCOMPARE(api_testing::outcome([](QString* f) {
                     const auto v = attempt(ApiService().mcqAnalysisAiSummary("ue1"), f);
                     // There are two layers of optional: the outer one is empty when the call
                     // threw, the inner one when the reply had no usable text.
                     return v ? v->value_or(QStringLiteral("null")) : QString();
                 }),
                 result);
        QCOMPARE(world_->last().body, QByteArray("{}"));
    }

    // The prediction call goes out without the Authorization header, although init has signed in
    // and a token is available.
    void predictionHasNoToken() {
        world_->net().setFallback(Answer::json(200, R"({"rank":1200})"));
        const auto map = attempt(ApiService().getNeetPrediction("512"));
        QVERIFY(map);
        QVERIFY(!world_->last().headers.contains("Authorization"));
        // Compares only the end of the path, so this check does not depend on the root it is sent
        // to.
        QVERIFY(world_->last().url.path().endsWith("/predict_by_marks"));
        // The marks travel as the string "512"; a JSON number 512 would not compare equal. The
        // extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        QVERIFY(world_->lastBody() == (Json{{"total_marks", "512"}}));
        world_->net().setFallback(Answer::json(404, "{}"));
        QString failure;
        QVERIFY(!attempt(ApiService().getNeetPrediction("512"), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to fetch data. Status code: 404"));
    }

    // The analysis asks the network first and falls back to the stored copy; without one the
    // failure reaches the caller.
    void analysisFallsBackToStoredCopy() {
        const QString path = ApiWorld::path("/getAnalysis/ue1");
        // Nothing is stored yet in this fresh world, so the connection fault has no copy to fall
        // back on and the call must fail.
        world_->net().on("GET", path, Answer::fail(Fault::Connection));
        QString failure;
        QVERIFY(!attempt(ApiService().examReport("ue1"), &failure));
        // The successful reply is what leaves the stored copy behind for the last step.
        world_->net().on("GET", path, Answer::json(200, R"({"totalQuestions":10})"));
        QVERIFY(attempt(ApiService().examReport("ue1")));
        // The same fault as in the first step, now with the opposite result. Only the reply
        // fetched in between differs, so the order of the three calls is the test.
        world_->net().on("GET", path, Answer::fail(Fault::Connection));
        QVERIFY(attempt(ApiService().examReport("ue1")));
    }

    // The analysis reader takes any object leniently (an empty one is an attempt with no marks),
    // so a reply that is no object at all is refused before it is read, and never shown as a
    // zero score; the practice-set analysis refuses it alike.
    void analysisThatIsNoObjectFails_data() {
        // All four bodies are valid JSON, so they are refused for their kind and not for their
        // syntax. The list even holds a proper analysis object, which must not be unwrapped.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("list") << QByteArray(R"([{"mymark": 12}])");
        QTest::newRow("text") << QByteArray(R"("analysis pending")");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("number") << QByteArray("0");
    }
    void analysisThatIsNoObjectFails() {
        QFETCH(QByteArray, body);
        world_->net().setFallback(Answer::json(200, body));
        QString failure;
        QVERIFY(!attempt(ApiService().mcqExamReport("ue1"), &failure));
        QCOMPARE(failure, QStringLiteral("Decoding"));
        QVERIFY(!attempt(ApiService().bookmarkExamReport("set1", "McqBookmark")));
        // The counterpart: an empty object is accepted. Another id is asked, so nothing left from
        // the refused replies to ue1 can affect the result.
        world_->net().setFallback(Answer::json(200, "{}"));
        QVERIFY(attempt(ApiService().mcqExamReport("ue2")));
    }

    // The MCQ analysis is read from the reply cache for a week; the AI summary and the
    // explanation are POSTs with their fixed bodies.
    void analysisCacheAndAiBodies() {
        const QString analysis = ApiWorld::path("/getMcqAnalysis/ue1");
        world_->net().on("GET", analysis, Answer::json(200, R"({"correct":4})"));
        QVERIFY(attempt(ApiService().mcqExamReport("ue1")));
        // Six days is inside the week, so the second call is answered from the cache and the count
        // stays at 1.
        world_->clock().advance(6 * ApiService::kDayMs);
        QVERIFY(attempt(ApiService().mcqExamReport("ue1")));
        QCOMPARE(world_->net().count("GET", analysis), 1);
        // Six and two days make eight, past the week, so the third call has to ask the network
        // again and the count becomes 2.
        world_->clock().advance(2 * ApiService::kDayMs);
        QVERIFY(attempt(ApiService().mcqExamReport("ue1")));
        QCOMPARE(world_->net().count("GET", analysis), 2);

        // One fallback serves both POSTs below. The route set for the analysis is a GET on another
        // path and does not answer them.
        world_->net().setFallback(Answer::json(200, R"({"data":{"ok":true,"text":"Revise"}})"));
        QVERIFY(attempt(ApiService().mcqAnalysisAiSummary("ue 1")));
        QCOMPARE(world_->last().method, QByteArray("POST"));
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/getMcqAnalysisAiSummary/ue%201"));
        // The summary needs no input beyond the id in the path, yet an empty JSON object is sent
        // instead of an empty body.
        QCOMPARE(world_->last().body, QByteArray("{}"));
        QVERIFY(attempt(ApiService().getExplanation("Why is B wrong?")));
        QVERIFY(world_->lastBody() == (Json{{"prompt", "Why is B wrong?"}}));
    }

    void noTokenSendsNothing() {
        // Undoes the sign-in from init. The remaining set-up stays, so the missing token is the
        // only difference from the other tests.
        world_->signOut();
        QString failure;
        QVERIFY(!attempt(ApiService().reportsByExam("ue1"), &failure));
        QCOMPARE(failure, QStringLiteral("MissingToken"));
        // The call must stop before the transport. An unauthenticated request answered with an
        // error would also fail, so the failure text alone would not show this.
        QVERIFY(world_->net().requests.isEmpty());
    }
};

REGISTER_TEST(ApiReportsTest);
#include "api_reports_test.moc"
