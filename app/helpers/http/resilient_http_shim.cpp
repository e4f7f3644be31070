/*
 * Adds the capability headers to a request and runs it with retries inside an operation given to
 * ApiLogger::wrap, so the logger wraps the whole series and not each try. The per-method functions
 * forward to send(), which limits each try; sendWithin() takes the same path with one limit over
 * everything.
 */
#include "app/helpers/http/resilient_http_shim.h"

#include "app/helpers/http/api_logger.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"

namespace resilient_http_shim {

HttpHeaders withCapability(const HttpHeaders& headers) {
    // Naming Accept-Encoding here turns off Qt's own decoding, so QtHttpCall inflates the reply.
    HttpHeaders result{{"X-App-Shuffle-Capable", "true"}, {"Accept-Encoding", "gzip"}};
    result.merge(headers);
    return result;
}

namespace {

QCoro::Task<HttpReply> retried(HttpRequest request, qint64 timeoutMs) {
    auto task = ResilientFuture::withResilience(std::move(request), timeoutMs);
    co_return co_await std::move(task);
}

QCoro::Task<HttpReply> budgeted(HttpRequest request, qint64 budgetMs) {
    // The retries of a write repeat its key, as the per-try form does.
    IdempotencyKey::ensureOn(request);
    // Needed for the time-out failure that withinBudget() throws when no try has failed yet.
    const QUrl url = request.url;
    auto start = [request]() -> HttpCall* { return HttpTransport::current().start(request); };
    auto task = ResilientFuture::withinBudget(std::move(start), budgetMs, url);
    co_return co_await std::move(task);
}

}  // namespace

QCoro::Task<HttpReply> sendWithin(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body, qint64 budgetMs) {
    HttpRequest request{method, url, withCapability(headers), body};
    HttpRequestLine line{method, url};
    // The budget starts counting when this operation runs. A first try that hangs uses all of it,
    // and no second one is sent.
    auto operation = [request, budgetMs]() { return budgeted(request, budgetMs); };
    auto task = ApiLogger::wrap(line, operation);
    co_return co_await std::move(task);
}

QCoro::Task<HttpReply> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body, qint64 timeoutMs) {
    HttpRequest request{method, url, withCapability(headers), body};
    HttpRequestLine line{method, url};
    // With the default time-out, three hanging tries and their pauses take about 93.2 s: 3 × 30 s
    // + 0.8 s + 2.4 s.
    auto operation = [request, timeoutMs]() { return retried(request, timeoutMs); };
    auto task = ApiLogger::wrap(line, operation);
    co_return co_await std::move(task);
}

QCoro::Task<HttpReply> get(QUrl url, HttpHeaders headers) { return send("GET", std::move(url), std::move(headers), {}); }

// Headers come before the body here, but after it in put() and patch().
QCoro::Task<HttpReply> post(QUrl url, HttpHeaders headers, QByteArray body) {
    return send("POST", std::move(url), std::move(headers), std::move(body));
}

QCoro::Task<HttpReply> put(QUrl url, QByteArray body, HttpHeaders headers) {
    return send("PUT", std::move(url), std::move(headers), std::move(body));
}

QCoro::Task<HttpReply> patch(QUrl url, QByteArray body, HttpHeaders headers) {
    return send("PATCH", std::move(url), std::move(headers), std::move(body));
}

// A body given here is sent, whereas ResilientHttp::send() clears that of a DELETE.
QCoro::Task<HttpReply> del(QUrl url, HttpHeaders headers, QByteArray body) {
    return send("DELETE", std::move(url), std::move(headers), std::move(body));
}

QCoro::Task<HttpReply> head(QUrl url) { return send("HEAD", std::move(url), {}, {}); }

}  // namespace resilient_http_shim
