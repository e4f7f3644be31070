#include "app/core/module_registry.h"
#include "app/modules/debug/view/bug_reporter.h"
#include "app/modules/debug/view/offline_queue_debug_screen.h"
#include "app/modules/debug/view/screen_catalog_screen.h"

namespace debug_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{QStringLiteral("offlineQueueDebug"), ArgumentShape::none, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new OfflineQueueDebugScreen; }, {}},
        // Carries its settings, so it can be found on the stack by name.
        RouteRow{QStringLiteral("screenCatalog"), ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new ScreenCatalogScreen; }, {}},
    });
    // The debug overlay's report and copy buttons.
    BugReporter::install();
}

}  // namespace debug_module
