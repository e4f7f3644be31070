#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/view/brain_home_screen.h"

namespace coach_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{coach::homeRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new BrainHomeScreen(); }, {}},
    });
}

}  // namespace coach_module
