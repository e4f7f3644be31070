/*
 * Builds URLs, headers and bodies for the attempt-side services and sends the requests. get() and
 * post() go through the retrying shim under one time limit for the whole call, while sendOnce()
 * gives ResilientFuture a function that starts the request on the current transport.
 */
#include "app/modules/attempt_engine/store/attempt_http.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/request_time_limit.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"

namespace attempt_http {

// Joins the text as it is, with nothing encoded: an id inside the path has to go through segment()
// first, or a "/" in it would split it in two.
QUrl apiUrl(const QString& path) { return QUrl(ServiceRoots::apiRoot() + path); }

QString segment(const QString& id) { return EndPoints::encodeSegment(id); }

QString token(const Preferences& preferences) { return preferences.getString(QStringLiteral("token")).value_or(QString()); }

HttpHeaders jsonHeaders(const Preferences& preferences) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    headers.set(QByteArray("Authorization"), token(preferences).toUtf8());
    return headers;
}

QByteArray body(const Json& json) { return QByteArray::fromStdString(json.dump()); }

QCoro::Task<std::optional<HttpReply>> get(QUrl url, HttpHeaders headers, qint64 limitMs) {
    auto limited = RequestTimeLimit::within(resilient_http_shim::get(std::move(url), std::move(headers)), limitMs);
    co_return co_await std::move(limited);
}

QCoro::Task<std::optional<HttpReply>> post(QUrl url, HttpHeaders headers, QByteArray bytes, qint64 limitMs) {
    auto limited =
        RequestTimeLimit::within(resilient_http_shim::post(std::move(url), std::move(headers), std::move(bytes)), limitMs);
    co_return co_await std::move(limited);
}

QCoro::Task<HttpReply> sendOnce(QByteArray method, QUrl url, HttpHeaders headers, QByteArray bytes, qint64 timeoutMs) {
    HttpRequest request{std::move(method), std::move(url), std::move(headers), std::move(bytes)};
    // The request is captured by copy, so the function does not depend on this coroutine's local.
    auto once = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, timeoutMs);
    co_return co_await std::move(once);
}

// Looks at the body alone, so an error reply with a JSON body parses too.
Json replyJson(const HttpReply& reply) { return json_kit::parse(reply.body); }

}  // namespace attempt_http
