/*
 * Keeps a fixed height equal to a share of the holding window's height, refitting on the window's
 * resizes and on the gap's own parent change and show.
 */
#include "app/widgets/window_share_gap.h"

#include <QEvent>
#include <cmath>

WindowShareGap::WindowShareGap(double share, QWidget* parent) : QWidget(parent), share_(share) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    follow();
}

// The gap may be built before it is placed in its window; it follows whichever window holds it.
void WindowShareGap::follow() {
    QWidget* top = window();
    if (top == window_) {
        fit();
        return;
    }
    if (window_) window_->removeEventFilter(this);
    window_ = top;
    if (window_ && window_ != this) window_->installEventFilter(this);
    fit();
}

void WindowShareGap::fit() {
    // Without a parent the gap is its own window and gets height 0; otherwise a share of 0.15 in
    // an 800 high window gives 120.
    const int height = window_ && window_ != this ? int(std::lround(window_->height() * share_)) : 0;
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

bool WindowShareGap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) fit();
    return QWidget::eventFilter(watched, event);
}

// Show also catches a move made further up, where only an ancestor was given a new parent.
bool WindowShareGap::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) follow();
    return QWidget::event(event);
}
