/*
 * Sends the single-question calls of the exam analysis and turns their replies into models. Each
 * public method builds a path and an optional body and passes them to send, which adds the
 * headers, makes one timed request and lets decodeReply strip the envelope; a fromJson reader then
 * builds the result. Errors are not turned into empty results: a bad status, an unreadable body or
 * a field that a strict reader refuses reaches the caller as an exception from the awaited task.
 */
#include "app/api_service/exam_analytics_api.h"

#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/storage/secure_token_store.h"

using namespace json_kit;

namespace {

// Absent and null give nothing, while any other value that is not text throws, so an "error" of 5
// is refused instead of being shown as "5".
std::optional<QString> strictText(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) throw ModelReadError(key, "text", kindName(v));
    return QString::fromStdString(v.get<std::string>());
}

QString seg(const QString& id) { return EndPoints::encodeSegment(id); }

}  // namespace

DoubtChatThread DoubtChatThread::fromJson(const Json& j) {
    DoubtChatThread t;
    for (const Json& m : asArray(valueAt(j, "messages")))
        if (m.is_object()) t.messages.append(DoubtChatMessage::fromJson(m));
    return t;
}

GeneratedQuestion GeneratedQuestion::fromJson(const Json& j) {
    GeneratedQuestion q;
    q.stem = textForm(valueAt(j, "stem"));
    const Json& options = valueAt(j, "options");
    // Options that are not an object leave the map empty. QMap sorts by key, so the options come
    // out in key order whatever their order in the reply.
    if (options.is_object())
        for (auto it = options.begin(); it != options.end(); ++it)
            q.options.insert(QString::fromStdString(it.key()), textForm(it.value()));
    q.correct = textForm(valueAt(j, "correct"));
    q.explanation = textForm(valueAt(j, "explanation"));
    return q;
}

SimilarQuestions SimilarQuestions::fromJson(const Json& j) {
    SimilarQuestions s;
    for (const Json& q : asArray(valueAt(j, "questions")))
        if (q.is_object()) s.questions.append(GeneratedQuestion::fromJson(q));
    s.error = strictText(j, "error");
    // Checked for its type only; the struct has no field for it.
    if (!valueAt(j, "cached").is_null() && !valueAt(j, "cached").is_boolean())
        throw ModelReadError("cached", "boolean", kindName(valueAt(j, "cached")));
    return s;
}

WhyWrongResult WhyWrongResult::fromJson(const Json& j) {
    WhyWrongResult w;
    w.text = textForm(valueAt(j, "text"));
    w.cached = boolean(j, "cached").value_or(false);
    if (!valueAt(j, "correct_option").is_null()) w.correctOption = textForm(valueAt(j, "correct_option"));
    w.error = strictText(j, "error");
    return w;
}

Json ExamAnalyticsApi::decodeReply(const HttpReply& reply) {
    const Json body = parse(reply.body);
    // The body is judged before the status, so a 502 that carries an HTML page reports
    // "invalid_json: 502" and never reaches the message branch.
    if (!body.is_object()) throw std::runtime_error(QStringLiteral("invalid_json: %1").arg(reply.statusCode).toStdString());
    if (reply.isSuccess()) {
        const Json& data = valueAt(body, "data");
        return data.is_object() ? data : body;
    }
    const Json& message = valueAt(body, "message");
    const QString text = message.is_null() ? QStringLiteral("request failed") : textForm(message);
    // The message goes in last, so a percent marker inside it is not taken for a placeholder. A
    // 404 without a message reads "404: request failed".
    throw std::runtime_error(QStringLiteral("%1: %2").arg(reply.statusCode).arg(text).toStdString());
}

QCoro::Task<HttpHeaders> ExamAnalyticsApi::headers() const {
    HttpHeaders out{{"Content-Type", "application/json"}};
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    // With no stored token the header is left out altogether, not sent empty.
    if (token) out.set(QStringLiteral("Authorization"), *token);
    co_return out;
}

QCoro::Task<Json> ExamAnalyticsApi::send(QByteArray method, QString path, std::optional<Json> body) const {
    auto headersTask = headers();
    HttpRequest request;
    request.method = method;
    request.url = QUrl(EndPoints::api(path));
    request.headers = co_await std::move(headersTask);
    // A GET drops any body it is given; other methods send {} when they have none.
    if (method != "GET") request.body = QByteArray::fromStdString(body.value_or(Json::object()).dump());
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    // One try, but never an endless wait: a sheet that waits on a silent server must end in an
    // error it can show.
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, kTimeoutMs);
    const HttpReply reply = co_await std::move(call);
    co_return decodeReply(reply);
}

QCoro::Task<void> ExamAnalyticsApi::reportQuestion(std::optional<QString> details, QString questionId, QString reason,
                                                   std::optional<QString> attemptId) const {
    Json body{{"question_id", questionId.toStdString()}, {"reason", reason.toStdString()}};
    if (details && !details->isEmpty()) body["details"] = details->toStdString();
    if (attemptId) body["user_exam_id"] = attemptId->toStdString();
    // Only the absence of an exception tells the caller that the report was taken; the reply's
    // object is ignored.
    auto task = send("POST", QStringLiteral("/question-report"), body);
    co_await std::move(task);
}

QCoro::Task<DoubtChatThread> ExamAnalyticsApi::openDoubtChat(QString questionId, std::optional<QString> attemptId) const {
    QString path = QStringLiteral("/doubt-chat/") + seg(questionId);
    // An id such as a&b must be encoded here, as a%26b, or the rest of it would read as a second
    // parameter.
    if (attemptId) path += QStringLiteral("?user_exam_id=") + QString::fromLatin1(QUrl::toPercentEncoding(*attemptId));
    auto task = send("GET", path, std::nullopt);
    co_return DoubtChatThread::fromJson(co_await std::move(task));
}

QCoro::Task<DoubtChatThread> ExamAnalyticsApi::sendDoubtMessage(QString questionId, QString text,
                                                                std::optional<QString> attemptId) const {
    Json body{{"text", text.toStdString()}};
    if (attemptId) body["user_exam_id"] = attemptId->toStdString();
    auto task = send("POST", QStringLiteral("/doubt-chat/") + seg(questionId) + QStringLiteral("/message"), body);
    co_return DoubtChatThread::fromJson(co_await std::move(task));
}

QCoro::Task<SimilarQuestions> ExamAnalyticsApi::similarQuestions(QString questionId) const {
    auto task = send("POST", QStringLiteral("/question/") + seg(questionId) + QStringLiteral("/ai/similar"), Json::object());
    co_return SimilarQuestions::fromJson(co_await std::move(task));
}

QCoro::Task<WhyWrongResult> ExamAnalyticsApi::whyWrong(QString questionId, QString attemptId) const {
    // The path names the attempt first although the parameters name the question first; both are
    // plain text, so the compiler would not catch a swap.
    auto task = send("POST", QStringLiteral("/exam-attempt/") + seg(attemptId) + QStringLiteral("/why-wrong/") + seg(questionId),
                     Json::object());
    co_return WhyWrongResult::fromJson(co_await std::move(task));
}
