#include "app/core/module_registry.h"
#include "app/modules/unified_bookmarks/unified_bookmarks.h"
#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"

namespace unified_bookmarks_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{unified_bookmarks::kHubRoute, ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new UnifiedBookmarksScreen(QVariant(args.map())); }, {}},
    });
}

}  // namespace unified_bookmarks_module
