/*
 * Asks for a phone number, then for the code sent to it, and answers true only once the service
 * has accepted the code. One dialog holds both steps: step_ tells which is active, and refresh()
 * sets texts, visibility and the button from step_, the two busy flags and error_. The button and
 * the Enter key both go to submit(), which starts send() or verify(); a sent code moves the dialog
 * to the second step. run() wraps it all and waits for the value the dialog is closed with.
 */
#include "app/modules/sprint/view/sprint_otp_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {

// Drops whatever is not a digit, so "98-76" gives "9876"; a null field gives an empty string. The
// field's maximum length counts characters, so the digits are counted again before a call.
QString digitsOf(const KitTextField* field) {
    QString text = field ? field->text() : QString();
    return text.remove(QRegularExpression(QStringLiteral("\\D")));
}

// `keys` asks an on-screen keyboard for the phone pad (the number) or the digits (the code).
KitTextField* otpField(const QString& label, int maxLength, Qt::InputMethodHints keys, const QString& name, QWidget* parent) {
    auto* field = new KitTextField(label, parent);
    field->setObjectName(name);
    field->lineEdit()->setAccessibleName(label);
    field->lineEdit()->setMaxLength(maxLength);
    field->lineEdit()->setInputMethodHints(keys);
    return field;
}

}  // namespace

QCoro::Task<bool> SprintOtpDialog::run(QWidget* context, VadozavoDorezuService service) {
    auto shown = Overlays::showDialog(context, new SprintOtpDialog(std::move(service)));
    const QVariant result = co_await std::move(shown);
    // An invalid QVariant converts to false, so a close that brings no value counts as not
    // verified.
    co_return result.toBool();
}

SprintOtpDialog::SprintOtpDialog(VadozavoDorezuService service, QWidget* parent) : QWidget(parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("SprintOtpDialog"));
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    column->setSpacing(Space::s12);
    title_ = new KitText(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }, this);
    title_->setObjectName(QStringLiteral("otpTitle"));
    column->addWidget(title_);

    // The number with its fixed country prefix, which is only shown (the digits go alone).
    numberRow_ = new QWidget(this);
    auto* numberLine = new QHBoxLayout(numberRow_);
    numberLine->setContentsMargins(0, 0, 0, 0);
    numberLine->setSpacing(Space::s8);
    numberLine->addWidget(new KitText(QStringLiteral("+91 "), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, numberRow_));
    number_ = otpField(QStringLiteral("Mobile number"), 10, Qt::ImhDialableCharactersOnly, QStringLiteral("otpNumber"), numberRow_);
    numberLine->addWidget(number_, 1);
    column->addWidget(numberRow_);
    code_ = otpField(QStringLiteral("4-digit OTP"), 4, Qt::ImhDigitsOnly, QStringLiteral("otpCode"), this);
    column->addWidget(code_);

    errorText_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::danger(c)); }, this);
    errorText_->setObjectName(QStringLiteral("otpError"));
    column->addWidget(errorText_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this, false); }, 40, this);
    cancel->setObjectName(QStringLiteral("otpCancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    actions->addWidget(cancel);
    action_ = new CtaButton(CtaButton::Kind::accent, QString(), QString(), [this] { submit(); }, 40, this);
    action_->setObjectName(QStringLiteral("otpAction"));
    actions->addWidget(action_);
    column->addLayout(actions);

    // Queued, so submit() runs after the line edit has finished with the key press, not in the
    // middle of its signal; send() and verify() may hide that field or close the dialog.
    for (KitTextField* field : {number_, code_})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); }, Qt::QueuedConnection);
    refresh();
    // Waits for the next pass of the event loop, when run() has handed the dialog over to be
    // shown. The line edit is the timer's context, so nothing fires if it is destroyed first.
    QTimer::singleShot(0, number_->lineEdit(), [edit = number_->lineEdit()] { edit->setFocus(); });
}

void SprintOtpDialog::submit() {
    // Enter reaches this even while the button is inactive, so the busy flags are what keeps a
    // second request from starting while the first is out.
    if (step_ == Step::number) {
        if (!sending_) startTask(QStringLiteral("sprint otp send"), send());
    } else if (!verifying_) {
        startTask(QStringLiteral("sprint otp verify"), verify());
    }
}

QCoro::Task<void> SprintOtpDialog::send() {
    QPointer<SprintOtpDialog> self(this);
    const QString phone = digitsOf(number_);
    if (phone.size() != 10) {
        error_ = QStringLiteral("Enter a 10-digit number");
        refresh();
        co_return;
    }
    sending_ = true;
    error_.clear();
    refresh();
    // The call runs on this frame's own copy: the dialog may close while it is out.
    const VadozavoDorezuService service = service_;
    auto call = service.sendOtp(phone);
    const bool sent = co_await std::move(call);
    if (!self) co_return;
    sending_ = false;
    if (sent) {
        step_ = Step::code;
        code_->lineEdit()->clear();
    } else {
        error_ = QStringLiteral("Failed to send OTP. Try again.");
    }
    refresh();
    // Comes after refresh(), which hides the number row and shows the code field.
    if (sent) code_->lineEdit()->setFocus();
}

QCoro::Task<void> SprintOtpDialog::verify() {
    QPointer<SprintOtpDialog> self(this);
    const QString code = digitsOf(code_);
    if (code.size() != 4) {
        error_ = QStringLiteral("Enter the 4-digit OTP");
        refresh();
        co_return;
    }
    verifying_ = true;
    error_.clear();
    refresh();
    // The service keeps the token even when the dialog was cancelled meanwhile; the call runs on
    // this frame's own copy, which outlives the dialog.
    const VadozavoDorezuService service = service_;
    // The number is read again from its field, which is hidden in this step but still holds its
    // text.
    auto call = service.verifyOtp(code, digitsOf(number_));
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    if (ok) {
        // verifying_ stays true on this path, so a queued Enter cannot start another check while
        // the dialog closes.
        kit_host::close(this, true);
        co_return;
    }
    // The step and the typed digits stay, so the player can correct the code and submit again.
    verifying_ = false;
    error_ = QStringLiteral("Invalid OTP. Try again.");
    refresh();
}

void SprintOtpDialog::refresh() {
    const bool number = step_ == Step::number;
    title_->setText(number ? QStringLiteral("Verify mobile") : QStringLiteral("Enter OTP"));
    numberRow_->setVisible(number);
    code_->setVisible(!number);
    errorText_->setText(error_);
    errorText_->setVisible(!error_.isEmpty());
    // Only the flag of the active step counts; it decides the label and, just below, whether the
    // button is active.
    const bool busy = number ? sending_ : verifying_;
    const QString label = number ? (sending_ ? QStringLiteral("Sending…") : QStringLiteral("Send OTP"))
                                 : (verifying_ ? QStringLiteral("Verifying…") : QStringLiteral("Verify"));
    action_->setLabel(label);
    action_->setAccessibleName(label);
    action_->setActive(!busy);
}
