/*
 * A 20 ms timer does both jobs in one tick: it keeps the longest time between two ticks, and it
 * times how long a popup or modal dialog has been up, closing it once that reaches 1500 ms. Ticks
 * go on inside a nested event loop, which is what lets the watch end one.
 */
#include "tests/monkey_walk/frame_watch.h"

#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QWidget>

namespace monkey_walk {

namespace {
constexpr int kTickMs = 20;
// How long a dialog or popup of a nested event loop may stay before the watch closes it.
constexpr int kModalMs = 1500;
}  // namespace

FrameWatch::FrameWatch(QObject* parent) : QObject(parent) {
    ticks_.setInterval(kTickMs);
    ticks_.setTimerType(Qt::PreciseTimer);
    connect(&ticks_, &QTimer::timeout, this, &FrameWatch::tick);
}

void FrameWatch::restart() {
    longestGapMs_ = 0;
    closed_.clear();
    modalOpen_.invalidate();
    sinceTick_.start();
    ticks_.start();
}

void FrameWatch::tick() {
    longestGapMs_ = std::max(longestGapMs_, sinceTick_.restart());
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal) modal = QApplication::activeModalWidget();
    if (!modal) {
        modalOpen_.invalidate();
        return;
    }
    if (!modalOpen_.isValid()) {
        modalOpen_.start();
        return;
    }
    if (modalOpen_.elapsed() < kModalMs) return;
    closed_ = QString::fromLatin1(modal->metaObject()->className());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    // Whatever ignores the close gets another full 1500 ms before the next try.
    modalOpen_.invalidate();
}

}  // namespace monkey_walk
