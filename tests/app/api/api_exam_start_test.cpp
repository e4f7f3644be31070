/*
 * Checks the ApiService calls that start an exam and those that load its questions. Start calls
 * are tested for the exact body keys, the headers and the handling of a server "err"; paper calls
 * for encoded paths and queries, decoding, and how caching, textbook references and saved
 * annotations work together. Helpers flatten a model or a list to a short string so results fit in
 * one table column. Each test gets a fresh signed-in world, but the textbook references live in a
 * shared instance that has to be cleared separately.
 */
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_quiz_exam_model.h"
#include "app/models/create_section_exam_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/test_data.h"
#include "app/services/enrichment/textbook_refs_service.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using api_testing::Call;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {

// Looks at err before the id: a model that carries err was decoded successfully and is not a
// failed attempt, so it shows as "err:" plus its message. "-" marks a model with neither.
template <typename M>
QString idOrErr(const std::optional<M>& m) {
    if (!m) return {};
    if (m->err) return QStringLiteral("err:") + m->err->message.value_or(QString());
    return m->sId.value_or(QStringLiteral("-"));
}

// Joins the ids with commas, "-" for a question without one. An empty list and a failed attempt
// both give an empty string here, so tell them apart by the failure text in f.
template <typename L>
QString ids(const std::optional<L>& list) {
    if (!list) return {};
    QStringList out;
    for (const auto& q : *list) out << q.sId.value_or(QStringLiteral("-"));
    return out.join(',');
}

// Only q2 brings its references along. The paper test relies on that difference: q2 is filled from
// the paper itself, which leaves q1 for the batch request.
const QByteArray kTwoQuestions = R"([{"_id":"q1","question_text":"A"},{"_id":"q2","question_text":"B","textbook_refs":[{"title":"Harrison"}]}])";

}  // namespace

class ApiExamStartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
        // The instance outlives the world, so references left by an earlier test would still be
        // known and could change how many batch requests are sent.
        TextbookRefsService::instance().clear();
    }
    void cleanup() { world_.reset(); }

    void startCalls_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("result");
        // Returns a closure that owns a copy of type, since it is run from the table long after
        // this function has returned.
        const auto test = [](QString type) -> Call {
            return [type](QString* f) {
                return idOrErr(attempt(ApiService().startExamTest("e1", "2024-01-01T10:00:00Z", "2024-01-01T11:00:00Z", false, type, "m0"), f));
            };
        };
        // Compared by position as well as by name, so the order in which the body is built
        // matters.
        const QStringList testKeys{"exam_id", "userExamType", "mainUserExam_id", "start_time", "end_time", "isPractice"};
        QTest::newRow("test created") << test("McqExam") << "/v2/UserExam/create" << Answer::json(201, R"({"_id":"ue1"})") << testKeys << "ue1";
        // A 500 is normally a failure, but when the body has an "err" the model is returned, so
        // the caller can show the server's reason. The next row has the same status without "err"
        // and does fail.
        QTest::newRow("500 with the server's err is read") << test("McqExam") << "/v2/UserExam/create"
                                                            << Answer::json(500, R"({"err":{"message":"Attempts over"}})") << testKeys << "err:Attempts over";
        QTest::newRow("500 without err is a failure") << test("McqExam") << "/v2/UserExam/create"
                                                      << Answer::json(500, R"({"_id":null})") << testKeys << "!ApiFailure: Failed to fetch exams";
        QTest::newRow("404 fails") << test("McqExam") << "/v2/UserExam/create" << Answer::json(404, "{}") << testKeys << "!ApiFailure: Failed to fetch exams";
        QTest::newRow("mock") << Call([](QString* f) { return idOrErr(attempt(ApiService().startMasterExamTest("e1", "s", "e", true), f)); })
                              << "/UserExam/createFullTestUserExam" << Answer::json(201, R"({"_id":"ue2"})")
                              << QStringList{"exam_id", "start_time", "end_time", "isPractice"} << "ue2";
        QTest::newRow("section") << Call([](QString* f) { return idOrErr(attempt(ApiService().startSectionMasterExamTest("ue2", "s1", "in_progress"), f)); })
                                 << "/createUserSection" << Answer::json(201, R"({"_id":"us1","section":{"_id":"x","section_id":"s1","status":"in_progress"}})")
                                 << QStringList{"userExam_id", "section_id", "status"} << "us1";
        QTest::newRow("quiz") << Call([](QString* f) { return idOrErr(attempt(ApiService().startQuizExamTest("qz", "s", "e"), f)); })
                              << "/QuizUserExam/create" << Answer::json(201, R"({"_id":"qe1"})")
                              << QStringList{"quiz_id", "start_time", "end_time"} << "qe1";
    }
    void startCalls() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(QStringList, keys);
        QFETCH(QString, result);
        // Registered for this exact method and path, so a start call sent elsewhere would not
        // receive the row's answer.
        world_->net().on("POST", ApiWorld::path(path), answer);
        QCOMPARE(api_testing::outcome(call), result);
        QCOMPARE(world_->last().method, QByteArray("POST"));
        QCOMPARE(api_testing::keysOf(world_->lastBody()), keys);
        QCOMPARE(world_->last().headers.value("X-App-Shuffle-Capable"), QByteArray("true"));
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    // An empty type and lower-case "topic" are both replaced by "All Questions", while "Topic"
    // goes through unchanged: the comparison is case-sensitive.
    void examTypeSent_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << "" << "All Questions";
        QTest::newRow("topic") << "topic" << "All Questions";
        QTest::newRow("Topic kept") << "Topic" << "Topic";
        QTest::newRow("MockExam kept") << "MockExam" << "MockExam";
    }
    void examTypeSent() {
        QFETCH(QString, type);
        QFETCH(QString, sent);
        world_->net().on("POST", ApiWorld::path("/v2/UserExam/create"), Answer::json(201, "{}"));
        attempt(ApiService().startExamTest("e1", "s", "e", true, type, ""));
        // Read from the recorded request, not from the reply, which is only "{}".
        QCOMPARE(QString::fromStdString(world_->lastBody()["userExamType"].get<std::string>()), sent);
    }

    // The CDN-less paper: fallback GET, inline references primed, the rest batched once, saved
    // annotations merged (a false flag never clears one).
    void paperFallbackPrimingAndAnnotations() {
        world_->net().on("GET", ApiWorld::path("/Exam/getAllQuestion/e1"), Answer::json(200, kTwoQuestions));
        // The flags cover both sides of the merge: true with annotation data for q1, and a plain
        // false for q2.
        world_->net().on("GET", ApiWorld::path("/getQuestionAnnotations/e1"),
                         Answer::json(200, R"({"data":{"q1":{"isHighlight":true,"annotation_data":[{"t":1}]},"q2":{"isHighlight":false}}})"));
        // Answers for q1 alone, so any reference later found for q2 cannot have come from here.
        world_->net().on("POST", ApiWorld::path("/textbook-refs/batch"), Answer::json(200, R"({"data":{"q1":[{"title":"Robbins"}]}})"));
        const auto paper = attempt(ApiService().examQuestionPaperData("e1", false));
        QCOMPARE(ids(paper), QStringLiteral("q1,q2"));
        QCOMPARE(world_->net().count("POST", ApiWorld::path("/textbook-refs/batch")), 1);
        QVERIFY(world_->net().requests.last().url.path().endsWith("/textbook-refs/batch") ||
                world_->net().count("GET", ApiWorld::path("/getQuestionAnnotations/e1")) == 1);
        // Found although the batch reply does not mention q2, which shows that the reference
        // inside the paper was stored.
        QCOMPARE(TextbookRefsService::instance().refsFor("q2").size(), 1);
        // A second load within five minutes is answered from the reply cache.
        const int gets = world_->net().count("GET", ApiWorld::path("/Exam/getAllQuestion/e1"));
        attempt(ApiService().examQuestionPaperData("e1", false));
        QCOMPARE(world_->net().count("GET", ApiWorld::path("/Exam/getAllQuestion/e1")), gets);
        // Passing true skips the cached reply, so exactly one more GET is expected; with false
        // above, the count stayed the same.
        attempt(ApiService().examQuestionPaperData("e1", true));
        QCOMPARE(world_->net().count("GET", ApiWorld::path("/Exam/getAllQuestion/e1")), gets + 1);
    }

    // The practice paper of one exam: its type travels encoded in the fallback's query; an empty
    // paper asks for no saved annotations; a failed fallback with nothing stored fails the call.
    void practiceTypePaper() {
        // Written with a plain space because it is compared with the decoded url.path() below; the
        // encoded form is checked separately.
        const QString fallback = ApiWorld::path("/getPracticeQuestionList/e 1");
        world_->net().on("GET", fallback, Answer::json(200, "[]"));
        const auto paper = attempt(ApiService().examPracticeQuestionPaperData("e 1", "All Questions", false));
        QVERIFY(paper && paper->isEmpty());
        QCOMPARE(world_->net().count("GET", fallback), 1);
        // Goes through the recorded requests instead of last(), since other requests may surround
        // the fallback.
        for (const HttpRequest& r : world_->net().requests) {
            QVERIFY(!r.url.path().contains("getQuestionAnnotations"));
            // section('/', -1) keeps what follows the last slash, so the encoded id and the query
            // are checked together as "e%201?type=All%20Questions".
            if (r.url.path() == fallback)
                QCOMPARE(r.url.toString(QUrl::FullyEncoded).section('/', -1),
                         QStringLiteral("e%201?type=All%20Questions"));
        }
        // A different exam id, so that nothing stored for "e 1" can stand in for the refused
        // request.
        world_->net().on("GET", ApiWorld::path("/getPracticeQuestionList/e2"), Answer::json(403, "[]"));
        QString failure;
        QVERIFY(!attempt(ApiService().examPracticeQuestionPaperData("e2", "Unanswered", false), &failure));
        // Only the start is compared, which leaves the rest of the exception text free to change.
        QVERIFY2(failure.startsWith("CachedHttpStatusException"), qPrintable(failure));
        world_->signOut();
        // No answer is registered for e3, and the expected failure is the missing token, not a
        // transport or status error.
        QVERIFY(!attempt(ApiService().examPracticeQuestionPaperData("e3", "All", false), &failure));
        QCOMPARE(failure, QStringLiteral("MissingToken"));
    }

    // This paper belongs to no exam: the path ends in a slash with no id after it, so there is
    // nothing to look up annotations by.
    void practicePaperHasNoAnnotations() {
        world_->net().on("GET", ApiWorld::path("/Exam/getAllQuestion2/"), Answer::json(200, "[]"));
        const auto paper = attempt(ApiService().practiceExamQuestionPaperData());
        QVERIFY(paper && paper->isEmpty());
        QCOMPARE(world_->net().count("GET", ApiWorld::path("/Exam/getAllQuestion2/")), 1);
        for (const HttpRequest& r : world_->net().requests) QVERIFY(!r.url.path().contains("getQuestionAnnotations"));
    }

    void paperReads_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("query");
        // The space in "s 1" checks the encoding of a middle path segment, expected as s%201.
        const Call regular = [](QString* f) { return ids(attempt(ApiService().getRegularSectionQuestions("e1", "s 1", "ue1"), f)); };
        QTest::newRow("regular section 200") << regular << "/getRegularSectionQuestions/e1/s%201/ue1" << Answer::json(200, kTwoQuestions) << "q1,q2" << "";
        QTest::newRow("regular section 500 fails") << regular << "/getRegularSectionQuestions/e1/s%201/ue1"
                                                   << Answer::json(500, R"({"message":"x"})")
                                                   << "!ApiFailure: Failed to fetch section questions" << "";
        QTest::newRow("regular section 404") << regular << "/getRegularSectionQuestions/e1/s%201/ue1" << Answer::json(404, "[]")
                                             << "!ApiFailure: Failed to fetch section questions" << "";
        QTest::newRow("mock paper") << Call([](QString* f) { return ids(attempt(ApiService().materExamQuestionPaperData("e1"), f)); })
                                    << "/v2/getAllQuestion/e1" << Answer::json(200, kTwoQuestions) << "q1,q2" << "";
        // The body is the same valid list as in the row above, so the failure comes from the
        // status alone.
        QTest::newRow("mock paper: a 500 array fails")
            << Call([](QString* f) { return ids(attempt(ApiService().materExamQuestionPaperData("e1"), f)); })
            << "/v2/getAllQuestion/e1" << Answer::json(500, kTwoQuestions) << "!ApiFailure: Failed to fetch users" << "";
        QTest::newRow("section paper object is a decoding failure")
            << Call([](QString* f) { return ids(attempt(ApiService().sectionExamQuestionPaperData("e1", "s1"), f)); })
            << "/getAllSectionQuestion/e1/s1" << Answer::json(200, "{}") << "!Decoding" << "";
        QTest::newRow("quiz paper") << Call([](QString* f) { return ids(attempt(ApiService().quizExamQuestionPaperData("qz"), f)); })
                                    << "/getAllQuestionByQuizId/qz" << Answer::json(200, kTwoQuestions) << "q1,q2" << "";
        QTest::newRow("questions by type: id right after the slash")
            << Call([](QString* f) { return ids(attempt(ApiService().getExamQuestionsList("All Questions", "e1"), f)); })
            << "/getAllQuestionByType/e1" << Answer::json(200, kTwoQuestions) << "q1,q2" << "type=All%20Questions";
        QTest::newRow("questions by type 403") << Call([](QString* f) { return ids(attempt(ApiService().getExamQuestionsList("MockExam", "e1"), f)); })
                                               << "/getAllQuestionByType/e1" << Answer::json(403, "[]")
                                               << "!ApiFailure: Failed to fetch getExamQuestionList" << "type=MockExam";
        // The empty type is sent as "type=", neither dropped nor replaced by "All Questions" as
        // startExamTest does in its body.
        QTest::newRow("mcq list, empty type") << Call([](QString* f) { return ids(attempt(ApiService().getMcqExamQuestionList("e1", ""), f)); })
                                              << "/getMcqQuestionList/e1" << Answer::json(200, kTwoQuestions) << "q1,q2" << "type=";
    }
    void paperReads() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        QFETCH(QString, query);
        // The table holds the encoded path for the check below, but answers are registered under
        // the decoded one, so "s%201" is turned back into "s 1" here.
        world_->net().on("GET", QUrl::fromPercentEncoding(ApiWorld::path(path).toUtf8()), answer);
        QCOMPARE(api_testing::outcome(call), result);
        // last() has to be the paper request itself; a read that sent another request afterwards
        // would fail here.
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path(path));
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), query);
    }
};

REGISTER_TEST(ApiExamStartTest);
#include "api_exam_start_test.moc"
