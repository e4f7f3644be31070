/*
 * Adds the discussion's four screens to the app's route registry, each as a row pairing a route
 * name with a function that builds the widget. Names come from the functions in discussion.h, so a
 * rename there reaches the registration too. Only the thread row reads its arguments.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/view/discussion_concept_compose_screen.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_search_screen.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"

namespace discussion_module {

// A builder runs per opening and creates a fresh screen with no parent passed, so its caller has
// to take ownership.
void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{discussion::threadRoute(), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // The raw map becomes DiscussionThreadParams here, before the screen is
                     // built.
                     return new DiscussionThreadScreen(DiscussionThreadParams::fromMap(args.map()));
                 },
                 {}},
        // The community home takes no arguments; any given are ignored.
        RouteRow{discussion::homeRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new DiscussionHomeScreen(); }, {}},
        RouteRow{discussion::searchRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new DiscussionSearchScreen(); }, {}},
        RouteRow{discussion::conceptComposeRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new DiscussionConceptComposeScreen(); }, {}},
    });
}

}  // namespace discussion_module
