/*
 * Registers the sprint's one route, which takes no arguments; its builder makes a new screen on
 * each call, so none is shared between visits.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/sprint/sprint.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"

namespace sprint_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({RouteRow{sprint::route(), ArgumentShape::none, RouteTransition::platform, true,
                                 [](const RouteArgs&) -> QWidget* { return new VadozavoDorezuScreen(); }, {}}});
}

}  // namespace sprint_module
