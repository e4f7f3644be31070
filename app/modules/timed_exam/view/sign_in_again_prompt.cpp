/*
 * Turns a refused or ended sign-in into a question over the watched screen and follows the student
 * to the sign-in pages and back. Both signals pass through ask(), whose flags decide whether
 * askNow() runs; the answer may set declined_ or away_, and the screen's next Show clears away_.
 */
#include "app/modules/timed_exam/view/sign_in_again_prompt.h"

#include <QEvent>

#include "app/core/task_starter.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/session_end_notice.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

SignInAgainPrompt::SignInAgainPrompt(QWidget* screen) : QObject(screen), screen_(screen) {
    screen->installEventFilter(this);
    screen->setProperty(SessionEndNotice::kAnswersItself, true);
    connect(&OfflineQueue::instance(), &OfflineQueue::signInRefused, this, [this] { ask(false); });
    connect(&SignInSession::instance(), &SignInSession::ended, this, [this] { ask(false); });
}

void SignInAgainPrompt::stop() {
    stopped_ = true;
    if (screen_) screen_->setProperty(SessionEndNotice::kAnswersItself, false);
    // stopped_ is already set, so askNow(), resumed by this close, ends without recording a
    // "Later".
    if (question_) kit_host::close(question_, false);
}

void SignInAgainPrompt::ask(bool insist) {
    if (stopped_ || asking_ || away_ || (declined_ && !insist) || !screen_ || !screen_->isVisible()) return;
    startTask(QStringLiteral("SignInAgainPrompt.ask"), askNow());
}

QCoro::Task<void> SignInAgainPrompt::askNow() {
    QPointer<SignInAgainPrompt> self(this);
    // Set before the first suspension, so a second signal for the same expiry opens no second
    // question.
    asking_ = true;
    auto* question = new ExitConfirmDialog({kTitle, kMessage, QStringLiteral("Later"), QStringLiteral("Sign in"), QStringLiteral("login")});
    connect(question, &ExitConfirmDialog::decided, question, [question](bool confirm) { kit_host::close(question, confirm); });
    question_ = question;
    auto shown = kit_host::showDialog(screen_, question, true);
    const QVariant answer = co_await std::move(shown);
    // The screen, and this object as its child, may be destroyed while the question is open.
    if (!self) co_return;
    asking_ = false;
    if (stopped_ || !screen_) co_return;
    // An invalid answer counts as "Later", just as false does.
    declined_ = !(answer.isValid() && answer.toBool());
    if (declined_ || !SignInReturn::request(screen_)) co_return;
    // Set before the route opens, because only a Show that finds it true can emit returned().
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
