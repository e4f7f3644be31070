/*
 * Shows a sheet in the form that fits the window, waits for it to close and reports its answer as
 * a success or error message.
 */
#include "app/modules/solutions/view/answer_sheet_host.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/app_feedback.h"

namespace answer_sheet_host {

namespace {
constexpr int kAnswerSheetDialogWidth = 720;
constexpr int kAnswerSheetMinWidth = 460;
}  // namespace

QCoro::Task<void> show(QWidget* context, QWidget* sheet) {
    // The screen may be destroyed while the sheet is open, so it is followed by a guarded pointer
    // and checked after the wait.
    QPointer<QWidget> where(context);
    QWidget* window = context ? context->window() : nullptr;
    const bool dialog = window && window->width() >= kAnswerSheetDialogWidth;
    if (dialog) sheet->setMinimumWidth(kAnswerSheetMinWidth);
    auto shown = dialog ? kit_host::showDialog(context, sheet) : kit_host::showSheet(context, sheet);
    const QVariantList answer = (co_await std::move(shown)).toList();
    // A sheet closed without an answer does not give the two-item list of message and outcome, and
    // nothing is shown.
    if (!where || answer.size() != 2) co_return;
    if (answer[1].toBool()) AppFeedback::success(where, answer[0].toString());
    else AppFeedback::error(where, answer[0].toString());
}

}  // namespace answer_sheet_host
