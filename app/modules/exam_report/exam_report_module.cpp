#include "app/core/module_registry.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/exam_report/view/exam_report_screen.h"

namespace exam_report_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({RouteRow{exam_report::kReportRoute, ArgumentShape::map, RouteTransition::platform, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new ExamReportScreen(args.model<TestExamPaperListModel>(exam_report::kPaperKey),
                                                                 args.text(exam_report::kUserExamIdKey));
                                 },
                                 [](const RouteArgs& args) {
                                     args.model<TestExamPaperListModel>(exam_report::kPaperKey);
                                     args.text(exam_report::kUserExamIdKey);
                                 }}});
}

}  // namespace exam_report_module
