#include "app/modules/timed_exam/view/sign_in_again_prompt.h"

#include <QEvent>

#include "app/core/task_starter.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

SignInAgainPrompt::SignInAgainPrompt(QWidget* screen) : QObject(screen), screen_(screen) {
    screen->installEventFilter(this);
    connect(&OfflineQueue::instance(), &OfflineQueue::signInRefused, this, [this] { ask(false); });
}

void SignInAgainPrompt::ask(bool insist) {
    if (stopped_ || asking_ || away_ || (declined_ && !insist) || !screen_ || !screen_->isVisible()) return;
    startTask(QStringLiteral("SignInAgainPrompt.ask"), askNow());
}

QCoro::Task<void> SignInAgainPrompt::askNow() {
    QPointer<SignInAgainPrompt> self(this);
    asking_ = true;
    ExitConfirmDialog::Texts texts{kTitle,
                                   QStringLiteral("Your sign-in has expired. Your answers are kept on this device and are sent once you "
                                                  "sign in again; you will come back to this question. The timer keeps running."),
                                   QStringLiteral("Later"), QStringLiteral("Sign in"), QStringLiteral("login")};
    auto shown = ExitConfirmDialog::show(screen_, texts);
    const QVariant answer = co_await std::move(shown);
    if (!self) co_return;
    asking_ = false;
    if (stopped_ || !screen_) co_return;
    declined_ = !(answer.isValid() && answer.toBool());
    if (declined_ || !SignInReturn::request(screen_)) co_return;
    away_ = true;
    kit_host::openRoute(screen_, QStringLiteral("login"));
}

bool SignInAgainPrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == screen_ && event->type() == QEvent::Show && away_) {
        away_ = false;
        if (!stopped_) emit returned();
    }
    return QObject::eventFilter(watched, event);
}
