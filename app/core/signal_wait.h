#pragma once
#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <optional>
#include <utility>

// Awaits one emission of a sender's signal, for at most `timeout` (none when negative). Use it as a
// named local of the awaiting coroutine:
//
//     SignalWait changed(store, &Store::changed, std::chrono::seconds(30));
//     if (co_await changed != SignalWait::Outcome::fired) co_return;
//
// The wait, its timer and its connections live in the awaiting frame and die with it, so a second
// emission, a late queued call or the sender's destruction can never reach a wait that is over (a
// queued signal await keeps running its slot after its awaiter is gone). The wait is armed when it
// is made: an emission between making it and awaiting it counts. The coroutine always resumes from
// the event loop, never inside the sender's emit, and a sender that goes away ends the wait.
class SignalWait : public QObject {
public:
    enum class Outcome { fired, timedOut, senderGone };

    template <typename Sender, typename Signal>
    SignalWait(Sender* sender, Signal signal, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1)) {
        if (!sender) {
            outcome_ = Outcome::senderGone;
            return;
        }
        fired_ = QObject::connect(sender, signal, this, [this] { finish(Outcome::fired); });
        arm(sender, timeout);
    }
    // Posted resumes addressed to this object are dropped with it; the connections go explicitly
    // because the sender may outlive the frame by far.
    ~SignalWait() override {
        QObject::disconnect(fired_);
        QObject::disconnect(gone_);
    }
    SignalWait(const SignalWait&) = delete;
    SignalWait& operator=(const SignalWait&) = delete;

    /// How the wait ended, or nothing while it still runs.
    std::optional<Outcome> outcome() const { return outcome_; }

    // What `co_await` takes: a handle on this wait (the wait itself stays where it was made).
    struct Awaiter {
        SignalWait* wait;
        bool await_ready() const noexcept { return wait->outcome_.has_value(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { wait->awaiting_ = awaiting; }
        Outcome await_resume() const noexcept { return wait->outcome_.value_or(Outcome::senderGone); }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{this}; }

private:
    void arm(const QObject* sender, std::chrono::milliseconds timeout) {
        gone_ = QObject::connect(sender, &QObject::destroyed, this, [this] { finish(Outcome::senderGone); });
        if (timeout.count() < 0) return;
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { finish(Outcome::timedOut); });
        timer_.start(timeout);
    }

    void finish(Outcome outcome) {
        if (outcome_) return;
        outcome_ = outcome;
        QObject::disconnect(fired_);
        QObject::disconnect(gone_);
        timer_.stop();
        // Resume from the event loop: the sender may be in the middle of its emit, or of its destructor.
        QMetaObject::invokeMethod(this, [this] { resume(); }, Qt::QueuedConnection);
    }

    void resume() {
        if (auto awaiting = std::exchange(awaiting_, {})) awaiting.resume();
    }

    std::optional<Outcome> outcome_;
    std::coroutine_handle<> awaiting_;
    QTimer timer_;
    QMetaObject::Connection fired_;
    QMetaObject::Connection gone_;
};
