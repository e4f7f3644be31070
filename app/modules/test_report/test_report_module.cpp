#include "app/core/module_registry.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/test_report/store/result_date_notice.h"
#include "app/modules/test_report/store/test_report_args.h"
#include "app/modules/test_report/test_report.h"
#include "app/modules/test_report/view/mcq_analysis_screen.h"
#include "app/modules/test_report/view/test_notifications_screen.h"
#include "app/modules/test_report/view/test_report_details_screen.h"
#include "app/modules/test_report/view/test_report_screen.h"

namespace test_report_module {

namespace {

// The title and both ids must be texts (an attempt not known yet is an empty text, which the
// report loads as none); a request without one is the caller's slip and opens nothing. The report
// row is optional.
void validateReportArguments(const RouteArgs& args) {
    args.text(QStringLiteral("title"));
    args.optModel<ReportByCategoryModel>(QStringLiteral("report"));
    args.text(QStringLiteral("userexamId"));
    args.text(QStringLiteral("examId"));
    args.checkOptional({.texts = {"type"}});
}

RouteRow reportRow() {
    return RouteRow{QString::fromLatin1(TestReportScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* { return new TestReportScreen(TestReportArgs::from(args.map())); },
                    &validateReportArguments};
}

RouteRow detailsRow() {
    return RouteRow{QString::fromLatin1(TestReportDetailsScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* { return new TestReportDetailsScreen(TestReportArgs::from(args.map())); },
                    &validateReportArguments};
}

// The paper may be absent (the analysis then names the attempt only); the attempt id is required.
RouteRow analysisRow() {
    return RouteRow{QString::fromLatin1(McqAnalysisScreen::kRoute), ArgumentShape::map, RouteTransition::slide, true,
                    [](const RouteArgs& args) -> QWidget* {
                        return new McqAnalysisScreen(args.optModel<TestExamPaperListModel>(QStringLiteral("testExamPaperListModel"))
                                                         .value_or(TestExamPaperListModel{}),
                                                     args.text(QStringLiteral("userExamId")));
                    },
                    [](const RouteArgs& args) {
                        args.optModel<TestExamPaperListModel>(QStringLiteral("testExamPaperListModel"));
                        args.text(QStringLiteral("userExamId"));
                    }};
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // A missing, non-text or unreadable time opens the notice's error page, never a made-up date.
        RouteRow{test_report::kResultDateRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant value = args.map().value(test_report::kDeclarationTimeKey);
                     const bool isText = value.metaType() == QMetaType::fromType<QString>();
                     return new TestNotificationsScreen(isText ? result_date_notice::parseDeclaration(value.toString()) : std::nullopt);
                 },
                 {}},
        reportRow(),
        detailsRow(),
        analysisRow(),
    });
}

}  // namespace test_report_module
