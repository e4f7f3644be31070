/*
 * Opens the tutor's chat and its mistake debrief by route name, packing the ids of the question
 * and exam into an argument map. The chat is opened as a route; the debrief page is built here and
 * shown in a sheet, without waiting for it to close.
 */
#include "app/modules/review_queue/view/route_tutor_entries.h"

#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"

void RouteTutorEntries::openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId, std::optional<QString> userExamId) {
    QVariantMap args{{QStringLiteral("question_id"), questionId}};
    // An id that is not known is left out of the map, so it is not mistaken for an empty one.
    if (examId) args.insert(QStringLiteral("exam_id"), *examId);
    if (userExamId) args.insert(QStringLiteral("user_exam_id"), *userExamId);
    kit_host::openRoute(context, QStringLiteral("duzeriQuestionChat"), args);
}

void RouteTutorEntries::showMistakeDebrief(QWidget* context, Debrief d) {
    // The selected option is present even for a skipped question, as an empty string, whereas an
    // unknown correct option has no key at all.
    QVariantMap args{{QStringLiteral("question_id"), d.questionId}, {QStringLiteral("selected_option"), d.selectedOption.value_or(QString())},
                     {QStringLiteral("exam_type"), d.examType}};
    if (d.correctOption) args.insert(QStringLiteral("correct_option"), *d.correctOption);
    if (d.examId) args.insert(QStringLiteral("exam_id"), *d.examId);
    if (d.userExamId) args.insert(QStringLiteral("user_exam_id"), *d.userExamId);
    QWidget* sheet = Routes::buildPage(QStringLiteral("duzeriMistakeDebrief"), args);
    // Without a page for the route, or a widget to show it over, nothing opens.
    if (!sheet || !context) return;
    startTask(QStringLiteral("solution bar debrief"), [context, sheet]() -> QCoro::Task<void> {
        auto shown = Overlays::showSheet(context, sheet);
        co_await std::move(shown);
    });
}
