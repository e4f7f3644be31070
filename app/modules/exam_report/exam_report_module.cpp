/*
 * Connects the exam report to the rest of the app. The free functions forward to the module's own
 * card, sheets and ranking rule, so callers need only the public header, while the registration
 * adds the hooks store and the report route to the registry.
 */
#include "app/core/module_registry.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/core/task_starter.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/view/exam_report_screen.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/modules/exam_report/view/why_wrong_drawer.h"
#include "app/widgets/report_cards/attempt_card_hooks.h"

namespace exam_report {

QWidget* rankPredictionInsights(int score, int attempted, int correct, QWidget* parent) {
    return new RankPredictionInsightsCard(score, attempted, correct, PaperReach{}, nullptr, parent);
}

// Does nothing without a widget to open over or a question to ask about. The sheet runs as a
// started task, so the caller returns without waiting for it to close.
void openDoubtChat(QWidget* context, const QString& questionId, const std::optional<QString>& userExamId) {
    if (!context || questionId.isEmpty()) return;
    startTask(QStringLiteral("exam_report.openDoubtChat"), DoubtChatSheet::open(context, questionId, userExamId));
}

// The strings are taken by value because a coroutine can outlive the caller's arguments; they are
// then moved on into the sheet.
QCoro::Task<void> openWhyWrong(QWidget* context, QString questionId, QString userExamId) {
    auto opened = report_why_wrong::WhyWrongSheet::open(context, std::move(questionId), std::move(userExamId));
    co_await std::move(opened);
}

double predictedRankProgress(const QString& range) { return OverviewContent::getProgress(range); }

}  // namespace exam_report

namespace exam_report_module {

void registerModule(ModuleRegistry& registry) {
    // Empty until the mock reports load and fill it (their AI analysis card in the header).
    registry.addStore<AttemptCardHooks>(QStringLiteral("AttemptCardHooks"), [](AppScope& scope) { return new AttemptCardHooks(&scope); });
    // The route takes its arguments as a map. The first function builds the screen from them.
    registry.addRoutes({RouteRow{exam_report::kReportRoute, ArgumentShape::map, RouteTransition::platform, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new ExamReportScreen(args.model<TestExamPaperListModel>(exam_report::kPaperKey),
                                                                 args.text(exam_report::kUserExamIdKey));
                                 },
                                 [](const RouteArgs& args) {
                                     // Reads the same two keys with the same types as the builder
                                     // above, but drops the results and makes no screen. A change
                                     // to the route's arguments has to be made in both.
                                     args.model<TestExamPaperListModel>(exam_report::kPaperKey);
                                     args.text(exam_report::kUserExamIdKey);
                                 }}});
}

}  // namespace exam_report_module
