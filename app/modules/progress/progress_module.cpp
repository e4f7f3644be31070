#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_screen.h"

namespace progress_module {

void registerModule(ModuleRegistry& registry) {
    // No insight cards until the home cards, which register the real views under this name, load
    // on this first lookup.
    registry.addStore<progress::InsightViews>(QStringLiteral("ProgressInsightViews"), [](AppScope&) -> progress::InsightViews* { return nullptr; });
    registry.addRoutes({RouteRow{progress::kRoute, ArgumentShape::none, RouteTransition::slide, true,
                                 [](const RouteArgs&) -> QWidget* { return new ProgressScreen(); }, {}}});
}

}  // namespace progress_module
