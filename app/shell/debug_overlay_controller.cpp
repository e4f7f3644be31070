/*
 * Keeps the overlay's switch and route trail in memory and updates the fields before `changed`
 * goes out, so a listener that reads the getters sees the new state; only the switch is also
 * written to Preferences.
 */
#include "app/shell/debug_overlay_controller.h"

#include "app/services/storage/preferences.h"
#include "app/shell/shell_log.h"

namespace {
constexpr const char* kEnabledKey = "debug_overlay_enabled_v1";
constexpr int kTrailLength = 6;
}  // namespace

DebugOverlayController& DebugOverlayController::instance() {
    // Never deleted, so it stays valid for code that runs late in shutdown.
    static auto* controller = new DebugOverlayController;
    return *controller;
}

QCoro::Task<void> DebugOverlayController::hydrate() {
    try {
        if (const auto stored = Preferences::instance().getBool(QLatin1String(kEnabledKey))) enabled_ = *stored;
    } catch (const std::exception& e) {
        qCWarning(lcShell) << "DebugOverlayController.hydrate:" << e.what();
    }
    emit changed();
    co_return;
}

QCoro::Task<void> DebugOverlayController::setEnabled(bool value) {
    if (value == enabled_) co_return;
    enabled_ = value;
    emit changed();
    // A failed write leaves the new flag standing for this run and is only logged.
    if (!Preferences::instance().setBool(QLatin1String(kEnabledKey), value))
        qCWarning(lcShell) << "DebugOverlayController: the switch could not be stored";
}

QCoro::Task<bool> DebugOverlayController::toggle() {
    auto task = setEnabled(!enabled_);
    co_await std::move(task);
    co_return enabled_;
}

void DebugOverlayController::setRoute(const QString& name) {
    if (name == route_) return;
    route_ = name;
    // With F E D C B A in the trail, G gives G F E D C B: A drops off the end.
    if (trail_.isEmpty() || trail_.first() != name) trail_.prepend(name);
    while (trail_.size() > kTrailLength) trail_.removeLast();
    emit changed();
}

void DebugOverlayController::resetForTests() {
    enabled_ = false;
    route_ = QStringLiteral("/");
    trail_.clear();
}
