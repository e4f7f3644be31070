/*
 * Filters a text widget's mouse events, remembering a left press and, on a release close to it,
 * queuing a check that runs the callback if nothing is selected.
 */
#include "app/modules/recall/view/plain_click_through.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

PlainClickThrough::PlainClickThrough(QWidget* text, std::function<bool()> hasSelection, std::function<void()> onClick)
    : QObject(text), hasSelection_(std::move(hasSelection)), onClick_(std::move(onClick)) {
    text->installEventFilter(this);
}

void PlainClickThrough::install(QWidget* text, std::function<bool()> hasSelection, std::function<void()> onClick) {
    // Owned by the text as its QObject parent, so it is deleted along with it.
    if (text) new PlainClickThrough(text, std::move(hasSelection), std::move(onClick));
}

bool PlainClickThrough::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        pressed_ = e->button() == Qt::LeftButton;
        pressedAt_ = e->position();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // The second press of a double-click selects a word; it turns nothing.
        pressed_ = false;
    } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
        auto* e = static_cast<QMouseEvent*>(event);
        pressed_ = false;
        // Compares the horizontal plus vertical travel: 3 across and 4 down counts as 7.
        const bool moved = (e->position() - pressedAt_).manhattanLength() > QApplication::startDragDistance();
        if (e->button() == Qt::LeftButton && !moved) {
            // Judged once the text has handled the release, which may finish a selection.
            QPointer<PlainClickThrough> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && !self->hasSelection_()) self->onClick_();
            });
        }
    }
    // Events are passed on, so the text still does its own selecting.
    return QObject::eventFilter(watched, event);
}
