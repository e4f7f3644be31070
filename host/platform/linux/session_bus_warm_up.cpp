#include "host/platform/linux/session_bus_warm_up.h"

#include <QDBusConnection>

namespace host {

SessionBusWarmUp::SessionBusWarmUp() : thread_([] { QDBusConnection::sessionBus(); }) {}

SessionBusWarmUp::~SessionBusWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace host
