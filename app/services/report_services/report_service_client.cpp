/*
 * Sends the report services' requests and boils each outcome down to an object or nothing, or to
 * true or false. A read passes the token check, the status, the JSON parse and the envelope in
 * turn; the first that fails ends it with nothing.
 */
#include "app/services/report_services/report_service_client.h"

using namespace json_kit;

// The result refers into `body`, which must outlive it.
const Json& ReportServiceClient::envelope(const Json& body) {
    const Json& data = valueAt(body, "data");
    return data.is_null() ? body : data;
}

std::optional<Json> ReportServiceClient::acceptedObject(const Json& body) {
    const Json& payload = envelope(body);
    if (!payload.is_object()) return std::nullopt;
    // A missing "ok" reads as null, which is not equal to false, so such an object is accepted.
    if (valueAt(payload, "ok") == Json(false)) return std::nullopt;
    return payload;
}

QCoro::Task<std::optional<Json>> ReportServiceClient::read(QByteArray method, QString path, QByteArray body,
                                                           qint64 timeoutMs) const {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return std::nullopt;
    PlatformRequest request;
    request.method = method;
    request.path = std::move(path);
    // A GET never carries a body, even when the caller passes one.
    request.body = method == "GET" ? QByteArray() : body;
    request.timeoutMs = timeoutMs;
    try {
        auto task = http.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode >= 400) co_return std::nullopt;
        const Json decoded = parse(reply->body);
        if (decoded.is_discarded()) co_return std::nullopt;
        co_return acceptedObject(decoded);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ReportServiceClient::write(QString path, Json body) const {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return false;
    try {
        auto task = http.send(PlatformRequest::post(std::move(path), PlatformHttp::encode(body), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        // A status of 0 or below is no success here: 204 gives true, 0 and 404 give false.
        co_return reply && reply->statusCode > 0 && reply->statusCode < 400;
    } catch (const std::exception&) {
        co_return false;
    }
}
