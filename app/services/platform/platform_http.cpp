/*
 * Turns a request description into an HTTP call with the stored token and API root filled in, then
 * sends it once or with retries, under an optional overall time limit. Calls that expect a JSON
 * object build on the general send and turn its outcome into an object, nothing or an exception.
 * The plain GET goes its own way, without headers or token.
 */
#include "app/services/platform/platform_http.h"

#include <QUrl>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/request_time_limit.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/storage/preferences.h"

PlatformHttp::PlatformHttp(HttpTransport* transport, Preferences* preferences)
    : transport_(transport), preferences_(preferences) {}

Preferences& PlatformHttp::preferences() const { return preferences_ ? *preferences_ : Preferences::instance(); }

QString PlatformHttp::token() const { return preferences().getString(QStringLiteral("token")).value_or(QString()); }

namespace {

QCoro::Task<HttpReply> sendOnce(HttpTransport* transport, HttpRequest request, bool retrying) {
    if (retrying) {
        auto task = ResilientFuture::withResilience(std::move(request), resilient_http_shim::kTimeoutMs, transport);
        co_return co_await std::move(task);
    }
    // Copies the request and looks up the transport only when the call starts, so a null transport
    // means whichever one is current at that moment.
    auto start = [transport, request]() -> HttpCall* {
        HttpTransport& t = transport ? *transport : HttpTransport::current();
        return t.start(request);
    };
    auto task = ResilientFuture::sendOnce(start, 0);
    co_return co_await std::move(task);
}

}  // namespace

QCoro::Task<std::optional<HttpReply>> PlatformHttp::send(PlatformRequest r) const {
    HttpHeaders headers;
    if (r.jsonContentType) headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    if (r.withToken) headers.set(QStringLiteral("Authorization"), token());
    // Merged last, after the content type and token are in place. The capability header helper is
    // applied only to requests that may be retried, and a GET drops its body.
    headers.merge(r.headers);
    HttpRequest request{r.method, QUrl(EndPoints::api(r.path)), r.retrying ? resilient_http_shim::withCapability(headers) : headers,
                        r.method == "GET" ? QByteArray() : r.body};
    // Without a limit the reply is awaited directly, so this branch never yields an empty result.
    // With 8000, the limit wraps the sending task as a whole, and retries share those 8000 ms.
    if (r.timeoutMs <= 0) {
        auto task = sendOnce(transport_, request, r.retrying);
        co_return co_await std::move(task);
    }
    auto limited = RequestTimeLimit::within(sendOnce(transport_, request, r.retrying), r.timeoutMs);
    co_return co_await std::move(limited);
}

QCoro::Task<HttpReply> PlatformHttp::plainGet(QString path) const {
    QUrl url(EndPoints::api(path));
    if (!transport_) {
        auto task = ResilientHttp::get(std::move(url));
        co_return co_await std::move(task);
    }
    // A transport of its own (a test's) takes the same tries.
    auto task = ResilientFuture::withResilience(HttpRequest{"GET", std::move(url), {}, {}}, ResilientHttp::kGetTimeoutMs, transport_);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Json>> PlatformHttp::sendForObject(PlatformRequest request) const {
    // A signed-out caller gets nothing before any request is made.
    if (request.withToken && token().isEmpty()) co_return std::nullopt;
    auto task = send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(task);
    if (!reply) throw std::runtime_error("timed out");
    // The status is tested before parsing, so a 404 gives nothing whatever its body holds, while a
    // 200 with the body [1] throws.
    if (reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    co_return body;
}

// {"data":{"id":7}} gives {"id":7}, but {"data":[7]} gives the whole body, because only an object
// is unwrapped. Callers must test for the discarded value.
Json PlatformHttp::objectOrData(const HttpReply& reply) {
    const Json body = json_kit::parse(reply.body);
    if (!body.is_object()) return Json(Json::value_t::discarded);
    const Json& data = json_kit::valueAt(body, "data");
    return data.is_object() ? data : body;
}

// Reserved characters are encoded too, so a&b becomes a%26b and cannot split the query.
QString PlatformHttp::q(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString PlatformHttp::seg(const QString& value) { return EndPoints::encodeSegment(value); }
