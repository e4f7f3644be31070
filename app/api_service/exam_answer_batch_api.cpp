#include "app/api_service/exam_answer_batch_api.h"

#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/helpers/http/log_redactor.h"
#include "app/helpers/http/resilient_http.h"
#include "app/models/exam_ans_model.h"
#include "app/services/progress/student_activity.h"
#include "app/services/sync/offline_queue.h"

namespace {

bool isCustomAnswerType(const QString& type) {
    return type == QLatin1String("McqBookmark") || type == QLatin1String("MockBookmark") || type == QLatin1String("Custom");
}

}  // namespace

QString ExamAnswerBatchApi::queueKey(const QList<ExamAnsModel>& answers, const QString& type, const QString& bodyText) {
    return QStringLiteral("batch_save:") + type + QLatin1Char(':') +
           (answers.isEmpty() ? QStringLiteral("unknown") : answers.first().userExamId) + QLatin1Char(':') +
           QString::number(ApiService::bodyHash(bodyText), 16);
}

QCoro::Task<AnswerBatchOutcome> ExamAnswerBatchApi::save(QList<ExamAnsModel> answers, QString type) const {
    ApiService api;
    auto tokenTask = api.token();
    const QString stored = co_await std::move(tokenTask);
    const QUrl url = endpoint_kit::withQuery(
        isCustomAnswerType(type) ? EndPoints::customUserAnswerCreateApi() : EndPoints::createUserAnswerByType(),
        QStringLiteral("type"), type);
    Json body = Json::array();
    for (const ExamAnsModel& a : answers) body.push_back(a.toJson());
    const QString bodyText = QString::fromStdString(body.dump());
    const QString rowKey = queueKey(answers, type, bodyText);
    // One key for every send of this batch (the retries, the queue's replay): a slow server that
    // carried out a send the client gave up on answers the next one as it answered the first.
    const HttpHeaders headers = IdempotencyKey::on(
        HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", stored.toUtf8()}}, IdempotencyKey::fresh(rowKey));
    qCDebug(lcApi).noquote() << QStringLiteral("batch saveExamQuestionsList type=%1 ans=%2").arg(type).arg(answers.size());
    int status = 0;
    bool unexpected = false;
    try {
        auto send = ResilientHttp::post(url, bodyText.toUtf8(), headers);
        const HttpReply reply = co_await std::move(send);
        qCDebug(lcApi).noquote() << QStringLiteral("batch save status=%1").arg(reply.statusCode) << "body="
                                 << LogRedactor::body(reply.body);
        status = reply.statusCode;
        // A 5xx or a refused token did not keep the answers: they are queued like after a
        // network failure. Any other status is the server's answer.
        if (!ApiService::isQueuedOnReply(status, headers)) {
            const bool saved = status == 200 || status == 201;
            if (saved && !answers.isEmpty()) StudentActivity::instance().recordActivity();
            if (saved) OfflineQueue::instance().noteWriteAccepted();
            co_return saved ? AnswerBatchOutcome::saved : AnswerBatchOutcome::rejected;
        }
    } catch (const TransportFailure&) {
    } catch (const std::exception& e) {
        unexpected = true;
        qCDebug(lcApi).noquote() << "batch save unexpected error:" << e.what();
    }
    // The answers were taken from the student; keep them for the replay instead of reporting.
    try {
        OfflineQueue::instance().enqueue(rowKey, QueuedMethod::post, QStringLiteral("exam_batch_save"), url, body, headers);
    } catch (...) {
        if (unexpected) co_return AnswerBatchOutcome::rejected;
        throw;
    }
    co_return status == 401 ? AnswerBatchOutcome::signInRequired : AnswerBatchOutcome::queued;
}
