#include "app/modules/auth/view/verify_change_mobile_otp_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_successful_bottom_sheet.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

QString VerifyChangeMobileOtp::sampleNumber() { return QStringLiteral("+91 98765 43210"); }

VerifyChangeMobileOtp::VerifyChangeMobileOtp(QString phone, contact_change::ContactChangeActions actions, QWidget* parent)
    : QWidget(parent), phone_(std::move(phone).trimmed()), actions_(std::move(actions)) {
    setAccessibleName(QStringLiteral("Verify your phone"));
    auto* content = new QWidget(this);
    content->setMaximumWidth(540);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { auth_view_kit::closePage(this); }, 40, content);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addSpacing(20);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("lock"), [](const QObject* c) { return AppTokens::accent(c); },
                                              [](const QObject* c) { return AppTokens::accentSoft(c); }, 56, 28, 16, content));
    col->addSpacing(16);
    col->addWidget(sheet_parts::text(QStringLiteral("Verify your phone"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    col->addSpacing(8);

    // "We've sent a 4-digit code to <number>. Edit" — Edit goes back to where the number was typed.
    auto* sentRow = new QHBoxLayout;
    sentRow->setSpacing(0);
    sentRow->addWidget(sheet_parts::text(QStringLiteral("We've sent a 4-digit code to "),
                                         [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, content));
    const QString shown = phone_.isEmpty() ? sampleNumber() : contact_change::maskPhone(phone_);
    sentRow->addWidget(sheet_parts::text(shown, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, content));
    sentRow->addWidget(sheet_parts::text(QStringLiteral(". "), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, content));
    auto* edit = new CtaButton(CtaButton::Kind::link, QStringLiteral("Edit"), QString(), [this] { auth_view_kit::closePage(this); }, 32, content);
    edit->setAccessibleName(QStringLiteral("Edit number"));
    sentRow->addWidget(edit);
    sentRow->addStretch(1);
    col->addLayout(sentRow);
    col->addSpacing(28);

    OtpField::Options o;
    o.cellWidth = 56;
    o.cellHeight = 56;
    o.onChanged = [this](const QString& code) {
        code_ = code;
        refresh();
    };
    o.onCompleted = o.onChanged;
    entry_ = new OtpField(o, content);
    col->addWidget(entry_, 0, Qt::AlignLeft);
    for (int i = 0; i < entry_->length(); ++i) {
        entry_->cell(i)->setAccessibleName(QStringLiteral("Code digit %1").arg(i + 1));
        connect(entry_->cell(i), &QLineEdit::returnPressed, this, &VerifyChangeMobileOtp::verify);
    }
    col->addSpacing(16);

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addWidget(sheet_parts::text(QStringLiteral("Didn't receive it? "),
                                           [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    // The code came from the change sheet, which sends again when opened again; this link only notes the wish.
    auto* resend = new CtaButton(CtaButton::Kind::link, QStringLiteral("Resend"), QString(), [] { qCDebug(lcAuth) << "resend"; }, 32, content);
    resend->setAccessibleName(QStringLiteral("Resend"));
    resendRow->addWidget(resend);
    resendRow->addStretch(1);
    col->addLayout(resendRow);
    col->addSpacing(32);

    verify_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Verify"), QString(), [this] { verify(); }, 54, content);
    verify_->setAccessibleName(QStringLiteral("Verify"));
    col->addWidget(verify_);

    auth_view_kit::layOutPage(this, content, QMargins(24, 8, 24, 24));
    refresh();

    autofill_ = new OtpAutofillService(this);
    autofillRunning_ = true;
    startTask(QStringLiteral("OtpAutofillService.start"), autofill_->start());
    connect(autofill_, &OtpAutofillService::codes, this, &VerifyChangeMobileOtp::onAutoRead);
}

VerifyChangeMobileOtp::~VerifyChangeMobileOtp() { endAutofill(); }

// Closing ends the listening at once: a popped page lives on through its leave transition and
// until its deferred deletion, and a code read then must not land in it.
void VerifyChangeMobileOtp::watchForClose() {
    if (watchingClose_) return;
    Navigator* nav = Navigator::of(this);
    if (!nav || !nav->holds(this)) return;
    watchingClose_ = true;
    connect(nav, &Navigator::topChanged, this, [this, nav = QPointer<Navigator>(nav)] {
        if (nav && !nav->holds(this)) endAutofill();
    });
}

void VerifyChangeMobileOtp::endAutofill() {
    if (!autofillRunning_) return;
    autofillRunning_ = false;
    autofill_->disconnect(this);
    startTask(QStringLiteral("OtpAutofillService.stop"), autofill_->stop());
}

// A code read from a message fills the cells (the message text around it is dropped); the
// student still checks it with Verify, as a typed code.
void VerifyChangeMobileOtp::onAutoRead(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    if (digits.size() <= 3) return;
    enterCode(digits.left(entry_->length()));
}

void VerifyChangeMobileOtp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchForClose();
    QTimer::singleShot(0, entry_, [entry = QPointer<OtpField>(entry_)] {
        if (entry && entry->focusedIndex() < 0) entry->cell(0)->setFocus(Qt::OtherFocusReason);
    });
}

void VerifyChangeMobileOtp::enterCode(const QString& code) {
    for (int i = 0; i < entry_->length(); ++i) entry_->cell(i)->setDigit(code.mid(i, 1));
    code_ = entry_->value();
    refresh();
}

void VerifyChangeMobileOtp::refresh() {
    verify_->setActive(code_.size() == entry_->length() && !verifying_);
    verify_->setLoading(verifying_);
}

void VerifyChangeMobileOtp::verify() {
    if (verifying_ || code_.size() != entry_->length()) return;
    if (phone_.isEmpty()) {
        auth_view_kit::toastError(this, QStringLiteral("There is no new number to verify. Go back and enter it again."));
        return;
    }
    startTask(QStringLiteral("VerifyChangeMobileOtp.check"), check(code_));
}

QCoro::Task<void> VerifyChangeMobileOtp::check(QString code) {
    QPointer<VerifyChangeMobileOtp> self(this);
    if (!actions_.verifyUpdateUser) co_return;
    verifying_ = true;
    refresh();
    std::optional<Json> reply;
    try {
        auto call = actions_.verifyUpdateUser(phone_, QStringLiteral("phone"), code);
        reply = co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "Change-mobile code check failed:" << e.what();
    }
    if (!self) co_return;
    verifying_ = false;
    refresh();
    if (!reply) {
        auth_view_kit::toastError(this, QStringLiteral("Couldn't check the code. Check your internet connection and try again."));
        co_return;
    }
    if (!json_kit::valueAt(*reply, "status").is_boolean() || !json_kit::valueAt(*reply, "status").get<bool>()) {
        const QString message = json_kit::textForm(json_kit::valueAt(*reply, "message"));
        auth_view_kit::toastError(this, message.isEmpty() ? QStringLiteral("Invalid OTP") : message);
        co_return;
    }
    emit verified();
    auto shown = CustomSuccessfulBottomSheet::show(this);
    co_await std::move(shown);
}
