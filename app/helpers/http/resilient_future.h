#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QUrl>
#include <exception>
#include <functional>

#include "app/helpers/http/http_transport.h"

// The retry rule every resilient request follows: at most three tries, each bounded by its own
// time-out; a reply 502/503/504, a time-out, a connection failure or a client failure fails the
// try; pauses of 800 ms and then 2400 ms between tries; after the third failed try the last
// failure is thrown. Any other reply is returned at once; any other error is thrown at once.
class APP_EXPORT ResilientFuture {
public:
    static constexpr int kTries = 3;
    static constexpr qint64 kFirstPauseMs = 800;

    // Starts one try of the request; the wrapper owns the returned call.
    using StartFn = std::function<HttpCall*()>;

    static QCoro::Task<HttpReply> withResilience(StartFn start, qint64 timeoutMs);
    // The same rule over one request sent through `transport` (null: the current one). A write
    // is given one idempotency key before its first try, unless it carries one: a try given up
    // on may still have been carried out by the server, which then recognises the next.
    static QCoro::Task<HttpReply> withResilience(HttpRequest request, qint64 timeoutMs, HttpTransport* transport = nullptr);
    // The same rule within one budget of clock time: each try and each pause is cut to what is
    // left, and once the budget is spent the last failure (a time-out for `url` when no try
    // failed yet) is thrown.
    static QCoro::Task<HttpReply> withinBudget(StartFn start, qint64 budgetMs, QUrl url);
    // The pause after the failed try `index` (0-based): 800 ms × 3^index.
    static qint64 pauseAfterTry(int index);
    // One try: starts the call and waits at most `timeoutMs` (0 = no limit) for it; a reply
    // that comes later is ignored.
    static QCoro::Task<HttpReply> sendOnce(StartFn start, qint64 timeoutMs);

private:
    // The tries; `deadlineMs` 0 means no overall budget, else each try and pause ends by it.
    static QCoro::Task<HttpReply> tries(StartFn start, qint64 timeoutMs, qint64 deadlineMs, std::exception_ptr last);
};
