/*
 * Turns a card's mouse and key events into a tap or a long press through an event filter. A left
 * press starts a one-shot timer; if that fires first, held_ makes the later release do nothing,
 * otherwise a release inside the card taps. Keys call the same two actions directly, without the
 * timer.
 */
#include "app/widgets/press_and_hold.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

PressAndHold* PressAndHold::attach(QWidget* card, std::function<void()> onTap, std::function<void()> onLongPress) {
    return new PressAndHold(card, std::move(onTap), std::move(onLongPress));
}

// The card is the parent, so the filter is deleted with it and needs no owner elsewhere.
PressAndHold::PressAndHold(QWidget* card, std::function<void()> onTap, std::function<void()> onLongPress)
    : QObject(card), card_(card), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress)), hold_(new QTimer(this)) {
    hold_->setSingleShot(true);
    hold_->setInterval(kHoldMs);
    connect(hold_, &QTimer::timeout, this, &PressAndHold::fireLongPress);
    card->setFocusPolicy(Qt::StrongFocus);
    card->setCursor(Qt::PointingHandCursor);
    card->installEventFilter(this);
}

void PressAndHold::fireLongPress() {
    if (!pressed_) return;
    // Set before the callback, since the release that follows must find it and since `this` may be
    // gone afterwards.
    held_ = true;
    // The action may rebuild the list and delete the card (and this with it): nothing after it.
    if (onLongPress_) onLongPress_();
}

bool PressAndHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched != card_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {  // a quick second click is a second press, not lost
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        pressed_ = true;
        held_ = false;
        hold_->start();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !pressed_) break;
        pressed_ = false;
        hold_->stop();
        // With the 500 ms hold, a release after 300 ms taps; after 700 ms held_ is already set and
        // it does not.
        const bool inside = card_->rect().contains(card_->mapFromGlobal(e->globalPosition().toPoint()));
        if (!held_ && inside && onTap_) onTap_();
        return true;
    }
    // Ends a press whose release may never arrive here; the event itself still goes on to the
    // card.
    case QEvent::Leave:
    case QEvent::Hide:
        hold_->stop();
        pressed_ = false;
        break;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        const bool menu = e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
        const bool press = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
        // With no action set, the key passes on to the card instead of being swallowed.
        if (menu && onLongPress_) {
            onLongPress_();
            return true;
        }
        if (press && onTap_) {
            onTap_();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
