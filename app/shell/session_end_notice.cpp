#include "app/shell/session_end_notice.h"

#include <QTimer>

#include "app/core/task_starter.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/shell/shell_log.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

const QStringList& SessionEndNotice::signInPages() {
    static const QStringList pages{QStringLiteral("mainsplash"),    QStringLiteral("splash"),        QStringLiteral("login"),
                                   QStringLiteral("loginwithpass"), QStringLiteral("verifyotpphone"), QStringLiteral("verifyotpmail"),
                                   QStringLiteral("verifyotp"),     QStringLiteral("forgotemail"),    QStringLiteral("forgotpassword"),
                                   QStringLiteral("registration"),  QStringLiteral("registrationwithpass"),
                                   QStringLiteral("googlesignupform")};
    return pages;
}

SessionEndNotice::SessionEndNotice(Navigator* navigator, SignInSession& session, QObject* parent)
    : QObject(parent), navigator_(navigator), session_(session) {
    // The refusal arrives inside the reply that carried it: the notice waits for the caller to
    // have read it before it moves any page.
    connect(&session_, &SignInSession::ended, this, [this] {
        pending_ = true;
        QTimer::singleShot(0, this, [this] { consider(); });
    });
    // After the page on top changed, once the change has settled (a page that answers itself
    // may be leaving, a sign-in page arriving).
    if (navigator_) connect(navigator_, &Navigator::topChanged, this, [this] { QTimer::singleShot(0, this, [this] { consider(); }); });
    // Signed in again (the notice left open over the sign-in pages): it has nothing left to say.
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, [this] {
        if (notice_ && !session_.hasEnded()) kit_host::close(notice_, false);
    });
}

void SessionEndNotice::consider() {
    if (!pending_ || !navigator_) return;
    if (!session_.hasEnded()) {  // signed in again meanwhile
        pending_ = false;
        return;
    }
    const QStringList names = navigator_->routeNames();
    if (names.isEmpty() || signInPages().contains(names.last())) return;
    QWidget* page = navigator_->topPage();
    if (!page || page->property(kAnswersItself).toBool()) return;
    pending_ = false;
    startTask(QStringLiteral("SessionEndNotice.tell"), tell(page));
}

// The sign-in pages go over the page first, so that the notice is read over them and whatever
// the student does with it leaves them there.
QCoro::Task<void> SessionEndNotice::tell(QPointer<QWidget> page) {
    if (!page) co_return;
    const QString under = navigator_->routeNames().value(navigator_->depth() - 1);
    qCInfo(lcShell) << "the sign-in has ended; the sign-in pages open over" << under;
    // A page of work is handed back as it was. The home is not: what it loaded after the server
    // stopped taking the sign-in was refused (no name, no cards), and the sign-in that follows
    // builds it afresh, as after any sign-in.
    const bool home = under == QLatin1String("home") || under == QLatin1String("dashboard");
    if (!home) SignInReturn::request(page);
    kit_host::openRoute(page, QStringLiteral("login"));
    auto* notice = new ExitConfirmDialog({kTitle, kMessage, QString(), QStringLiteral("Sign in"), QStringLiteral("login")});
    connect(notice, &ExitConfirmDialog::decided, notice, [notice](bool confirm) { kit_host::close(notice, confirm); });
    notice_ = notice;
    // Opened from the sign-in page now on top, so it stands over it (a dialog of the page of
    // work would wait beneath with that page).
    QWidget* top = navigator_ ? navigator_->topPage() : nullptr;
    auto shown = kit_host::showDialog(top ? top : page.data(), notice, true);
    co_await std::move(shown);
}
