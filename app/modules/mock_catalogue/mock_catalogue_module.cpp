#include "app/core/module_registry.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/modules/mock_catalogue/view/all_test_category_screen.h"
#include "app/modules/mock_catalogue/view/choose_test_screen.h"
#include "app/modules/mock_catalogue/view/master_test_notifications_screen.h"
#include "app/modules/mock_catalogue/view/mock_calendar_screen.h"
#include "app/modules/mock_catalogue/view/mock_discussions_screen.h"
#include "app/modules/mock_catalogue/view/mock_exam_home_screen.h"

namespace mock_catalogue_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{mock_catalogue::kHomeRoute, ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new MockExamHomeScreen; }, {}},
        // Callers may pass a map ({"fromhome": true}); the page reads nothing from it.
        RouteRow{mock_catalogue::kSeriesListRoute, ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* {
                     return new ChooseTestScreen(args.text(QStringLiteral("id")), args.optBoolean(QStringLiteral("isTrend")).value_or(false));
                 },
                 [](const RouteArgs& args) { args.text(QStringLiteral("id")); }},
        RouteRow{mock_catalogue::kCategoriesRoute, ArgumentShape::any, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new AllTestCategoryScreen; }, {}},
        RouteRow{mock_catalogue::kCalendarRoute, ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new MockCalendarScreen; }, {}},
        RouteRow{mock_catalogue::kDiscussionsRoute, ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new MockDiscussionsScreen(args.model<MockScheduleData>(QStringLiteral("schedule"))); },
                 [](const RouteArgs& args) { args.model<MockScheduleData>(QStringLiteral("schedule")); }},
        RouteRow{mock_catalogue::kNotificationRoute, ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // A time that is missing or unreadable leaves the sentence without a date.
                     const QString at = args.has(QStringLiteral("declarationTime")) ? RouteArgs::asText(args.map().value(QStringLiteral("declarationTime")))
                                                                                    : QString();
                     return new MasterTestNotificationsScreen(mock_time_text::parseAttemptTime(at));
                 },
                 {}},
    });
}

}  // namespace mock_catalogue_module
