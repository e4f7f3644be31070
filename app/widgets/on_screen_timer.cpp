#include "app/widgets/on_screen_timer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

OnScreenTimer::OnScreenTimer(QWidget* owner, int intervalMs, std::function<void()> onTick)
    : QObject(owner), owner_(owner), onTick_(std::move(onTick)) {
    timer_ = new QTimer(this);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (onTick_) onTick_();
    });
    // The owner's show and hide events come also when a parent is shown or hidden.
    owner->installEventFilter(this);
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

bool OnScreenTimer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool wasRunning = timer_->isActive();
        follow();
        // Back on screen after a while away: what it shows is brought up to date at once.
        if (ticksOnReturn_ && !wasRunning && timer_->isActive() && onTick_) onTick_();
    }
    return QObject::eventFilter(watched, event);
}

void OnScreenTimer::follow() {
    const bool run = wanted_ && owner_ && owner_->isVisible();
    if (run == timer_->isActive()) return;
    if (run) timer_->start();
    else timer_->stop();
}
