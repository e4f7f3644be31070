/*
 * Sends a queued request by one of two routes picked by capability_: the shim, given the request's
 * parts, or ResilientHttp, given the whole request.
 */
#include "app/services/sync/queue_sender.h"

#include "app/helpers/http/resilient_http.h"
#include "app/helpers/http/resilient_http_shim.h"

QCoro::Task<HttpReply> ResilientQueueSender::send(HttpRequest request) {
    if (capability_) {
        auto task = resilient_http_shim::send(request.method, request.url, request.headers, request.body);
        co_return co_await std::move(task);
    }
    auto task = ResilientHttp::send(std::move(request));
    co_return co_await std::move(task);
}
