#include "app/services/device/frame_timing_feed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace {

// Where a frame is asked for: a native window, or a widget (the widgets' repaint manager posts
// its update requests to the top-level widget, not to its window, and to no other widget).
bool isFrameTarget(const QObject* target) { return target->isWindowType() || target->isWidgetType(); }

}  // namespace

FrameTimingFeed::FrameTimingFeed(Callback callback, QObject* parent) : QObject(parent), callback_(std::move(callback)) {
    clock_.start();
}

FrameTimingFeed* FrameTimingFeed::install(Callback callback) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* feed = new FrameTimingFeed(std::move(callback), app);
    app->installEventFilter(feed);
    return feed;
}

bool FrameTimingFeed::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_ || event->type() != QEvent::UpdateRequest || !isFrameTarget(watched)) return false;
    // Deliver the request now, inside the timing, and tell Qt it has been handled.
    delivering_ = true;
    FrameTiming timing;
    timing.vsyncStartUs = clock_.nsecsElapsed() / 1000;
    QCoreApplication::sendEvent(watched, event);
    timing.rasterFinishUs = clock_.nsecsElapsed() / 1000;
    delivering_ = false;
    if (callback_) callback_(FrameTimingBatch{timing});
    return true;
}
