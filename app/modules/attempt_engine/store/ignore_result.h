#pragma once
#include <QCoroTask>

// A task whose result nobody reads, as a Task<void> for the shared starter. (A lambda coroutine
// with captures must not be handed over instead: its captures die with the lambda.)
template <typename T>
QCoro::Task<void> ignoreResult(QCoro::Task<T> task) {
    co_await std::move(task);
}
