#include "app/core/module_registry.h"
#include "app/modules/mock_attempt/mock_attempt.h"
#include "app/modules/mock_attempt/view/practice_master_test_exam_screen.h"
#include "app/modules/mock_attempt/view/test_master_exam_screen.h"

namespace mock_attempt_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{mock_attempt::kLinearRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new TestMasterExamScreen(MockLaunch::fromArguments(args)); },
                 [](const RouteArgs& args) {
                     MockLaunch::fromArguments(args);
                     args.optText(QStringLiteral("type"));
                 }},
        // Opened with a map that holds no paper it shows its classic page.
        RouteRow{mock_attempt::kPracticeRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new PracticeMasterTestExamScreen(MockLaunch::fromArguments(args)); },
                 [](const RouteArgs& args) {
                     MockLaunch::fromArguments(args);
                     args.checkOptional({.texts = {"type"}, .booleans = {"isCorrect"}});
                 }},
    });
}

}  // namespace mock_attempt_module
