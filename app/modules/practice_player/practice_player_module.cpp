/*
 * Registers two practice routes, the player and the solution walk-through, each with a screen
 * builder and an argument check. A builder first turns the route's argument map into a typed
 * launch value and hands that to the screen's constructor, so the reading of keys stays in the
 * rules code. Both rows expect a map and use the slide transition.
 */
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/practice_player/practice_player.h"
#include "app/modules/practice_player/view/practice_test_exam_screen.h"
#include "app/modules/practice_player/view/practice_test_solution_exam_screen.h"

namespace practice_player_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({RouteRow{practice_player::practiceRoute(), ArgumentShape::map, RouteTransition::slide, false,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new PracticeTestExamScreen(practice_attempt_rules::Launch::fromArguments(args.map()));
                                 },
                                 [](const RouteArgs& args) {
                                     // Launch::fromArguments quietly reads a value of the wrong
                                     // kind as absent: a queNo given as the text "5" leaves the
                                     // launch without a number. The expected kinds are therefore
                                     // named here by key, apart from the reading itself.
                                     args.checkOptional({.texts = {"userexamId", "mainId", "type", "id", "resumeFrom"},
                                                         .booleans = {"isPracticeExam", "isAll", "isCustom", "fromPallete", "isCorrect"},
                                                         .integers = {"queNo"}});
                                 }},
                        RouteRow{practice_player::practiceSolutionRoute(), ArgumentShape::map, RouteTransition::slide, false,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new PracticeTestSolutionExamScreen(
                                         practice_solution_rules::SolutionLaunch::fromArguments(args.map()));
                                 },
                                 [](const RouteArgs& args) {
                                     args.checkOptional({.texts = {"userexamId", "id", "type"},
                                                         .booleans = {"isPracticeExam", "isCorrect", "fromPallete"},
                                                         .integers = {"queNo"}});
                                 }}});
}

}  // namespace practice_player_module
