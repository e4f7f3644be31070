/*
 * Exercises saving exam answers and reading them back against a fake transport and a queryable
 * offline queue, with no real server. A typical case stubs a reply with net().on, makes the API
 * call through attempt, which turns a failure into an empty optional plus a text, then inspects
 * the request sent and the rows left in the queue. The stubs, the sign-in state and the queue sit
 * behind the ApiWorld held in world_, so a stub must be in place before the call it answers. The
 * central distinction is between writes the server settled, which succeed or fail at once, and
 * writes it did not keep, which are queued and reported to the caller as if they had gone through.
 */
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <QSignalSpy>

#include "app/api_service/api_service.h"
#include "app/api_service/exam_answer_batch_api.h"
#include "app/api_service/refused_answer_write.h"
#include "app/models/exam_ans_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/section_question_pallete_model.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/models/user_exam_answer.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_question_pallete_model.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {

// The defaults are what the expected strings elsewhere are built from: ue1 and q7 give queue keys
// such as "answer:ue1:q7", and option B gives rows such as "B|ue1|-". Changing a value here means
// changing those too.
ApiService::AnswerWrite sampleAnswer(const QString& ue = QStringLiteral("ue1"), const QString& option = QStringLiteral("B")) {
    ApiService::AnswerWrite a;
    a.userExamId = ue;
    a.questionId = QStringLiteral("q7");
    a.selectedOption = option;
    a.attempted = true;
    a.guess = QStringLiteral("B");
    a.time = QStringLiteral("00:12:40");
    a.timePerQuestion = QStringLiteral("00:00:31");
    a.previousSelected = QStringLiteral("A");
    return a;
}

// One answer write as a row: "selected|userExam id|time per question", or the failure.
QString write(int kind, const ApiService::AnswerWrite& a, QString* failure) {
    // A new ApiService per call is enough, since the tests see its effects through world_ and the
    // offline queue.
    ApiService api;
    switch (kind) {
    case 0:
        // Only the time per question has a fallback. A reply without that field still gives a
        // readable row, for example "B|ue1|-".
        if (auto m = attempt(api.userAnswerExamTest(a), failure)) return *m->selectedOption + "|" + *m->userExamId + "|" + m->timePerQuestion.value_or("-");
        break;
    case 1:
        if (auto m = attempt(api.userAnswerMasterExamTest(a), failure)) return *m->selectedOption + "|" + *m->userExamId + "|" + m->timePerQuestion.value_or("-");
        break;
    case 2:
        if (auto m = attempt(api.userAnswerExamCustomTest(a), failure)) return *m->selectedOption + "|" + *m->userExamId + "|" + m->timePerQuestion.value_or("-");
        break;
    default:
        if (auto m = attempt(api.userAnswerQuizExamTest(a), failure)) return *m->selectedOption + "|" + *m->userExamId + "|" + m->timePerQuestion.value_or("-");
        break;
    }
    // Reached when attempt returned nothing. The reason is then in failure, so callers that expect
    // a refusal check both the empty row and that text.
    return {};
}

