// Answer writes, the batch save, palette counts, palettes and saved answers of an attempt.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/api_service/exam_answer_batch_api.h"
#include "app/api_service/refused_answer_write.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/helpers/http/resilient_http.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_question_pallete_model.h"
#include "app/models/section_question_pallete_model.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/models/user_exam_answer.h"
#include "app/services/progress/student_activity.h"

using namespace endpoint_kit;
using json_kit::toStd;

namespace {

// How one kind of answer write is addressed, keyed in the queue and logged.
struct AnswerKind {
    QString address;
    const char* attemptKey;   // "userExam_id", "customUserExam_id", "quizUserExam_id"
    const char* questionKey;  // "question_id", "quizQuestion_id"
    bool withPrevious;        // tests and mocks send "previousSelected"
    bool withTimePerQuestion;
    QString queueKeyPrefix;
    QString tag;
    QString logLine;
    QString replyLogName;  // empty: the reply body is not logged
};

Json answerBody(const AnswerKind& kind, const ApiService::AnswerWrite& a) {
    Json body = Json::object();
    body[kind.attemptKey] = toStd(a.userExamId);
    body[kind.questionKey] = toStd(a.questionId);
    body["selected_option"] = toStd(a.selectedOption);
    body["attempted"] = a.attempted;
    body["attempted_marked_for_review"] = a.attemptedMarkedForReview;
    body["skipped"] = a.skipped;
    body["guess"] = toStd(a.guess);
    body["marked_for_review"] = a.markedForReview;
    body["time"] = toStd(a.time);
    if (kind.withTimePerQuestion) body["timePerQuestion"] = toStd(a.timePerQuestion);
    if (kind.withPrevious) body["previousSelected"] = toStd(a.previousSelected);
    return body;
}

// The answer as sent, for the caller while the write waits in the queue.
template <typename M>
M localAnswer(const ApiService::AnswerWrite& a, bool withTimePerQuestion) {
    M m;
    m.userExamId = a.userExamId;
    m.questionId = a.questionId;
    m.selectedOption = a.selectedOption;
    m.attempted = a.attempted;
    m.attemptedMarkedForReview = a.attemptedMarkedForReview;
    m.skipped = a.skipped;
    m.markedForReview = a.markedForReview;
    m.guess = a.guess;
    m.time = a.time;
    if (withTimePerQuestion) m.timePerQuestion = a.timePerQuestion;
    return m;
}

// The common body of the four answer writes. Only 201 is a saved answer. A write the server
// could not take (no connection, a 5xx) or refused for its token (401) goes to the offline queue
// and the caller gets the answer as sent; any other status fails, since reading its body as a
// saved answer would show the student an answer as saved that is lost.
template <typename M>
QCoro::Task<M> writeAnswer(AnswerKind kind, ApiService::AnswerWrite answer) {
    ApiService api;
    auto headersTask = api.standardHeaders();
    const QString key = kind.queueKeyPrefix + answer.userExamId + QLatin1Char(':') + answer.questionId;
    // One key for every send of this answer (retries, the queue's replay); a changed answer is a
    // new write with a key of its own.
    const HttpHeaders standard = co_await std::move(headersTask);
    const HttpHeaders headers = IdempotencyKey::on(standard, IdempotencyKey::fresh(key));
    const Json body = answerBody(kind, answer);
    const QUrl url(kind.address);
    QString why;
    bool refusedSignIn = false;
    try {
        auto send = ResilientHttp::post(url, QByteArray::fromStdString(body.dump()), headers);
        const HttpReply reply = co_await std::move(send);
        if (!kind.replyLogName.isEmpty()) ApiService::logResponse(kind.replyLogName, reply.body);
        if (!ApiService::isQueuedOnReply(reply.statusCode, headers)) {
            // Refused at once for good: told as a held write refused later is, so the copy the
            // device keeps of the answer (a paused attempt's) lets go of it and the student knows.
            // A conflict is the server holding the answer already, as the queue's replay reads it.
            if (reply.statusCode >= 400 && reply.statusCode <= 499 && reply.statusCode != 409)
                OfflineQueue::instance().reportRefused(kind.tag, QString::fromStdString(body.dump()));
            expect(reply, {201}, reply_reading::kFetchUsersFailed);
            StudentActivity::instance().recordActivity();
            OfflineQueue::instance().noteWriteAccepted();
            co_return objectOf<M>(reply.body);
        }
        why = QStringLiteral("HTTP %1").arg(reply.statusCode);
        refusedSignIn = reply.statusCode == 401;
    } catch (const TransportFailure&) {
        why = QStringLiteral("network failure");
    }
    OfflineQueue::instance().enqueue(key, QueuedMethod::post, kind.tag, url, body, headers);
    qCDebug(lcApi).noquote() << kind.logLine + answer.userExamId + QStringLiteral(" / ") + answer.questionId +
                              QStringLiteral(" (%1 — will sync when online)").arg(why);
    // Told after the row is stored, so whoever asks the student to sign in again finds it kept.
    if (refusedSignIn) OfflineQueue::instance().reportSignInRefused(kind.tag);
    co_return localAnswer<M>(answer, kind.withTimePerQuestion);
}

AnswerKind testKind() {
    return {EndPoints::userAnswer(), "userExam_id", "question_id", true, false, QStringLiteral("answer:"),
            RefusedAnswerWrite::testTag(), QStringLiteral("[VIZ] queued answer for ")};
}

AnswerKind masterKind() {
    return {EndPoints::userAnswerMaster(), "userExam_id", "question_id", true, true, QStringLiteral("master_answer:"),
            RefusedAnswerWrite::masterTag(), QStringLiteral("[AAO] queued master answer for ")};
}

AnswerKind customKind() {
    return {EndPoints::userCustomAnswer(), "customUserExam_id", "question_id", false, false,
            QStringLiteral("custom_answer:"), RefusedAnswerWrite::customTag(),
            QStringLiteral("[AAO] queued custom-test answer for ")};
}

AnswerKind quizKind() {
    return {EndPoints::userQuizAnswer(), "quizUserExam_id", "quizQuestion_id", false, false,
            QStringLiteral("quiz_answer:"), QStringLiteral("quiz_answer_submit"),
            QStringLiteral("[VIZ] queued quiz answer for "), QStringLiteral("userAnswerQuizExamTest")};
}

template <typename M>
QCoro::Task<M> readAttemptObject(QUrl url, QString logName = QString()) {
    auto get = getAccepted(url, {200}, reply_reading::kFetchUsersFailed, logName);
    const HttpReply reply = co_await std::move(get);
    co_return objectOf<M>(reply.body);
}

template <typename M>
QCoro::Task<QList<M>> readAttemptList(QUrl url, QString logName = QString()) {
    auto get = getAccepted(url, {200}, reply_reading::kFetchUsersFailed, logName);
    const HttpReply reply = co_await std::move(get);
    co_return arrayOf<M>(reply.body);
}

QUrl item(const QString& constant, std::initializer_list<QString> ids) { return QUrl(path(constant, ids)); }

}  // namespace

