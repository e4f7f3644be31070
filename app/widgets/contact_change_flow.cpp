/*
 * Masks contacts, sends a verification code through the caller's actions and reports the outcome
 * as a toast. A sheet opens the sending panel, awaits sendCode(), closes the panel and hands the
 * outcome to the phone or e-mail toast, whose result tells it whether to go on.
 */
#include "app/widgets/contact_change_flow.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"

namespace contact_change {

namespace {

// The modal activity panel of a send.
class SendingPanel : public QWidget {
public:
    SendingPanel() {
        setObjectName(QStringLiteral("SendingPanel"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        col->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 0, Qt::AlignCenter);
    }
    QSize sizeHint() const override { return QSize(84, 84); }
};

}  // namespace

QString maskPhone(const QString& number) { return QStringLiteral("+91 ******") + number.right(4); }

QString maskEmail(const QString& address) {
    if (address.size() < 6) return QStringLiteral("*****");
    return address.left(3) + QStringLiteral("*****") + address.right(3);
}

QColor errorRed() { return QColor(0xFF, 0x59, 0x59); }
QColor infoBlue() { return QColor(0x00, 0x48, 0xD0); }

QPointer<QWidget> openSending(QWidget* context) {
    QPointer<QWidget> panel(new SendingPanel());
    kit_host::openDialog(context, panel, false);
    return panel;
}

void closeSending(const QPointer<QWidget>& panel) {
    // The pointer clears itself when the panel is destroyed, so closing one that is already gone
    // does nothing.
    if (panel) kit_host::close(panel);
}

bool toastPhoneOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome) {
    // A message decides success, even beside an error. An absent outcome and one with neither text
    // both give the general error.
    if (!outcome || !outcome->message) {
        const QString error = outcome && outcome->error ? *outcome->error : QStringLiteral("Something went wrong!");
        BottomToast::showBottomToastOverlay(errorRed(), context, error);
        return false;
    }
    BottomToast::showBottomToastOverlay(infoBlue(), context, *outcome->message);
    return true;
}

bool toastEmailOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome) {
    if (outcome && outcome->message) {
        BottomToast::showBottomToastOverlay(AppTokens::accent(context), context, QStringLiteral("OTP Sent Successfully!"));
        return true;
    }
    if (outcome && outcome->error) BottomToast::showBottomToastOverlay(AppTokens::danger(context), context, *outcome->error);
    return false;
}

QCoro::Task<std::optional<SendCodeOutcome>> sendCode(ContactChangeActions actions, bool isPhone, QString target) {
    // The reference points into `actions`, which is taken by value and so lives in the coroutine's
    // frame until the send has finished.
    const auto& send = isPhone ? actions.sendPhoneCode : actions.sendEmailCode;
    // Without an action the outcome is empty: the phone toast then shows its general error, while
    // the e-mail toast stays silent.
    if (!send) co_return std::nullopt;
    auto task = send(target);
    co_return co_await std::move(task);
}

}  // namespace contact_change
