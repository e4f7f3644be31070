/*
 * Shows a notice, sets up and opens a retake of an exam, and shows a second notice if that fails
 * while the page is still visible.
 */
#include "app/modules/mock_report/view/mock_retake.h"

#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/widgets/bottom_toast.h"

namespace mock_retake {

QCoro::Task<void> start(QWidget* page, QString examId, QString title) {
    QPointer<QWidget> self(page);
    startTask(QStringLiteral("MockRetake.notice"),
              BottomToast::showSnackBar(page, QStringLiteral("Setting up practice attempt…"), AppTokens::ink(page), 1000));
    auto open = attempt_engine::retakeAndOpen(page, examId, title, RetakeKind::masterMock);
    const bool opened = co_await std::move(open);
    // The page may be deleted or hidden during the wait, so self is tested before isVisible(), and
    // the failure notice is dropped in both cases.
    if (opened || !self || !self->isVisible()) co_return;
    startTask(QStringLiteral("MockRetake.failed"),
              BottomToast::showSnackBar(self, QStringLiteral("Could not start practice attempt — please try again."),
                                        AppTokens::ink(self), 3000));
}

}  // namespace mock_retake
