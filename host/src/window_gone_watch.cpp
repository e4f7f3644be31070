#include "host/src/window_gone_watch.h"

#include <QCoreApplication>
#include <QTimer>
#if defined(Q_OS_LINUX)
#include <xcb/xcb.h>
#endif

namespace host {

WindowGoneWatch::WindowGoneWatch(QWidget* window) : window_(window) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

WindowGoneWatch::~WindowGoneWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if !defined(Q_OS_LINUX)
    // Elsewhere the window system asks before a window goes.
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#else
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* gone = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Only this window's own native window, while it still has one of its own.
    if (!window_->testAttribute(Qt::WA_WState_Created) || gone->window != xcb_window_t(window_->internalWinId())) return false;
    // Closed after the event is handled: Qt goes on with its own bookkeeping of the lost window.
    QTimer::singleShot(0, window_.data(), [window = window_] {
        if (window) window->close();
    });
    return false;
#endif
}

}  // namespace host
