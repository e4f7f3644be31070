#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <functional>
#include <limits>
#include <map>
#include <memory>

// The one source of "now" and of timed waits in the app. Production reads the system clock and
// Qt timers; tests install a VirtualClock so that retry pauses, time-outs and periodic checks run
// without sleeping and at exactly the times the code asked for.
class APP_EXPORT ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual qint64 nowMs() = 0;
    // The wall clock in microseconds, for rules that need finer grains than a millisecond (a
    // jitter drawn from the clock). A source without that resolution gives its milliseconds.
    virtual qint64 nowMicros() { return nowMs() * 1000; }
    // A clock that only moves forward: setting the wall clock does not move it, a sleep of the
    // machine does. Measures spans (an attempt's running time) that must not go backwards.
    virtual qint64 monotonicMs() = 0;
    // Calls `fn` once after `ms` of clock time, unless `context` is destroyed first.
    virtual void singleShot(qint64 ms, QObject* context, std::function<void()> fn) = 0;
};

class APP_EXPORT Clock {
public:
    static qint64 nowMs();
    static qint64 nowMicros();
    static QDateTime now();
    static qint64 monotonicMs();
    static void singleShot(qint64 ms, QObject* context, std::function<void()> fn);
    // Installs a source (not owned); nullptr goes back to the system clock.
    static void setSource(ClockSource* source);

    // `co_await Clock::sleep(ms)`: resumes after `ms` of clock time. Destroying the waiting
    // coroutine cancels the wait.
    class SleepAwaiter {
    public:
        explicit SleepAwaiter(qint64 ms) : ms_(ms) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}

    private:
        qint64 ms_;
        std::shared_ptr<QObject> context_;
    };
    static SleepAwaiter sleep(qint64 ms) { return SleepAwaiter(ms); }
};

// A clock for tests: time moves only when the test (or the auto-advance pump) moves it, and
// timers fire in order of their due time. Timers run on the monotonic time, as real timers do:
// `setNowMs` moves only the wall clock (a user changing the system time), `advance` moves both,
// and `suspendFor` moves both without firing timers on the way (the machine slept).
class APP_EXPORT VirtualClock : public QObject, public ClockSource {
    Q_OBJECT
public:
    explicit VirtualClock(qint64 startMs = 1'700'000'000'000);
    ~VirtualClock() override;

    // With auto-advance on, pending timers fire one per event-loop turn in due order, moving
    // time to each due time: a test that awaits a task never waits for real pauses.
    void setAutoAdvance(bool on);
    // Moves time forward by `ms`, firing every timer that falls due on the way.
    void advance(qint64 ms);
    void setNowMs(qint64 ms) { now_ = ms; }
    // The microseconds within the current millisecond, kept while time moves by whole ms.
    void setMicrosWithinMs(int us) { micros_ = us; }
    // Both clocks jump by `ms` with no timer firing meanwhile; overdue timers fire on the next
    // `advance` (or pump), as they do when a machine wakes up.
    void suspendFor(qint64 ms) {
        now_ += ms;
        mono_ += ms;
    }
    // Timers still due to fire (cancelled ones are not counted).
    int pendingTimers() const;

    qint64 nowMs() override { return now_; }
    qint64 nowMicros() override { return now_ * 1000 + micros_; }
    qint64 monotonicMs() override { return mono_; }
    void singleShot(qint64 ms, QObject* context, std::function<void()> fn) override;

private:
    struct Timer {
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    void schedulePump();
    void pump();
    bool fireNextDue(qint64 until);

    qint64 now_;
    qint64 mono_;
    int micros_ = 0;
    bool autoAdvance_ = false;
    bool pumpQueued_ = false;
    std::multimap<qint64, Timer> timers_;
};
