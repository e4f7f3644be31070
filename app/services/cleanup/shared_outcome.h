#pragma once
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The outcome of a single-flight run that several callers wait for: the first caller runs the
// work and sets the value; everyone who arrived meanwhile awaits the same value.
template <typename T>
class SharedOutcome {
public:
    bool isSet() const { return value_.has_value(); }
    const T& value() const { return *value_; }

    void set(T value) {
        value_ = std::move(value);
        auto waiters = std::exchange(waiters_, {});
        for (auto handle : waiters) handle.resume();
    }

    struct Awaiter {
        std::shared_ptr<SharedOutcome> outcome;
        bool await_ready() const noexcept { return outcome->isSet(); }
        void await_suspend(std::coroutine_handle<> handle) { outcome->waiters_.push_back(handle); }
        T await_resume() const { return outcome->value(); }
    };
    // `co_await SharedOutcome<T>::wait(outcome)` gives the value once it is set.
    static Awaiter wait(std::shared_ptr<SharedOutcome> outcome) { return Awaiter{std::move(outcome)}; }

private:
    std::optional<T> value_;
    std::vector<std::coroutine_handle<>> waiters_;
};
