#include "app/core/module_registry.h"
#include "app/modules/mock_attempt/mock_attempt.h"
#include "app/modules/mock_attempt/view/mock_exit_dialog.h"
#include "app/modules/timed_exam/timed_exam.h"
#include <QCoreApplication>
#include "app/modules/mock_attempt/view/practice_master_test_exam_screen.h"
#include "app/modules/mock_attempt/view/test_master_exam_screen.h"

namespace {
namespace mock_attempt_module_detail {

// The mock's leave dialog for the timed exam's screens.
class MockExitDialogs : public MockExitDialogProvider {
public:
    using MockExitDialogProvider::MockExitDialogProvider;
    QCoro::Task<bool> confirmLeave(QWidget* context, std::function<void()> onLeave) override {
        auto asked = CustomMasterTestCancelDialogBox::show(context, std::move(onLeave));
        co_return co_await std::move(asked);
    }
};

}  // namespace mock_attempt_module_detail
}  // namespace

namespace mock_attempt_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), [](AppScope&) -> MockExitDialogProvider* {
        return new mock_attempt_module_detail::MockExitDialogs(QCoreApplication::instance());
    });
    registry.addRoutes({
        RouteRow{mock_attempt::kLinearRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new TestMasterExamScreen(MockLaunch::fromArguments(args)); },
                 [](const RouteArgs& args) { MockLaunch::fromArguments(args); }},
        // Opened with a map that holds no paper it shows its classic page.
        RouteRow{mock_attempt::kPracticeRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new PracticeMasterTestExamScreen(MockLaunch::fromArguments(args)); },
                 [](const RouteArgs& args) { MockLaunch::fromArguments(args); }},
    });
}

}  // namespace mock_attempt_module
