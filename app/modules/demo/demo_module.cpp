#include "app/core/module_registry.h"
#include "app/modules/demo/view/demo_landing_screen.h"

namespace demo_module {

void registerModule(ModuleRegistry& registry) {
    // Platform transition without settings; the argument value is ignored.
    registry.addRoutes({RouteRow{QStringLiteral("demolanding"), ArgumentShape::none, RouteTransition::platform, false,
                                 [](const RouteArgs&) -> QWidget* { return new DemoLandingScreen; }, {}}});
}

}  // namespace demo_module
