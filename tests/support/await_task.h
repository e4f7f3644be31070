/*
 * Lets a test block on a coroutine: awaitTask starts a driver coroutine that awaits the task,
 * stores its value or exception in awaitTask's locals, sets done and quits the local event loop
 * awaitTask is running.
 */
#pragma once
#include <QEventLoop>
#include <QTimer>
#include <QCoroTask>
#include <exception>
#include <optional>
#include <stdexcept>

namespace testing_support {

namespace detail {
template <typename T>
QCoro::Task<void> drive(QCoro::Task<T>& task, std::optional<T>& result, std::exception_ptr& error, bool& done,
                        QEventLoop& loop) {
    try {
        T value = co_await std::move(task);
        result = std::move(value);
    } catch (...) {
        // Kept for awaitTask to rethrow: nothing awaits the driver, so an exception leaving it
        // would stay inside its own task.
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<void> driveVoid(QCoro::Task<void>& task, std::exception_ptr& error, bool& done, QEventLoop& loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
}  // namespace detail

// Runs the event loop until the task finishes; returns its value or rethrows its exception.
// (QCoro::waitFor does not pass exceptions on.) Throws std::runtime_error on time-out.
template <typename T>
T awaitTask(QCoro::Task<T> task, int timeoutMs = 15000) {
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    QCoro::Task<void> driver = detail::drive(task, result, error, done, loop);
    // The driver runs at once up to its first suspension, so done is already true for a task that
    // never suspends; its quit() came before exec() and would not stop a loop entered now.
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done) throw std::runtime_error("task timed out");
    if (error) std::rethrow_exception(error);
    // Done without an error means drive stored a value, so result is not empty here.
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<void> task, int timeoutMs = 15000) {
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    QCoro::Task<void> driver = detail::driveVoid(task, error, done, loop);
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done) throw std::runtime_error("task timed out");
    if (error) std::rethrow_exception(error);
}

}  // namespace testing_support
