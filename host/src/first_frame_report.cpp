#include "host/src/first_frame_report.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "host/src/process_usage.h"

namespace host {

namespace {

QElapsedTimer& processClock() {
    static QElapsedTimer clock;
    return clock;
}

}  // namespace

void FirstFrameReport::markProcessStart() { processClock().start(); }

void FirstFrameReport::watch(QWidget* window) {
    if (qEnvironmentVariableIsEmpty("PELSKORA_FIRST_FRAME_REPORT") || !window) return;
    new FirstFrameReport(window);
}

// Any widget of the window may paint its first frame: which one depends on what covers what (an
// opaque child is painted instead of the view under it). So every paint of the application is
// watched, not one widget's.
FirstFrameReport::FirstFrameReport(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

bool FirstFrameReport::eventFilter(QObject* watched, QEvent* event) {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() && window_->isVisible() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        done_ = true;
        qApp->removeEventFilter(this);
        // The window's backing store is flushed to the screen right after the paint pass this
        // event belongs to; the next turn of the event loop comes after that flush.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameReport::report() {
    const qint64 ms = processClock().isValid() ? processClock().elapsed() : -1;
    std::printf("first-frame-cpu-ms %lld\n", cpuMs());
    std::printf("first-frame-libraries %lld\n", mappedLibraries());
    std::printf("first-frame-ms %lld\n", static_cast<long long>(ms));
    std::fflush(stdout);
    QTimer::singleShot(settleDelayMs(ms), this, [this] {
        std::printf("settled-rss-kb %lld\n", residentKiB());
        std::fflush(stdout);
        if (qgetenv("PELSKORA_FIRST_FRAME_REPORT") == "exit") window_->close();
    });
}

}  // namespace host
