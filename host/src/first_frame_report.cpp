#include "host/src/first_frame_report.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace host {

namespace {
QElapsedTimer& processClock() {
    static QElapsedTimer clock;
    return clock;
}
}  // namespace

void FirstFrameReport::markProcessStart() { processClock().start(); }

void FirstFrameReport::watch(QWidget* view, QWidget* window) {
    if (qEnvironmentVariableIsEmpty("PELSKORA_FIRST_FRAME_REPORT") || !view) return;
    new FirstFrameReport(view, window);
}

FirstFrameReport::FirstFrameReport(QWidget* view, QWidget* window) : QObject(view), window_(window) {
    view->installEventFilter(this);
    view->update();
}

bool FirstFrameReport::eventFilter(QObject* watched, QEvent* event) {
    if (!done_ && event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible()) {
        done_ = true;
        // Report once this paint has been handed to the window system.
        QTimer::singleShot(0, this, [this] {
            const qint64 ms = processClock().isValid() ? processClock().elapsed() : -1;
            std::printf("first-frame-ms %lld\n", static_cast<long long>(ms));
            std::fflush(stdout);
            if (qgetenv("PELSKORA_FIRST_FRAME_REPORT") == "exit" && window_) window_->close();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace host