QCoro::Task<UserExamAnswer> ApiService::userAnswerExamTest(AnswerWrite answer) const {
    auto task = writeAnswer<UserExamAnswer>(testKind(), answer);
    co_return co_await std::move(task);
}

QCoro::Task<UserExamAnswer> ApiService::userAnswerMasterExamTest(AnswerWrite answer) const {
    auto task = writeAnswer<UserExamAnswer>(masterKind(), answer);
    co_return co_await std::move(task);
}

QCoro::Task<UserCustomExamAnswer> ApiService::userAnswerExamCustomTest(AnswerWrite answer) const {
    auto task = writeAnswer<UserCustomExamAnswer>(customKind(), answer);
    co_return co_await std::move(task);
}

QCoro::Task<QuizExamAnswer> ApiService::userAnswerQuizExamTest(AnswerWrite answer) const {
    auto task = writeAnswer<QuizExamAnswer>(quizKind(), answer);
    co_return co_await std::move(task);
}

QCoro::Task<bool> ApiService::saveExamQuestionsList(QList<ExamAnsModel> answers, QString type) const {
    // True when the server kept the batch or the offline queue carries it.
    const ExamAnswerBatchApi batch;
    auto task = batch.save(std::move(answers), std::move(type));
    const AnswerBatchOutcome outcome = co_await std::move(task);
    co_return outcome != AnswerBatchOutcome::rejected;
}