// Sets just the ids, the option and the attempted flag. Answers built with the same ue belong to
// one attempt, which is the id that the batch queue key carries.
ExamAnsModel batchAnswer(const QString& ue, const QString& q, const QString& option) {
    ExamAnsModel a;
    a.userExamId = ue;
    a.questionId = q;
    a.selectedOption = option;
    a.attempted = true;
    return a;
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data, and runs init and
// cleanup around every data row. No row therefore sees the requests, stubs or sign-in state of the
// one before.
class ApiAnswersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    // Tests start signed in, which is where the "tok-1" expected in the Authorization headers
    // comes from. Cases about a missing token call signOut themselves.
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    // Destroying the world here matters because the assignment in init builds the new object
    // before it releases the old one. Without this reset two worlds would exist at once for a
    // moment.
    void cleanup() { world_.reset(); }

    // Each answer write: its address, body keys in order, headers and the queue key and tag.
    void answerWrites_data() {
        // The number selects the branch in write: 0 test, 1 mock, 2 custom test, 3 quiz.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("queueKey");
        QTest::addColumn<QString>("tag");
        // The order counts, because the keys of the sent body are compared with this list as a
        // sequence. The id keys go before it and any extra keys after it.
        const QStringList common{"selected_option", "attempted", "attempted_marked_for_review", "skipped", "guess",
                                 "marked_for_review", "time"};
        QTest::newRow("test") << 0 << "/UserAnswer/v2/createV2"
                              << (QStringList{"userExam_id", "question_id"} + common + QStringList{"previousSelected"})
                              << "answer:ue1:q7" << "mcq_answer_submit";
        // Of the four writes, this is the one that sends timePerQuestion, which is also why its
        // offline result differs in answerWrites.
        QTest::newRow("mock") << 1 << "/UserAnswer/v2/createFullTestAnswer"
                              << (QStringList{"userExam_id", "question_id"} + common + QStringList{"timePerQuestion", "previousSelected"})
                              << "master_answer:ue1:q7" << "master_answer_submit";
        QTest::newRow("custom test") << 2 << "/CustomUserAnswer/create"
                                     << (QStringList{"customUserExam_id", "question_id"} + common)
                                     << "custom_answer:ue1:q7" << "custom_answer_submit";
        // Both ids are renamed for the quiz, while the custom test renames only the exam id. The
        // queue key still ends in ue1:q7 in both cases.
        QTest::newRow("quiz") << 3 << "/QuizUserAnswer/create"
                              << (QStringList{"quizUserExam_id", "quizQuestion_id"} + common)
                              << "quiz_answer:ue1:q7" << "quiz_answer_submit";
    }
    void answerWrites() {
        // QFETCH looks a column up by name and type, so these declarations must match the
        // addColumn calls in the _data slot exactly.
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(QString, queueKey);
        QFETCH(QString, tag);
        // The same full path is used to stub the reply and to check the URL stored in the queue,
        // so a replay is held to the address of the first try.
        const QString wire = ApiWorld::path(path);

        // Saved: the server's record comes back.
        world_->net().on("POST", wire, Answer::json(201, R"({"_id":"a1","userExam_id":"ue1","question_id":"q7","selected_option":"B","is_correct":true})"));
        QString failure;
        if (kind == 3) {
            // The quiz write logs the server's reply as it came.
            QLoggingCategory::setFilterRules(QStringLiteral("pelskora.api.debug=true"));
            // ignoreMessage also acts as a check: Qt Test fails the case if the expected message
            // does not appear. It has to be set up before the write that logs it.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(R"(^response userAnswerQuizExamTest .*"a1")")));
        }
        // One reply serves all four kinds, so the custom and quiz results must also give ue1 here,
        // although their requests name that id customUserExam_id and quizUserExam_id.
        QCOMPARE(write(kind, sampleAnswer(), &failure), QStringLiteral("B|ue1|-"));
        // Filter rules apply to the whole process, so they are put back to keep debug output out
        // of the later rows.
        QLoggingCategory::setFilterRules(QString());
        const HttpRequest& sent = world_->last();
        QCOMPARE(api_testing::keysOf(world_->lastBody()), keys);
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QVERIFY2(!sent.headers.contains("X-App-Shuffle-Capable"), "answer writes go without the capability headers");
        // Also sets the baseline for the next step: the single row found there must come from the
        // offline write.
        QVERIFY(world_->queued().isEmpty());

        // Offline: queued under its key and tag, the caller gets what it sent.
        world_->net().on("POST", wire, Answer::fail(Fault::Connection));
        const QString local = write(kind, sampleAnswer(), &failure);
        // The mock result keeps the time per question it sent, 00:00:31. The other kinds show "-",
        // in line with their bodies, which have no such key.
        QCOMPARE(local, kind == 1 ? QStringLiteral("B|ue1|00:00:31") : QStringLiteral("B|ue1|-"));
        QList<OfflineQueueRow> rows = world_->queued();
        // A failed QCOMPARE returns from the slot, so this size check is what makes reading
        // rows[0] below valid.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].idempotencyKey, queueKey);
        QCOMPARE(rows[0].tag, tag);
        QCOMPARE(rows[0].method, QStringLiteral("POST"));
        // Only the path is compared. The host and any query of the stored URL are left open.
        QCOMPARE(QUrl(rows[0].url).path(), wire);
        QVERIFY2(json_kit::parse(rows[0].bodyJson->toUtf8()) == world_->lastBody(), "the replay posts the same JSON");

        // The same answer changed while still offline replaces the pending write.
        write(kind, sampleAnswer(QStringLiteral("ue1"), QStringLiteral("C")), &failure);
        // The list read earlier is a snapshot and has to be fetched again. The option is not part
        // of the key, so B and then C both map to "answer:ue1:q7" in the test case, leaving one
        // row that holds C.
        rows = world_->queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QString::fromStdString(json_kit::parse(rows[0].bodyJson->toUtf8())["selected_option"].get<std::string>()),
                 QStringLiteral("C"));
    }

    // What the server's other answers and a missing token make of a write.
    void answerRefusals_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("toldRefused");  // told as refused for good, with the answer it carried
        QTest::newRow("422 refused") << Answer::json(422, R"({"message":"bad"})") << true << "ApiFailure: Failed to fetch users" << 1 << true;
        QTest::newRow("403 refused") << Answer::json(403, R"({"message":"not yours"})") << true << "ApiFailure: Failed to fetch users" << 1 << true;
        // The caller sees the same failure as for a 422, but writeRefused is not emitted, so
        // nothing reports the answer as turned down for good.
        QTest::newRow("409 held already") << Answer::json(409, R"({"message":"exists"})") << true << "ApiFailure: Failed to fetch users" << 1 << false;
        // A success status with an unreadable body is a decoding failure and is not queued, unlike
        // a 5xx with an HTML page.
        QTest::newRow("201 with HTML") << Answer::json(201, "<html>oops</html>") << true << "Decoding" << 1 << false;
        // The 201 stub goes unused: the write stops at the missing token before it reaches the
        // transport, hence zero requests.
        QTest::newRow("no token: nothing sent") << Answer::json(201, "{}") << false << "MissingToken" << 0 << false;
    }
    void answerRefusals() {
        QFETCH(Answer, answer);
        QFETCH(bool, signedIn);
        QFETCH(QString, failure);
        QFETCH(int, requests);
        QFETCH(bool, toldRefused);
        if (!signedIn) world_->signOut();
        world_->net().on("POST", ApiWorld::path("/UserAnswer/v2/createV2"), answer);
        // The spy must be attached before the write, since it records only signals emitted after
        // its creation.
        QSignalSpy refused(&OfflineQueue::instance(), &OfflineQueue::writeRefused);
        QString got;
        QCOMPARE(write(0, sampleAnswer(), &got), QString());
        QCOMPARE(got, failure);
        QCOMPARE(world_->net().requests.size(), requests);
        QVERIFY2(world_->queued().isEmpty(), "a refused or unsent write is never queued");
        QCOMPARE(refused.size(), toldRefused ? 1 : 0);
        if (toldRefused) {
            // The two signal arguments must be enough to rebuild which answer was refused. Reading
            // refused[0] relies on the count checked just above.
            const std::optional<RefusedAnswerWrite> named = RefusedAnswerWrite::from(refused[0][0].toString(), refused[0][1].toString());
            QVERIFY(named);
            QCOMPARE(named->attemptId, QStringLiteral("ue1"));
            QCOMPARE(named->questionId, QStringLiteral("q7"));
            QCOMPARE(named->selectedOption, QStringLiteral("B"));
        }
    }

    // A write the server did not keep (a 5xx, or a 401 for its token) is queued like an offline
    // one, and the caller gets the answer as sent: the student's answer is never lost.
    void answersTheServerDidNotKeepAreQueued_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("500") << Answer::json(500, R"({"message":"db down"})");
        // The status decides before the body is looked at, so a page that is not JSON does not
        // turn this into a decoding failure.
        QTest::newRow("501 with an HTML page") << Answer::json(501, "<html>down</html>");
        QTest::newRow("401 refused token") << Answer::json(401, R"({"message":"jwt expired"})");
    }
    void answersTheServerDidNotKeepAreQueued() {
        QFETCH(Answer, answer);
        world_->net().on("POST", ApiWorld::path("/UserAnswer/v2/createV2"), answer);
        QString failure;
        // None of the stubbed replies contains an option or an exam id, so this row can only come
        // from the answer that was sent.
        QCOMPARE(write(0, sampleAnswer(), &failure), QStringLiteral("B|ue1|-"));
        QCOMPARE(failure, QString());
        const QList<OfflineQueueRow> rows = world_->queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].idempotencyKey, QStringLiteral("answer:ue1:q7"));
        // A pending row is one still waiting to be replayed.
        QCOMPARE(rows[0].status, QStringLiteral("pending"));
        QVERIFY(json_kit::parse(rows[0].bodyJson->toUtf8()) == world_->lastBody());
    }

    // A write refused while nobody is signed in (a first run, no token) is no refused sign-in:
    // there is no student to hold it for, so it fails and nothing waits in the queue (which would
    // show "1 action waiting to sync" for the whole session).
    void aRefusalWithoutATokenIsNotQueued() {
        world_->signOut();
        world_->net().on("POST", ApiWorld::path("/UserAnswer/v2/createV2"), Answer::json(401, R"({"message":"no token"})"));
        QString failure;
        QCOMPARE(write(0, sampleAnswer(), &failure), QString());
        QVERIFY(!failure.isEmpty());
        // Unlike the single write, a batch is sent even without a token, so this 401 does reach
        // the caller. Signed in, the same status gives signInRequired and a queued row; here it
        // must give rejected and none.
        world_->net().on("POST", ApiWorld::path("/createUserAnswerByType"), Answer::json(401, "{}"));
        const std::optional<AnswerBatchOutcome> got = attempt(ExamAnswerBatchApi().save({batchAnswer("ue9", "q1", "A")}, QStringLiteral("MockExam")));
        QVERIFY(got);
        QCOMPARE(int(*got), int(AnswerBatchOutcome::rejected));
        QVERIFY2(world_->queued().isEmpty(), "a write refused for want of a sign-in is not queued");
        QCOMPARE(OfflineQueue::instance().pendingCount(), 0);
    }

    // The type picks the address: Custom and McqBookmark use the custom path, McqExam and MockExam
    // the general one. The result is true for a queued batch as well as a saved one, so only the
    // 400 row expects false.
    void batchSave_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("queueKey");  // empty: nothing queued
        const QString byType = QStringLiteral("/createUserAnswerByType");
        const QString custom = QStringLiteral("/customUserAnswerCreate");
        QTest::newRow("McqExam saved") << "McqExam" << byType << Answer::json(201, "{}") << true << "";
        QTest::newRow("Custom goes to the custom path") << "Custom" << custom << Answer::json(200, "{}") << true << "";
        QTest::newRow("McqBookmark") << "McqBookmark" << custom << Answer::json(200, "{}") << true << "";
        QTest::newRow("refused 400") << "MockExam" << byType << Answer::json(400, "{}") << false << "";
        QTest::newRow("offline is queued") << "MockExam" << byType << Answer::fail(Fault::Connection) << true
                                           << "batch_save:MockExam:ue9";
        QTest::newRow("500 is queued") << "MockExam" << byType << Answer::json(500, "{}") << true << "batch_save:MockExam:ue9";
        // The boolean cannot show that a new sign-in is needed. batchOutcome checks that through
        // ExamAnswerBatchApi, which reports it separately.
        QTest::newRow("401 is queued") << "Custom" << custom << Answer::json(401, "{}") << true << "batch_save:Custom:ue9";
    }
    void batchSave() {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(bool, result);
        QFETCH(QString, queueKey);
        world_->net().on("POST", ApiWorld::path(path), answer);
        // Both answers share ue9, so the batch has one attempt to name in its key, for example
        // "batch_save:MockExam:ue9".
        const QList<ExamAnsModel> answers{batchAnswer("ue9", "q1", "A"), batchAnswer("ue9", "q2", "D")};
        const std::optional<bool> saved = attempt(ApiService().saveExamQuestionsList(answers, type));
        // Keeps a call that failed outright, which leaves the optional empty, apart from one that
        // returned false.
        QVERIFY(saved);
        QCOMPARE(*saved, result);
        const HttpRequest& sent = world_->last();
        // Comparing the whole query also proves that type is the only parameter.
        QCOMPARE(sent.url.query(QUrl::FullyDecoded), QStringLiteral("type=") + type);
        const Json body = world_->lastBody();
        QVERIFY(body.is_array() && body.size() == 2);
        QCOMPARE(QString::fromStdString(body[1]["question_id"].get<std::string>()), QStringLiteral("q2"));
        const QList<OfflineQueueRow> rows = world_->queued();
        QCOMPARE(rows.size(), queueKey.isEmpty() ? 0 : 1);
        if (!queueKey.isEmpty()) {
            // The key goes on after the attempt id with a part not pinned here. Including the
            // colon in the prefix stops an id such as ue90 from passing for ue9.
            QVERIFY2(rows[0].idempotencyKey.startsWith(queueKey + QLatin1Char(':')), qPrintable(rows[0].idempotencyKey));
            QCOMPARE(rows[0].tag, QStringLiteral("exam_batch_save"));
        }
    }

    // The exam store tells a saved batch from one the offline queue carries, and an expired
    // sign-in from a plain network failure.
    void batchOutcome_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("queuedRows");
        QTest::newRow("201 saved") << Answer::json(201, "{}") << int(AnswerBatchOutcome::saved) << 0;
        QTest::newRow("400 refused") << Answer::json(400, "{}") << int(AnswerBatchOutcome::rejected) << 0;
        QTest::newRow("offline queued") << Answer::fail(Fault::Connection) << int(AnswerBatchOutcome::queued) << 1;
        QTest::newRow("503 queued") << Answer::json(503, "{}") << int(AnswerBatchOutcome::queued) << 1;
        // The batch is still queued, so signInRequired tells the caller what to do next and does
        // not mean the answers were dropped.
        QTest::newRow("401 needs a sign-in") << Answer::json(401, "{}") << int(AnswerBatchOutcome::signInRequired) << 1;
    }
    void batchOutcome() {
        QFETCH(Answer, answer);
        QFETCH(int, outcome);
        QFETCH(int, queuedRows);
        world_->net().on("POST", ApiWorld::path("/createUserAnswerByType"), answer);
        const QList<ExamAnsModel> answers{batchAnswer("ue9", "q1", "A")};
        const std::optional<AnswerBatchOutcome> got = attempt(ExamAnswerBatchApi().save(answers, QStringLiteral("MockExam")));
        QVERIFY(got);
        QCOMPARE(int(*got), outcome);
        QCOMPARE(world_->queued().size(), queuedRows);
    }

    // An empty batch without a token still goes out ("[]", empty Authorization); offline its key
    // names no attempt ("unknown").
    void emptyBatchWithoutToken() {
        world_->signOut();
        world_->net().on("POST", ApiWorld::path("/createUserAnswerByType"), Answer::fail(Fault::Connection));
        // value_or(false) makes a failed call and a false result fail the comparison alike.
        QCOMPARE(attempt(ApiService().saveExamQuestionsList({}, QStringLiteral("McqExam"))).value_or(false), true);
        QCOMPARE(world_->last().body, QByteArray("[]"));
        // Both header checks are needed, because value returns an empty array for an absent header
        // too.
        QVERIFY(world_->last().headers.contains("Authorization"));
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray());
        // value(0) gives a default row when the queue is empty, so a missing entry fails the check
        // instead of reading out of range.
        QVERIFY(world_->queued().value(0).idempotencyKey.startsWith(QStringLiteral("batch_save:McqExam:unknown:")));
    }

    // Reads: only a 200 is read (a 5xx fails whatever its body holds); ids travel percent-encoded.
    void reads() {
        ApiService api;
        world_->net().on("GET", ApiWorld::path("/v2/questionPalleteV2/ue1"),
                         Answer::json(200, R"([{"question_id":"q1","question_number":1,"attempted":true}])"));
        const auto palette = attempt(api.questionPallete("ue1"));
        QVERIFY(palette && palette->size() == 1);
        QCOMPARE(*palette->first().attempted, true);
        world_->net().on("GET", ApiWorld::path("/v2/questionPalleteV2/ue1"),
                         Answer::json(500, R"([{"question_id":"q1","question_number":1,"attempted":true}])"));
        // The body is the same valid list as in the 200 case, so the status alone must cause the
        // failure.
        QVERIFY(!attempt(api.questionPallete("ue1")));

        world_->net().on("GET", ApiWorld::path("/v2/getFullTestPalleteCount/ue1"),
                         Answer::json(200, R"({"attempted":3,"skipped":1,"not_visited":6})"));
        const auto counts = attempt(api.quesMasterPalleteCount("ue1"));
        QVERIFY(counts);
        QCOMPARE(*counts->notVisited, 6);

        world_->net().on("GET", ApiWorld::path("/v2/questionPalleteCountV2/ue1"), Answer::json(404, "{}"));
        QString failure;
        QVERIFY(!attempt(api.quesPalleteCount("ue1"), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to fetch users"));

        world_->net().on("GET", ApiWorld::path("/getSectionQuestionPallete/ue1"),
                         Answer::json(200, R"({"section":"A"})"));
        // The reply is a 200 holding an object where a list is expected, so the failure is about
        // decoding, not the status.
        QVERIFY(!attempt(api.sectionQuestionPallete("ue1"), &failure));
        QCOMPARE(failure, QStringLiteral("Decoding"));

        // The fallback answers requests that have no stub of their own, so the encoded path need
        // not be registered. It is checked on the sent URL instead.
        world_->net().setFallback(Answer::json(200, R"({"selected_option":"C"})"));
        const auto saved = attempt(api.getAnsByQuizQuestion("ue/1", "q 2"));
        QVERIFY(saved);
        // Taking the last three segments exposes an unescaped slash: "ue/1" sent raw would give
        // "ue/1/q%202", without getquestionAns at the front.
        QCOMPARE(world_->last().url.toString(QUrl::FullyEncoded).section('/', -3),
                 QStringLiteral("getquestionAns/ue%2F1/q%202"));
    }

    // Every palette, count and saved-answer read: its GET path with the ids as encoded segments,
    // the standard headers, 200 read by shape, other statuses (a 5xx too) the generic failure.
    void readRequests_data() {
        using namespace api_testing;
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // Two empty objects are enough for "2 items", which shows that a palette entry needs no
        // particular field to be read.
        const QByteArray two = "[{}, {}]";
        const QString users = QStringLiteral("ApiFailure: Failed to fetch users");
        QTest::newRow("test counts") << API_CALL(valueOf(api.quesPalleteCount("u 1"))) << "/v2/questionPalleteCountV2/u%201"
                                     << 200 << QByteArray("{}") << "model";
        QTest::newRow("mock counts: 500 fails") << API_CALL(valueOf(api.quesMasterPalleteCount("u1")))
                                                << "/v2/getFullTestPalleteCount/u1" << 500 << QByteArray("{}") << users;
        QTest::newRow("custom counts") << API_CALL(valueOf(api.quesPalleteCountCustomTest("u1")))
                                       << "/CustomQuestionPalleteCount/u1" << 200 << QByteArray("{}") << "model";
        QTest::newRow("quiz counts: 403") << API_CALL(valueOf(api.quesPalleteCountQuiz("u1")))
                                          << "/quizQuestionPalleteCount/u1" << 403 << QByteArray("{}") << users;
        QTest::newRow("quiz counts: a list is not counts") << API_CALL(valueOf(api.quesPalleteCountQuiz("u1")))
                                                           << "/quizQuestionPalleteCount/u1" << 200 << two << "Decoding";
        QTest::newRow("test palette") << API_CALL(countOf(api.questionPallete("u1"))) << "/v2/questionPalleteV2/u1"
                                      << 200 << two << "2 items";
        QTest::newRow("mock palette: a 500 list fails") << API_CALL(countOf(api.masterQuestionPallete("u1")))
                                                        << "/v2/getFullTestquestionPallete/u1" << 500 << two << users;
        // A raw question mark would start the query and cut the id short, so it must travel as
        // %3F.
        QTest::newRow("section palette") << API_CALL(countOf(api.sectionQuestionPallete("u?1")))
                                         << "/getSectionQuestionPallete/u%3F1" << 200 << two << "2 items";
        QTest::newRow("custom palette") << API_CALL(countOf(api.customTestQuestionPallete("u1")))
                                        << "/CustomQuestionPallete/u1" << 200 << two << "2 items";
        QTest::newRow("quiz palette: an object is no palette") << API_CALL(countOf(api.quizQuestionPalletes("u1")))
                                                               << "/quizQuestionPallete/u1" << 200
                                                               << QByteArray(R"({"message":"x"})") << "Decoding";
        QTest::newRow("quiz palette: 404") << API_CALL(countOf(api.quizQuestionPalletes("u1")))
                                           << "/quizQuestionPallete/u1" << 404 << two << users;
        // A raw hash would start the fragment, which is not sent to a server, so q#2 must become
        // q%232.
        QTest::newRow("saved test answer") << API_CALL(valueOf(api.getAnsByQuestion("u1", "q#2")))
                                           << "/UserAnswer/getquestionAns/u1/q%232" << 200
                                           << QByteArray(R"({"selected_option":"A"})") << "model";
        QTest::newRow("saved custom answer: 500 fails") << API_CALL(valueOf(api.getAnsByCustomTestQuestion("u1", "q2")))
                                                        << "/CustomUserAnswer/getquestionAns/u1/q2" << 500
                                                        << QByteArray("{}") << users;
        // A read has nothing to keep for later, so a 401 is a plain failure here, whereas a
        // signed-in write with that status is queued.
        QTest::newRow("saved quiz answer: 401") << API_CALL(valueOf(api.getAnsByQuizQuestion("u1", "q2")))
                                                << "/getquestionAns/u1/q2" << 401 << QByteArray("{}") << users;
    }
    void readRequests() {
        QFETCH(api_testing::EndpointCall, call);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        // Every path gets this reply, so a wrong address is caught by the sentPath comparison
        // below and not by a missing stub.
        world_->net().setFallback(Answer::json(status, body));
        QCOMPARE(api_testing::runCall(call), outcome);
        // One request for every row, the failing statuses included, means that a read is not
        // retried.
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(world_->last().method, QByteArray("GET"));
        QCOMPARE(api_testing::sentPath(world_->last()), path);
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray("tok-1"));
        // Reads announce this capability, while answerWrites checks that the writes leave the
        // header out.
        QCOMPARE(world_->last().headers.value("X-App-Shuffle-Capable"), QByteArray("true"));
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, the generated .moc must be included after
// it, or the class's meta-object code would be missing at link time.
REGISTER_TEST(ApiAnswersTest);
#include "api_answers_test.moc"
