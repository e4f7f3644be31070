#include "app/helpers/http/resilient_http.h"

#include "app/helpers/http/resilient_future.h"

namespace {

QCoro::Task<HttpReply> retried(HttpRequest request, qint64 timeoutMs) {
    auto start = [request]() -> HttpCall* { return HttpTransport::current().start(request); };
    auto task = ResilientFuture::withResilience(start, timeoutMs);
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
    const QByteArray upper = method.toUpper();
    if (upper == "GET") return get(std::move(url));
    if (upper == "DELETE") return del(std::move(url), std::move(headers));
    if (upper == "POST") return post(std::move(url), std::move(body), std::move(headers));
    return retried(HttpRequest{upper == "PATCH" ? QByteArray("PATCH") : QByteArray("PUT"), std::move(url),
                               std::move(headers), std::move(body)},
                   kWriteTimeoutMs);
}
