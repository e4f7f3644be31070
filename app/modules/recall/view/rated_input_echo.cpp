#include "app/modules/recall/view/rated_input_echo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isRatedEchoPressKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

}  // namespace

RatedInputEcho::RatedInputEcho(QWidget* page) : QObject(page), page_(page) {
    moment_.setSingleShot(true);
    moment_.setInterval(kEchoMs);
    // A key still held when the moment ends keeps its repeats swallowed until it is let go.
    connect(&moment_, &QTimer::timeout, this, [this] {
        if (!held_) disarm();
    });
}

void RatedInputEcho::arm(bool byKeys) {
    byKeys_ = byKeys;
    key_ = 0;
    held_ = byKeys;
    moment_.start();
    if (!armed_ && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    armed_ = true;
}

void RatedInputEcho::disarm() {
    if (!armed_) return;
    armed_ = false;
    moment_.stop();
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool RatedInputEcho::inPage(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return page_ && widget && (widget == page_ || page_->isAncestorOf(widget));
}

bool RatedInputEcho::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) return !byKeys_ && inPage(watched);
    // The student has moved on: a click, or keys moved elsewhere than where the page put them.
    if ((type == QEvent::MouseButtonPress || (type == QEvent::FocusIn && ownMoves_ == 0)) && inPage(watched)) {
        disarm();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!byKeys_ || !inPage(watched)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The rating key's own release or first repeat names it (the press itself was handled).
    if (!key_ && isRatedEchoPressKey(key->key()) && (type == QEvent::KeyRelease || key->isAutoRepeat())) key_ = key->key();
    // Another key between (Space to turn the new card, Tab on to its ratings) shows the student
    // has moved on: the same key after it is meant for the new card.
    if (key->key() != key_) {
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) disarm();
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (key->isAutoRepeat()) return true;
        held_ = false;
        if (!moment_.isActive()) disarm();
        return false;
    }
    // The same key again: a repeat while held, or a fresh press within the moment (whose own
    // repeats, should it be held, go with it).
    if (key->isAutoRepeat()) return true;
    if (!moment_.isActive()) return false;
    held_ = true;
    return true;
}
