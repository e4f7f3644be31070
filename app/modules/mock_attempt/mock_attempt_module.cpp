#include "app/core/attempt_palette_source.h"
#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/mock_attempt/view/mock_edge_drawer.h"
#include "app/modules/mock_attempt/view/mock_palette_views.h"
#include "app/modules/mock_attempt/mock_attempt.h"
#include "app/modules/mock_attempt/view/mock_exit_dialog.h"
#include "app/modules/timed_exam/timed_exam.h"
#include <QCoreApplication>
#include "app/modules/mock_attempt/view/practice_master_test_exam_screen.h"
#include "app/modules/mock_attempt/view/test_master_exam_screen.h"

namespace {
namespace mock_attempt_module_detail {

// The mock's leave dialog for the timed exam's screens. Leaving lands where the student came
// from, the mock's page, when it lies under the exam: its paused banner offers the attempt again.
class MockExitDialogs : public MockExitDialogProvider {
public:
    using MockExitDialogProvider::MockExitDialogProvider;
    QCoro::Task<bool> confirmLeave(QWidget* context, std::optional<LiveFigures> figures, std::function<void()> onLeave) override {
        return confirmLeaveTo(context, std::move(figures), std::move(onLeave), QStringLiteral("allselecttestlist"));
    }
    QCoro::Task<bool> confirmLeaveTo(QWidget* context, std::optional<LiveFigures> figures, std::function<void()> onLeave,
                                     QString returnRoute) override {
        std::optional<mock_dialog_content::LiveFigures> live;
        if (figures) live = mock_dialog_content::LiveFigures{figures->answered, figures->questions, figures->sectionLeft, figures->examLeft,
                                                             figures->leftNow, {}, figures->wholePaper};
        auto asked = CustomMasterTestCancelDialogBox::show(context, live, std::move(onLeave), std::move(returnRoute));
        co_return co_await std::move(asked);
    }
};

}  // namespace mock_attempt_module_detail
}  // namespace

namespace mock_attempt_module {

namespace {

// The attempt's palette in a side drawer over `host` (one drawer per page, its content built
// afresh at each opening); a tile opens the practice mock at that question.
void openPalette(QWidget* host, const QVariantMap& arguments) {
    const MockLaunch launch = MockLaunch::fromArguments(RouteArgs(arguments));
    auto* drawer = host->findChild<MockEdgeDrawer*>(QStringLiteral("attemptPaletteDrawer"), Qt::FindDirectChildrenOnly);
    if (!drawer) {
        drawer = new MockEdgeDrawer([launch](MockEdgeDrawer* d) -> QWidget* {
            auto* pallet = new QuestionMasterPallet(launch, {});
            QObject::connect(pallet, &QuestionMasterPallet::closeRequested, d, &MockEdgeDrawer::dismiss);
            return pallet;
        }, host);
        drawer->setObjectName(QStringLiteral("attemptPaletteDrawer"));
    }
    drawer->open();
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // Other modules' pages of the same attempt open its palette through the app scope.
    registry.addStore<AttemptPaletteSource>(QString::fromLatin1(AttemptPaletteSource::kStoreName),
                                            [](AppScope&) { return new AttemptPaletteSource(&openPalette); });
    registry.addStore<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), [](AppScope&) -> MockExitDialogProvider* {
        return new mock_attempt_module_detail::MockExitDialogs(QCoreApplication::instance());
    });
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
