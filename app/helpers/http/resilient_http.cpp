/*
 * Builds an HttpRequest from the arguments and passes it to retried(), which leaves the transport
 * unset, so ResilientFuture looks up the current one at each try. The time-out per try depends on
 * the method: a GET gets the shorter one. send() first brings the request into the form the
 * fixed-method calls produce.
 */
#include "app/helpers/http/resilient_http.h"

#include "app/helpers/http/resilient_future.h"

namespace {

QCoro::Task<HttpReply> retried(HttpRequest request, qint64 timeoutMs) {
    auto task = ResilientFuture::withResilience(std::move(request), timeoutMs);
    co_return co_await std::move(task);
}

}  // namespace

QCoro::Task<HttpReply> ResilientHttp::get(QUrl url) {
    return retried(HttpRequest{"GET", std::move(url), {}, {}}, kGetTimeoutMs);
}

QCoro::Task<HttpReply> ResilientHttp::post(QUrl url, QByteArray body, HttpHeaders headers) {
    return retried(HttpRequest{"POST", std::move(url), std::move(headers), std::move(body)}, kWriteTimeoutMs);
}

QCoro::Task<HttpReply> ResilientHttp::put(QUrl url, QByteArray body, HttpHeaders headers) {
    return retried(HttpRequest{"PUT", std::move(url), std::move(headers), std::move(body)}, kWriteTimeoutMs);
}

QCoro::Task<HttpReply> ResilientHttp::del(QUrl url, HttpHeaders headers) {
    return retried(HttpRequest{"DELETE", std::move(url), std::move(headers), {}}, kWriteTimeoutMs);
}

QCoro::Task<HttpReply> ResilientHttp::send(QByteArray method, QUrl url, QByteArray body, HttpHeaders headers) {
    return send(HttpRequest{std::move(method), std::move(url), std::move(headers), std::move(body)});
}

QCoro::Task<HttpReply> ResilientHttp::send(HttpRequest request) {
    // A GET goes without the caller's headers and body, a DELETE without a body, any other
    // method as a PUT, as the calls above send them.
    const QByteArray upper = request.method.toUpper();
    if (upper == "GET") {
        request.headers = HttpHeaders();
        request.body.clear();
    } else if (upper == "DELETE") {
        request.body.clear();
    }
    // "patch" becomes "PATCH", while a name outside these four, such as "HEAD", goes out as a PUT
    // with its body and headers kept.
    request.method = upper == "GET" || upper == "DELETE" || upper == "POST" || upper == "PATCH" ? upper : QByteArray("PUT");
    // The time-out is chosen from `upper` because `request` is moved from in this same call, and
    // the order in which arguments are evaluated is not fixed.
    return retried(std::move(request), upper == "GET" ? kGetTimeoutMs : kWriteTimeoutMs);
}
