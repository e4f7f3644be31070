/*
 * Reads, lists, writes and deletes a student's reflections on mock attempts. Each method checks
 * its token and id, builds a request and passes it to sendFor200, which returns a JSON object or
 * nothing. The methods then check "success" themselves and map the object to a reflection, a list
 * or a bool. Failures do not reach the caller as reasons, only as the method's empty value.
 */
#include "app/services/insights/reflection_service.h"

#include "app/services/insights/exam_insight_models.h"

using namespace exam_insights;

namespace {
namespace reflection_service_detail {

// Empty or unreadable text gives no date, so a bad timestamp costs one field and not the whole
// reflection.
std::optional<QDateTime> dateAt(const Json& json, const char* key) {
    const QString text = read::text(json, key);
    if (text.isEmpty()) return std::nullopt;
    // The form with milliseconds is tried first, the plain ISO form second.
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

// One address serves fetch, upsert and remove; they differ in the HTTP method and the body.
QString attemptPath(const QString& userExamId) {
    return QStringLiteral("/student/attempt/") + PlatformHttp::seg(userExamId) + QStringLiteral("/reflection");
}

// Sends one call with the token as given; the reply's object for a 200, else nothing.
QCoro::Task<std::optional<Json>> sendFor200(PlatformHttp http, PlatformRequest request, QString token) {
    request.timeoutMs = ReflectionService::kTimeoutMs;
    request.withToken = false;
    request.headers.set(QByteArray("Authorization"), token.toUtf8());
    try {
        auto send = http.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        // Only the shape is checked here. "success" is left to the callers, so a new caller must
        // test it too.
        if (!body.is_object()) co_return std::nullopt;
        co_return body;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Needs both a true "success" and an object under "reflection"; a successful reply without that
// object therefore counts as nothing.
std::optional<MockReflection> reflectionOf(const std::optional<Json>& body) {
    if (!body || !read::flag(*body, "success")) return std::nullopt;
    const Json& r = json_kit::valueAt(*body, "reflection");
    if (!r.is_object()) return std::nullopt;
    return MockReflection::fromJson(r);
}

}  // namespace reflection_service_detail
}  // namespace

using namespace reflection_service_detail;

MockReflection MockReflection::fromJson(const Json& json) {
    MockReflection r;
    r.id = read::text(json, "id");
    r.userExamId = read::text(json, "user_exam_id");
    r.examId = read::text(json, "exam_id");
    r.text = read::text(json, "reflection_text");
    r.createdAt = dateAt(json, "created_at");
    r.updatedAt = dateAt(json, "updated_at");
    r.attemptNumber = read::optionalWhole(json, "attempt_number");
    return r;
}

QCoro::Task<std::optional<MockReflection>> ReflectionService::fetch(QString token, QString userExamId) const {
    if (token.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    auto send = sendFor200(http_, PlatformRequest::get(attemptPath(userExamId)), token);
    // sendFor200 holds its own copies of client, request and token, so nothing of this service is
    // needed after the wait.
    co_return reflectionOf(co_await std::move(send));
}

QCoro::Task<MockReflectionList> ReflectionService::listForExam(QString token, QString examId) const {
    // The empty list also stands for failure, so a caller cannot tell "no reflections" from "could
    // not load".
    if (token.isEmpty() || examId.isEmpty()) co_return MockReflectionList{};
    const QString path = QStringLiteral("/student/exam/") + PlatformHttp::seg(examId) + QStringLiteral("/reflections?limit=100&offset=0");
    auto send = sendFor200(http_, PlatformRequest::get(path), token);
    const std::optional<Json> body = co_await std::move(send);
    if (!body || !read::flag(*body, "success")) co_return MockReflectionList{};
    MockReflectionList list;
    const Json& entries = json_kit::valueAt(*body, "reflections");
    if (entries.is_array())
        for (const Json& entry : entries)
            if (entry.is_object()) list.reflections.append(MockReflection::fromJson(entry));
    // Taken from the server and not from the list's length: with 130 reflections reported and 100
    // sent, total is 130 while the list holds 100.
    list.total = read::whole(*body, "total");
    co_return list;
}

// The text is sent as given, empty or blank included; the result is the reflection as the server
// returns it, not an echo of the argument.
QCoro::Task<std::optional<MockReflection>> ReflectionService::upsert(QString token, QString text, QString userExamId) const {
    if (token.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    PlatformRequest request = PlatformRequest::post(attemptPath(userExamId), PlatformHttp::encode(Json{{"reflection_text", text.toStdString()}}));
    // post() is used to build a request with a body, and the method is then switched; this must
    // happen before the request is moved into sendFor200.
    request.method = "PUT";
    auto send = sendFor200(http_, std::move(request), token);
    co_return reflectionOf(co_await std::move(send));
}

QCoro::Task<bool> ReflectionService::remove(QString token, QString userExamId) const {
    if (token.isEmpty() || userExamId.isEmpty()) co_return false;
    PlatformRequest request = PlatformRequest::get(attemptPath(userExamId));
    // Same trick as in upsert, starting from a request without a body.
    request.method = "DELETE";
    auto send = sendFor200(http_, std::move(request), token);
    const std::optional<Json> body = co_await std::move(send);
    // True needs a 200 with a JSON object whose "success" is true; a 200 with an empty body
    // therefore gives false.
    co_return body && read::flag(*body, "success");
}
