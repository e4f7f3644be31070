#include "app/helpers/http/resilient_future.h"

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"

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
    std::exception_ptr lastFailure;
    for (int index = 0; index < kTries; ++index) {
        std::exception_ptr failure;
        try {
            auto attempt = sendOnce(start, timeoutMs);
            HttpReply reply = co_await std::move(attempt);
            if (!isGatewayStatus(reply.statusCode)) co_return reply;
            const QUrl url = reply.request ? reply.request->url : QUrl();
            failure = std::make_exception_ptr(ClientFailure::gateway(reply.statusCode, url));
        } catch (const TransportFailure&) {
            failure = std::current_exception();
        }
        lastFailure = failure;
        if (index + 1 < kTries) {
            auto pause = Clock::sleep(pauseAfterTry(index));
            co_await pause;
        }
    }
    std::rethrow_exception(lastFailure);
}
