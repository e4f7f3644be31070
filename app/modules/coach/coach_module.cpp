/*
 * Fills the route registry with the coach's screens, one row for each route name from coach.h. A
 * row holds a function that builds a new widget on each call, so registering creates no screen.
 * Most screens take nothing from the route; the debrief sheet and the quick launch read their
 * input from the argument map.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/quick_launch_plan.h"
#include "app/modules/coach/view/brain_home_screen.h"
#include "app/modules/coach/view/brain_projections_screen.h"
#include "app/modules/coach/view/brain_quick_launch_screen.h"
#include "app/modules/coach/view/smart_planner_screen.h"
#include "app/modules/coach/view/weekly_digest_screen.h"
#include "app/modules/coach/view/mock_debrief_sheet.h"
#include "app/modules/coach/view/learning_techniques_screen.h"
#include "app/modules/coach/view/lite/brain_lite_today_screen.h"

namespace coach_module {

void registerModule(ModuleRegistry& registry) {
    // The home receives a function that makes the Lite screen, the same construction as in the
    // Lite route row below. A change to that screen's constructor therefore touches both places.
    BrainHomeScreen::setLiteOpener([] { return new BrainLiteTodayScreen(); });
    // The names are plain strings, and routeAction in brain_home_format.cpp spells out
    // "brainquicklaunch" by itself. Renaming that route in coach.h alone would leave the streak
    // button pointing at a name without a row.
    registry.addRoutes({
        // The Lite today screen; the coach home puts it in its own place for a student in the
        // standalone mode.
        RouteRow{coach::liteTodayRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new BrainLiteTodayScreen(); }, {}},
        RouteRow{coach::homeRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new BrainHomeScreen(); }, {}},
        RouteRow{coach::smartPlannerRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new SmartPlannerScreen(); }, {}},
        RouteRow{coach::weeklyDigestRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new WeeklyDigestScreen(); }, {}},
        // The debrief sheet's content, {"mock_id", "mock_name"}; shown by showMockDebriefSheet.
        RouteRow{coach::mockDebriefRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // A missing key yields an invalid QVariant, whose toString() is empty, so the
                     // sheet is built with empty strings. The empty-id check sits in
                     // showMockDebriefSheet and does not cover opening the route directly.
                     return new MockDebriefSheet(args.map().value(QStringLiteral("mock_id")).toString(), args.map().value(QStringLiteral("mock_name")).toString());
                 }, {}},
        RouteRow{coach::techniquesRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new LearningTechniquesScreen(); }, {}},
        RouteRow{coach::projectionsRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new BrainProjectionsScreen(); }, {}},
        // {"preset": text, "question_ids": [ids]}; anything else launches a quick practice.
        RouteRow{coach::quickLaunchRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* { return new BrainQuickLaunchScreen(quick_launch_plan::argumentsFrom(args.map())); }, {}},
    });
}

}  // namespace coach_module
