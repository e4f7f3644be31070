#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_screen.h"

namespace progress_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({RouteRow{progress::kRoute, ArgumentShape::none, RouteTransition::slide, true,
                                 [](const RouteArgs&) -> QWidget* { return new ProgressScreen(); }, {}}});
}

}  // namespace progress_module
