/*
 * Sends the attempt screen's two writes about one question as JSON POSTs carrying the stored
 * sign-in token. Both go through one helper that returns the bare HTTP status, with -1 for "no
 * token, nothing sent". The callers read that number differently: the reason tag only logs trouble
 * and ends normally, while the enrolment turns it into true, false or an exception.
 */
#include "app/modules/shared_attempt/store/question_actions_api.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"
#include "app/services/storage/secure_token_store.h"

#include <stdexcept>
#include <string>

QuestionActionsApi::QuestionActionsApi(HttpTransport* client, QObject* parent) : QObject(parent), client_(client) {}

// The status of one POST; -1 without a sign-in (nothing was sent). Throws on a failed request.
QCoro::Task<int> QuestionActionsApi::post(QString path, Json body, qint64 timeoutMs) {
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    // An empty token counts as signed out, the same as none at all.
    if (!token || token->isEmpty()) co_return -1;
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(EndPoints::api(path));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    request.headers.set(QStringLiteral("Authorization"), *token);
    request.body = QByteArray::fromStdString(body.dump());
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    // Client and request are captured by value, so the lambda holds no reference to this
    // coroutine's locals.
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, timeoutMs);
    const HttpReply reply = co_await std::move(call);
    co_return reply.statusCode;
}

QCoro::Task<void> QuestionActionsApi::tagReason(QString questionId, QString reason) {
    if (questionId.isEmpty() || reason.isEmpty()) co_return;
    try {
        auto sent = post(QStringLiteral("/student/error-book/tag-reason"),
                         Json{{"question_id", questionId.toStdString()}, {"reason", reason.toStdString()}}, kTagTimeoutMs);
        const int status = co_await std::move(sent);
        // A status of -1 passes silently here: being signed out is not logged, only a redirect or
        // a refusal is.
        if (status >= 300) qCInfo(lcSharedAttempt) << "why-wrong tag status" << status;
    } catch (const std::exception& e) {
        qCInfo(lcSharedAttempt).noquote() << "why-wrong tag failed:" << e.what();
    }
}

QCoro::Task<bool> QuestionActionsApi::enrollManual(QString questionId) {
    auto sent = post(QStringLiteral("/review-queue/enroll"), Json{{"question_id", questionId.toStdString()}}, kEnrollTimeoutMs);
    const int status = co_await std::move(sent);
    // Tested first so that -1 gets its own message; further down it would be reported as "HTTP
    // -1".
    if (status < 0) throw std::runtime_error("not signed in");
    // 409 is the server declining a question the queue already holds; any other refusal (a 5xx,
    // a rejected sign-in) says nothing about the queue and must not read as "already there".
    if (status == 409) co_return false;
    if (status != 200 && status != 201) throw std::runtime_error("review queue enrolment failed (HTTP " + std::to_string(status) + ")");
    co_return true;
}
