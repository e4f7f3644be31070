#include "app/widgets/on_screen_timer.h"

#include <QTimer>
#include <QWidget>

#include "app/widgets/on_screen_watch.h"

OnScreenTimer::OnScreenTimer(QWidget* owner, int intervalMs, std::function<void()> onTick)
    : QObject(owner), watch_(new OnScreenWatch(owner)), onTick_(std::move(onTick)) {
    timer_ = new QTimer(this);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (onTick_) onTick_();
    });
    connect(watch_, &OnScreenWatch::changed, this, [this] {
        const bool wasRunning = timer_->isActive();
        follow();
        // Back on screen after a while away: what it shows is brought up to date at once.
        if (ticksOnReturn_ && !wasRunning && timer_->isActive() && onTick_) onTick_();
    });
    follow();
}

void OnScreenTimer::setWanted(bool wanted) {
    if (wanted == wanted_) return;
    wanted_ = wanted;
    follow();
}

bool OnScreenTimer::isRunning() const { return timer_->isActive(); }

void OnScreenTimer::setIntervalMs(int ms) {
    // A running timer starts its new interval from now, so the next tick comes `ms` from here.
    if (ms != timer_->interval()) timer_->setInterval(ms);
}

int OnScreenTimer::intervalMs() const { return timer_->interval(); }

void OnScreenTimer::follow() {
    const bool run = wanted_ && watch_->onScreen();
    if (run == timer_->isActive()) return;
    if (run) timer_->start();
    else timer_->stop();
}
