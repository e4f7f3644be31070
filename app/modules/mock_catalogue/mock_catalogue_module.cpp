#include "app/core/module_registry.h"
#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/store/exam_detail_insights.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/modules/mock_catalogue/view/all_select_test_list.h"
#include "app/modules/mock_catalogue/view/all_test_category_screen.h"
#include "app/modules/mock_catalogue/view/choose_test_screen.h"
#include "app/modules/mock_catalogue/view/master_test_notifications_screen.h"
#include "app/modules/mock_catalogue/view/mock_calendar_screen.h"
#include "app/modules/mock_catalogue/view/mock_discussions_screen.h"
#include "app/modules/mock_catalogue/view/mock_exam_home_screen.h"

namespace mock_catalogue_module {

namespace {
// Some callers pass only the exam id and the type, others a paper without the id: the page is
// built from whichever of the two it gets.
AllSelectTestList::Args examDetailArgs(const RouteArgs& args) {
    AllSelectTestList::Args out;
    out.paper = args.optModel<TestExamPaperListModel>(QStringLiteral("testExamPaperListModel")).value_or(TestExamPaperListModel{});
    out.examId = args.optText(QStringLiteral("id")).value_or(QString());
    if (out.examId.isEmpty()) out.examId = out.paper.sId.value_or(QString());
    if (!out.paper.sId && !out.examId.isEmpty()) out.paper.sId = out.examId;
    out.type = args.optText(QStringLiteral("type")).value_or(QString());
    out.count = args.optInteger(QStringLiteral("count"));
    out.isTrend = args.optBoolean(QStringLiteral("isTrend")).value_or(false);
    out.showPredictive = args.optBoolean(QStringLiteral("showPredictive")).value_or(false);
    return out;
}
}  // namespace

void registerModule(ModuleRegistry& registry) {
    // The plain insights: the cohort's scores and the weakest topic, no cards. The mock-report
    // module registers its own after this one.
    registry.addStore<ExamDetailInsights>(QStringLiteral("ExamDetailInsights"),
                                          [](AppScope& scope) { return new ExamDetailInsights(AccountHttp(), &scope); });
    registry.addRoutes({
        RouteRow{mock_catalogue::kExamDetailRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new AllSelectTestList(examDetailArgs(args)); },
                 [](const RouteArgs& args) { examDetailArgs(args); }},
        RouteRow{mock_catalogue::kHomeRoute, ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new MockExamHomeScreen; }, {}},
        // The series of one category: its id and whether it is a trend series. Its openers also
        // say the kind of list ("type") and whether predictions show: both are checked here,
        // so an opener that leaves the kind out fails at once, though the page does not use them.
        RouteRow{mock_catalogue::kSeriesListRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     return new ChooseTestScreen(args.text(QStringLiteral("id")), args.optBoolean(QStringLiteral("isTrend")).value_or(false));
                 },
                 [](const RouteArgs& args) {
                     args.text(QStringLiteral("id"));
                     args.optBoolean(QStringLiteral("isTrend"));
                     args.text(QStringLiteral("type"));
                     args.optBoolean(QStringLiteral("showPredictive"));
                 }},
        RouteRow{mock_catalogue::kCategoriesRoute, ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new AllTestCategoryScreen; }, {}},
        RouteRow{mock_catalogue::kCalendarRoute, ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new MockCalendarScreen; }, {}},
        RouteRow{mock_catalogue::kDiscussionsRoute, ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new MockDiscussionsScreen(args.model<MockScheduleData>(QStringLiteral("schedule"))); },
                 [](const RouteArgs& args) { args.model<MockScheduleData>(QStringLiteral("schedule")); }},
        RouteRow{mock_catalogue::kNotificationRoute, ArgumentShape::map, RouteTransition::slide, false,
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
