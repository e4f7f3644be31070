#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/custom_module_hub/custom_module_hub.h"
#include "app/modules/custom_module_hub/view/custom_module_detail_screen.h"

namespace custom_module_hub_module {

// Two names for one page: the module home and the related-modules card use their own keys,
// the handoff from another device uses the record's.
void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{custom_module_hub::hubRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return new CustomModuleDetailScreen(CustomModuleHubArgs::fromHomeArguments(a.map())); }, {}},
        RouteRow{custom_module_hub::handoffRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return new CustomModuleDetailScreen(CustomModuleHubArgs::fromHandoffArguments(a.map())); }, {}},
    });
}

}  // namespace custom_module_hub_module
