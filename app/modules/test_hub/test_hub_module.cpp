#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/test_hub/test_hub.h"
#include "app/modules/test_hub/view/show_test_screen.h"

namespace test_hub_module {

void registerModule(ModuleRegistry& registry) {
    // The hub reads its arguments itself: any value is accepted, and a key of another kind
    // falls back to its default instead of failing the navigation.
    registry.addRoutes({
        RouteRow{test_hub::hubRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new ShowTestScreen(ShowTestArgs::fromRoute(args.map())); },
                 {}},
    });
}

}  // namespace test_hub_module
