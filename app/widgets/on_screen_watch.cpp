#include "app/widgets/on_screen_watch.h"

#include <QEvent>
#include <QWidget>

OnScreenWatch::OnScreenWatch(QWidget* owner) : QObject(owner), owner_(owner) {
    // The owner's show and hide events come also when a parent, or the window, is shown or hidden.
    owner->installEventFilter(this);
    followWindow();
    onScreen_ = shows(owner);
}

bool OnScreenWatch::shows(const QWidget* widget) {
    return widget && widget->isVisible() && !(widget->window()->windowState() & Qt::WindowMinimized);
}

bool OnScreenWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::ParentChange)) {
        followWindow();
        recheck();
    }
    if (watched == window_ && event->type() == QEvent::WindowStateChange) recheck();
    return QObject::eventFilter(watched, event);
}

void OnScreenWatch::followWindow() {
    QWidget* window = owner_ ? owner_->window() : nullptr;
    if (window == window_) return;
    if (window_ && window_ != owner_) window_->removeEventFilter(this);
    window_ = window;
    if (window_ && window_ != owner_) window_->installEventFilter(this);
}

void OnScreenWatch::recheck() {
    const bool now = shows(owner_);
    if (now == onScreen_) return;
    onScreen_ = now;
    emit changed(now);
}
