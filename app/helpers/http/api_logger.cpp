/*
 * Runs a request's operation and returns its reply unchanged, timing and logging it when the
 * switch is on.
 */
#include "app/helpers/http/api_logger.h"

#include "app/helpers/clock.h"
#include "app/helpers/http/http_log.h"
#include "app/helpers/http/log_redactor.h"

bool ApiLogger::enabled = false;

QCoro::Task<HttpReply> ApiLogger::wrap(HttpRequestLine request, std::function<QCoro::Task<HttpReply>()> operation) {
    if (!enabled) {
        auto task = operation();
        co_return co_await std::move(task);
    }
    const qint64 started = Clock::nowMs();
    auto task = operation();
    // An exception from the operation leaves here, so a failed call writes no line.
    HttpReply reply = co_await std::move(task);
    qCDebug(lcHttp).noquote() << "[api]" << request.method << LogRedactor::url(request.url) << "->" << reply.statusCode
                       << QStringLiteral("(%1 ms)").arg(Clock::nowMs() - started);
    co_return reply;
}
