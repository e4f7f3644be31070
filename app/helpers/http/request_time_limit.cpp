#include "app/helpers/http/request_time_limit.h"

#include <QObject>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "app/helpers/clock.h"

namespace {

// The meeting point of a request and its time limit: whichever comes first resumes the waiter.
struct Race {
    std::coroutine_handle<> waiter;
    bool settled = false;
    std::optional<HttpReply> reply;
    std::exception_ptr error;

    void settle() {
        if (settled) return;
        settled = true;
        if (waiter) std::exchange(waiter, nullptr).resume();
    }
};

struct RaceAwaiter {
    std::shared_ptr<Race> race;
    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
    void await_resume() const noexcept {}
};

// Runs detached: the race (shared) outlives whichever side loses.
QCoro::Task<void> runInto(std::shared_ptr<Race> race, QCoro::Task<HttpReply> request) {
    std::optional<HttpReply> reply;
    std::exception_ptr error;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        error = std::current_exception();
    }
    if (race->settled) co_return;
    race->reply = std::move(reply);
    race->error = error;
    race->settle();
}

}  // namespace

QCoro::Task<std::optional<HttpReply>> RequestTimeLimit::within(QCoro::Task<HttpReply> request, qint64 limitMs) {
    auto race = std::make_shared<Race>();
    QObject timerScope;  // the limit's timer dies with this wait
    Clock::singleShot(limitMs, &timerScope, [race] { race->settle(); });
    runInto(race, std::move(request));
    RaceAwaiter awaiter{race};  // a named awaiter: GCC 12 can free a temporary operand twice
    co_await awaiter;
    if (race->error) std::rethrow_exception(race->error);
    co_return race->reply;
}
