#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"

namespace discussion_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{discussion::threadRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new DiscussionThreadScreen(DiscussionThreadParams::fromMap(args.map()));
                 },
                 {}},
    });
}

}  // namespace discussion_module
