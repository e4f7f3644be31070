#include "app/routes/routes_shell_screens.h"

#include "app/modules/debug/offline_queue_debug_screen.h"
#include "app/modules/debug/screen_catalog_screen.h"
#include "app/modules/demo/demo_landing_screen.h"

namespace app_routes {

QList<RouteRow> shellScreenRows() {
    QList<RouteRow> rows;
    // Platform transition without settings; the argument value is ignored.
    rows.append(RouteRow{QStringLiteral("demolanding"), ArgumentShape::none, RouteTransition::platform, false,
                         [](const RouteArgs&) -> QWidget* { return new DemoLandingScreen; }, {}});
    rows.append(RouteRow{QStringLiteral("offlineQueueDebug"), ArgumentShape::none, RouteTransition::platform, false,
                         [](const RouteArgs&) -> QWidget* { return new OfflineQueueDebugScreen; }, {}});
    // Carries its settings, so it can be found on the stack by name.
    rows.append(RouteRow{QStringLiteral("screenCatalog"), ArgumentShape::none, RouteTransition::platform, true,
                         [](const RouteArgs&) -> QWidget* { return new ScreenCatalogScreen; }, {}});
    return rows;
}

}  // namespace app_routes
