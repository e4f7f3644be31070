/*
 * Connects the leaderboard pages to the rest of the app: two factories hand out widgets to other
 * modules, and registerModule adds three route rows to the registry. Where a row takes arguments,
 * its first function builds the page from them and its second reads the same arguments without
 * building anything, so a changed key or model type has to be changed in both. The pages are made
 * without a store or a parent.
 */
#include "app/core/module_registry.h"
#include "app/modules/leaderboard/leaderboard.h"
#include "app/modules/leaderboard/view/all_leader_board_select_test_list.h"
#include "app/modules/leaderboard/view/leader_board_category_screen.h"
#include "app/modules/leaderboard/view/leaderboard_preview_card.h"
#include "app/modules/leaderboard/view/mock_leaderboard_screen.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"

QWidget* leaderboard::newCategoryTab() { return new LeaderBoardCategoryScreen; }
QWidget* leaderboard::newPreviewCard(const QString& examId) { return new LeaderboardPreviewCard(examId); }

namespace leaderboard_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // Built in place as the dashboard's tab, never pushed.
        RouteRow{leaderboard::kCategoryTabRoute, ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return leaderboard::newCategoryTab(); }, {}},
        RouteRow{leaderboard::kExamListRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new AllLeaderBoardSelectTestList(args.text(leaderboard::kCategoryIdKey)); },
                 [](const RouteArgs& args) { args.text(leaderboard::kCategoryIdKey); }},
        RouteRow{mock_catalogue::kLeaderboardRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new MockLeaderboardScreen(args.model<MockScheduleData>(QStringLiteral("schedule"))); },
                 [](const RouteArgs& args) { args.model<MockScheduleData>(QStringLiteral("schedule")); }},
    });
}

}  // namespace leaderboard_module
