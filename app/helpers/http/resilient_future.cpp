/*
 * Sends a request up to kTries times, each time through a new call from the start function, and
 * returns the first reply that is not a gateway error. The retrying forms all end in tries(),
 * which runs sendOnce() per try and keeps the latest failure to throw when the loop ends. They
 * differ in whether the limit covers one try or the whole series.
 */
#include "app/helpers/http/resilient_future.h"

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"

qint64 ResilientFuture::pauseAfterTry(int index) {
    qint64 pause = kFirstPauseMs;
    for (int i = 0; i < index; ++i) pause *= 3;
    return pause;
}

QCoro::Task<HttpReply> ResilientFuture::sendOnce(StartFn start, qint64 timeoutMs) {
    HttpCallPtr call(start());
    HttpCall* raw = call.get();
    if (timeoutMs > 0 && !raw->isDone()) {
        Clock::singleShot(timeoutMs, raw, [raw, timeoutMs] { raw->expire(timeoutMs); });
    }
    auto finished = raw->untilFinished();
    co_await finished;
    co_return raw->takeResult();
}

QCoro::Task<HttpReply> ResilientFuture::withResilience(StartFn start, qint64 timeoutMs) {
    return tries(std::move(start), timeoutMs, 0, nullptr);
}

QCoro::Task<HttpReply> ResilientFuture::withResilience(HttpRequest request, qint64 timeoutMs, HttpTransport* transport) {
    // Done before the lambda copies the request, so every try sends the same key.
    IdempotencyKey::ensureOn(request);
    auto start = [transport, request]() -> HttpCall* {
        HttpTransport& t = transport ? *transport : HttpTransport::current();
        return t.start(request);
    };
    return tries(std::move(start), timeoutMs, 0, nullptr);
}

QCoro::Task<HttpReply> ResilientFuture::withinBudget(StartFn start, qint64 budgetMs, QUrl url) {
    // With a budget of 0 or less the loop ends before any try, so `last` must already hold a
    // failure: rethrowing a null pointer is undefined.
    return tries(std::move(start), 0, Clock::nowMs() + budgetMs,
                 std::make_exception_ptr(TimeOutFailure(url, budgetMs)));
}

QCoro::Task<HttpReply> ResilientFuture::tries(StartFn start, qint64 timeoutMs, qint64 deadlineMs,
                                              std::exception_ptr last) {
    const auto left = [deadlineMs] { return deadlineMs - Clock::nowMs(); };
    for (int index = 0; index < kTries; ++index) {
        if (deadlineMs > 0 && left() <= 0) break;
        try {
            auto attempt = sendOnce(start, deadlineMs > 0 ? left() : timeoutMs);
            HttpReply reply = co_await std::move(attempt);
            if (!isGatewayStatus(reply.statusCode)) co_return reply;
            const QUrl url = reply.request ? reply.request->url : QUrl();
            last = std::make_exception_ptr(ClientFailure::gateway(reply.statusCode, url));
        } catch (const TransportFailure&) {
            last = std::current_exception();
        }
        // With 500 ms left after the first try, the pause is 500 and not 800; the check at the top
        // of the loop then ends the series.
        const qint64 pause = deadlineMs > 0 ? std::min(pauseAfterTry(index), left()) : pauseAfterTry(index);
        if (index + 1 < kTries && pause > 0) {
            auto sleep = Clock::sleep(pause);
            co_await sleep;
        }
    }
    std::rethrow_exception(last);
}