QCoro::Task<QuestionPalleteCountModel> ApiService::quesPalleteCount(QString userExamId) const {
    auto task = readAttemptObject<QuestionPalleteCountModel>(item(EndPoints::testQuestionPalleteCount(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QuestionPalleteCountModel> ApiService::quesMasterPalleteCount(QString userExamId) const {
    auto task = readAttemptObject<QuestionPalleteCountModel>(item(EndPoints::masterTestQuestionPalleteCount(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<CustomTestQuestionPalleteCountModel> ApiService::quesPalleteCountCustomTest(QString userExamId) const {
    auto task = readAttemptObject<CustomTestQuestionPalleteCountModel>(
        item(EndPoints::customTestQuestionPalleteCount(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QuizQuestionPalleteCountModel> ApiService::quesPalleteCountQuiz(QString userExamId) const {
    auto task = readAttemptObject<QuizQuestionPalleteCountModel>(item(EndPoints::quizTestQuestionPalleteCount(), {userExamId}),
                                                        QStringLiteral("quesPalleteCountQuiz"));
    co_return co_await std::move(task);
}

QCoro::Task<QList<QuestionPalleteModel>> ApiService::questionPallete(QString userExamId) const {
    auto task = readAttemptList<QuestionPalleteModel>(item(EndPoints::testQuestionPallete(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QList<QuestionPalleteModel>> ApiService::masterQuestionPallete(QString userExamId) const {
    auto task = readAttemptList<QuestionPalleteModel>(item(EndPoints::masterTestQuestionPallete(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QList<SectionQuestionPalleteModel>> ApiService::sectionQuestionPallete(QString userExamId) const {
    auto task = readAttemptList<SectionQuestionPalleteModel>(item(EndPoints::sectionTestQuestionPallete(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QList<CustomTestQuestionPalleteModel>> ApiService::customTestQuestionPallete(QString userExamId) const {
    auto task = readAttemptList<CustomTestQuestionPalleteModel>(item(EndPoints::customTestQuestionPalletes(), {userExamId}));
    co_return co_await std::move(task);
}

QCoro::Task<QList<QuizQuestionPalleteModel>> ApiService::quizQuestionPalletes(QString userExamId) const {
    auto task = readAttemptList<QuizQuestionPalleteModel>(item(EndPoints::quizQuestionPallete(), {userExamId}),
                                                  QStringLiteral("quizQuestionPalletes"));
    co_return co_await std::move(task);
}

QCoro::Task<UserExamAnswer> ApiService::getAnsByQuestion(QString userExamId, QString questionId) const {
    auto task = readAttemptObject<UserExamAnswer>(item(EndPoints::getQuesAnswer(), {userExamId, questionId}));
    co_return co_await std::move(task);
}

QCoro::Task<UserCustomExamAnswer> ApiService::getAnsByCustomTestQuestion(QString userExamId, QString questionId) const {
    auto task = readAttemptObject<UserCustomExamAnswer>(item(EndPoints::getCustomTestQuesAnswer(), {userExamId, questionId}));
    co_return co_await std::move(task);
}

QCoro::Task<QuizExamAnswer> ApiService::getAnsByQuizQuestion(QString userExamId, QString questionId) const {
    auto task = readAttemptObject<QuizExamAnswer>(item(EndPoints::getQuizQuesAnswer(), {userExamId, questionId}),
                                           QStringLiteral("getAnsByQuizQuestion"));
    co_return co_await std::move(task);
}
