/*
 * Connects the device code to application start: three start-up steps become callbacks in the
 * registry's startup record, and two named tasks join its background list. No device work happens
 * during registration, because each lambda reaches its service only when it is called.
 */
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/device/device_analytics.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/device/frame_telemetry_service.h"

namespace device_registration {

void registerModule(ModuleRegistry& registry) {
    StartupSteps& s = registry.startup();
    s.hydrateDeviceTierRules = [] { return DeviceTierRulesService::instance().hydrateFromCache(); };
    s.initDevicePerformance = [] { return DevicePerformance::initialize(); };
    s.startFrameTelemetry = [] { FrameTelemetryService::instance().start(); };
    // Inside each background task the coroutine is handed to startTask under the same name the
    // task was registered with.
    registry.addBackgroundTask(QStringLiteral("DeviceAnalytics.report"),
                               [] { startTask(QStringLiteral("DeviceAnalytics.report"), [] { return DeviceAnalytics::report(); }); });
    registry.addBackgroundTask(QStringLiteral("DeviceTierRulesService.refreshFromBackend"), [] {
        startTask(QStringLiteral("DeviceTierRulesService.refreshFromBackend"),
                  [] { return DeviceTierRulesService::instance().refreshFromBackend(); });
    });
}

}  // namespace device_registration
