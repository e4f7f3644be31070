#include "host/platform/linux/session_bus_warm_up.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace host {

namespace {

// The desktop platforms start the accessibility bridge with the window; the others (offscreen,
// minimal) ask for no bus before the first frame, so a warm-up would only add work there.
bool platformAsksForTheBusAtStart() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

SessionBusWarmUp::SessionBusWarmUp() {
    if (platformAsksForTheBusAtStart()) thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusWarmUp::~SessionBusWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace host
