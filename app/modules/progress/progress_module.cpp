#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_insight_views.h"
#include "app/modules/progress/view/progress_screen.h"

namespace progress_module {

void registerModule(ModuleRegistry& registry) {
    // The dashboard's insight places show the home cards' student insight cards.
    registry.addStore<progress::InsightViews>(QStringLiteral("ProgressInsightViews"),
                                              [](AppScope&) -> progress::InsightViews* { return new ProgressInsightViews; });
    // The challenge cards are drawn by the challenges module, loaded on first use: their store's
    // name is known here with no answer of its own, so the dashboard's first look-up loads that
    // module (which replaces the registration) instead of finding nothing.
    AppScope::registerDefault<progress::ChallengeViews>(QStringLiteral("ProgressChallengeViews"),
                                                        [](AppScope&) -> progress::ChallengeViews* { return nullptr; });
    registry.addRoutes({RouteRow{progress::kRoute, ArgumentShape::none, RouteTransition::slide, true,
                                 [](const RouteArgs&) -> QWidget* { return new ProgressScreen(); }, {}}});
}

}  // namespace progress_module
