/*
 * Raises one background task per interval through a chain of one-shot timers. Each tick asks
 * networkAllows, opens a task under a fresh id and hands it to onTask_; finish or the time limit
 * closes it. open_ holds the one running id and decides whether a tick, a finish or a time-out
 * still applies.
 */
#include "app/services/recovery/timer_task_scheduler.h"

#include <stdexcept>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/clock.h"

TimerTaskScheduler::TimerTaskScheduler(NetworkCheck check, QObject* parent) : QObject(parent), check_(std::move(check)) {}

TimerTaskScheduler::~TimerTaskScheduler() { alive_.reset(); }

void TimerTaskScheduler::configure(const Settings& settings, TaskHandler onTask, TaskHandler onTimeout) {
    if (onTask_) throw std::runtime_error("the background task scheduler is already configured");
    if (settings.minimumIntervalMinutes <= 0) throw std::invalid_argument("the task interval must be positive");
    settings_ = settings;
    onTask_ = std::move(onTask);
    onTimeout_ = std::move(onTimeout);
    scheduleTick();
}

void TimerTaskScheduler::finish(const QString& taskId) {
    // A late finish for a timed-out task is ignored: "sync-1" cannot close "sync-2".
    if (taskId == open_) open_.clear();
}

void TimerTaskScheduler::scheduleTick() {
    // Widened before multiplying: 15 minutes give 900,000 ms, but from 35,792 minutes the product
    // would overflow 32 bits.
    Clock::singleShot(qint64(settings_.minimumIntervalMinutes) * 60'000, this, [this] {
        scheduleTick();
        tick();
    });
}

QCoro::Task<void> TimerTaskScheduler::tick() {
    if (!open_.isEmpty()) co_return;
    const std::weak_ptr<bool> alive = alive_;
    auto allowed = networkAllows();
    const bool go = co_await std::move(allowed);
    // Checked again because the scheduler may have been destroyed, or another tick may have opened
    // a task, during the network query.
    if (alive.expired() || !go || !open_.isEmpty()) co_return;
    const QString id = QStringLiteral("sync-%1").arg(nextId_++);
    open_ = id;
    Clock::singleShot(kTaskTimeLimitMs, this, [this, id] {
        if (open_ != id) return;
        open_.clear();
        if (onTimeout_) onTimeout_(id);
    });
    onTask_(id);
}

QCoro::Task<bool> TimerTaskScheduler::networkAllows() {
    if (!settings_.requiresUnmeteredNetwork) co_return true;
    try {
        auto query = check_ ? check_() : ConnectivityMonitor::instance().checkConnectivity();
        const QStringList kinds = co_await std::move(query);
        co_return ConnectivityMonitor::isUnmetered(kinds);
    } catch (...) {
        // A failed query counts as metered, so the interval is skipped.
        co_return false;
    }
}
