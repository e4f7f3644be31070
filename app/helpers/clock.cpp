/*
 * Forwards the static Clock calls to one process-wide source pointer, which starts at the system
 * clock and which setSource can swap. VirtualClock keeps its waits in a multimap ordered by due
 * time; advance and the auto-advance pump both fire them through fireNextDue, which moves time
 * first and then runs the callback.
 */
#include "app/helpers/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <ctime>

namespace {

class SystemClock : public ClockSource {
public:
    qint64 nowMs() override { return QDateTime::currentMSecsSinceEpoch(); }
    qint64 nowMicros() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    qint64 monotonicMs() override {
#if defined(CLOCK_BOOTTIME)
        // Counts the time the machine slept, so a span across a sleep is measured whole.
        timespec ts{};
        // Whole milliseconds, rounded down: 2 s and 345,678,901 ns give 2345.
        if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.msecsSinceReference();
    }
    void singleShot(qint64 ms, QObject* context, std::function<void()> fn) override {
        QTimer::singleShot(std::chrono::milliseconds(ms), context, std::move(fn));
    }
};

SystemClock gSystemClock;
ClockSource* gSource = &gSystemClock;

}  // namespace

qint64 Clock::nowMs() { return gSource->nowMs(); }

qint64 Clock::nowMicros() { return gSource->nowMicros(); }

QDateTime Clock::now() { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

qint64 Clock::monotonicMs() { return gSource->monotonicMs(); }

void Clock::singleShot(qint64 ms, QObject* context, std::function<void()> fn) {
    // A negative wait becomes zero, so a source is never asked for a due time in the past.
    gSource->singleShot(qMax<qint64>(0, ms), context, std::move(fn));
}

void Clock::setSource(ClockSource* source) { gSource = source ? source : &gSystemClock; }

void Clock::SleepAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // The awaiter lives in the waiting coroutine's frame and owns this context, so destroying the
    // frame deletes it and the callback cannot resume a dead handle.
    context_ = std::make_shared<QObject>();
    Clock::singleShot(ms_, context_.get(), [handle] { handle.resume(); });
}

VirtualClock::VirtualClock(qint64 startMs) : now_(startMs), mono_(startMs) {}

VirtualClock::~VirtualClock() = default;

int VirtualClock::pendingTimers() const {
    int n = 0;
    for (const auto& [due, timer] : timers_) {
        // Cancelled timers stay in the map until they reach its front, so its size would count too
        // many.
        if (!timer.context.isNull()) ++n;
    }
    return n;
}

void VirtualClock::setAutoAdvance(bool on) {
    autoAdvance_ = on;
    if (on) schedulePump();
}

void VirtualClock::singleShot(qint64 ms, QObject* context, std::function<void()> fn) {
    // Keyed on monotonic time, so setNowMs does not shift a wait. Timers with equal due times keep
    // the order in which they were added.
    timers_.emplace(mono_ + ms, Timer{context, std::move(fn)});
    if (autoAdvance_) schedulePump();
}

void VirtualClock::advance(qint64 ms) {
    const qint64 until = mono_ + ms;
    // The map is read afresh each turn, so timers added by a callback count too: with
    // advance(100), a timer due at 40 that re-arms for 40 fires at 40 and 80, and the last 20 ms
    // are added below.
    while (fireNextDue(until)) {
    }
    now_ += until - mono_;
    mono_ = until;
}

bool VirtualClock::fireNextDue(qint64 until) {
    // Timers whose context died are dropped without moving time.
    while (!timers_.empty() && timers_.begin()->second.context.isNull()) timers_.erase(timers_.begin());
    if (timers_.empty() || timers_.begin()->first > until) return false;
    auto it = timers_.begin();
    // Both clocks move together up to the timer's due time.
    const qint64 step = qMax<qint64>(0, it->first - mono_);
    mono_ += step;
    now_ += step;
    // Moved out and erased before the call, because the callback may itself add timers or move
    // time.
    auto fn = std::move(it->second.fn);
    timers_.erase(it);
    fn();
    return true;
}

void VirtualClock::schedulePump() {
    if (pumpQueued_) return;
    pumpQueued_ = true;
    QTimer::singleShot(0, this, &VirtualClock::pump);
}

void VirtualClock::pump() {
    // Cleared before firing, so that a callback that adds a timer can queue the next pump.
    pumpQueued_ = false;
    if (!autoAdvance_) return;
    fireNextDue(std::numeric_limits<qint64>::max());
    while (!timers_.empty() && timers_.begin()->second.context.isNull()) timers_.erase(timers_.begin());
    if (!timers_.empty()) schedulePump();
}
