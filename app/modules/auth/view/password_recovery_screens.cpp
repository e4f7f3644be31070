#include "app/modules/auth/view/password_recovery_screens.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/registration_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace password_recovery_detail {

// The page frame: a back button over a centred column at most 600 wide.
QVBoxLayout* pageColumn(QWidget* page) {
    auto* content = new QWidget(page);
    content->setMaximumWidth(600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [page] { auth_view_kit::closePage(page); }, 40, content);
    back->setFixedWidth(40);
    back->setAccessibleName(QStringLiteral("Back"));
    col->addWidget(back, 0, Qt::AlignLeft);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll scroll = PageScroll::make(page, QMargins(24, 8, 24, 32), 0);
    auth_view_kit::addCentred(scroll.column, content);
    scroll.column->addStretch(1);
    outer->addWidget(scroll.area);
    return col;
}

// The label above a field.
KitText* fieldLabel(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::ink2(c)), 600); },
                             parent);
}

KitTextField* makePasswordField(const QString& hint, QWidget* parent, QHBoxLayout* row) {
    auto* field = new KitTextField(hint, parent);
    auth_view_kit::addFieldIcon(field, QStringLiteral("lock"));
    field->setMinimumHeight(50);
    field->setAccessibleName(hint);
    field->lineEdit()->setAccessibleName(hint);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    row->addWidget(field, 1);
    auto* eye = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("visibility"), {}, 50, parent);
    eye->setFixedWidth(56);
    eye->setAccessibleName(QStringLiteral("Show ") + hint.toLower());
    eye->setOnTap([field, eye] {
        const bool shown = field->lineEdit()->echoMode() == QLineEdit::Normal;
        field->lineEdit()->setEchoMode(shown ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(shown ? QStringLiteral("visibility") : QStringLiteral("visibility_off"));
    });
    row->addWidget(eye);
    return field;
}

QString passwordError(const QString& text, const QString& emptyMessage) {
    if (text.isEmpty()) return emptyMessage;
    if (text.size() < 6) return QStringLiteral("Password must be at least 6 characters.");
    return {};
}

}  // namespace password_recovery_detail

using namespace password_recovery_detail;

ForgotEmailScreen::ForgotEmailScreen(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Reset your password"));
    QVBoxLayout* col = pageColumn(this);
    QWidget* content = col->parentWidget();
    col->addWidget(sheet_parts::text(QStringLiteral("Reset your password"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    col->addWidget(sheet_parts::text(QStringLiteral("Enter the email you signed up with. We'll send a verification code."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    col->addSpacing(8);
    col->addWidget(fieldLabel(QStringLiteral("Email address"), content));
    field_ = new KitTextField(QStringLiteral("name@example.com"), content);
    auth_view_kit::addFieldIcon(field_, QStringLiteral("alternate_email"));
    field_->setMinimumHeight(50);
    field_->setAccessibleName(QStringLiteral("Email address"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Email address"));
    col->addWidget(field_);
    error_ = registration_parts::fieldMessage(content);
    col->addWidget(error_);
    // On the muted surface3 until the address has the shape of one, then on the accent;
    // pressable either way (the validator speaks).
    send_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Send code"), QString(), [this] { submit(); }, 54, content);
    send_->setFill([this](const QObject* c) { return addressValid_ ? AppTokens::accent(c) : AppTokens::surface3(c); });
    send_->setAccessibleName(QStringLiteral("Send code"));
    col->addWidget(send_);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, &ForgotEmailScreen::submit);
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        registration_parts::setMessage(error_, QString());
        setAddressValid(auth_format::isEmail(text));
    });
}

void ForgotEmailScreen::setAddressValid(bool valid) {
    addressValid_ = valid;
    send_->update();
}

void ForgotEmailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, field_->lineEdit(), [edit = field_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

QString ForgotEmailScreen::fieldError() const { return error_->isHidden() ? QString() : error_->text(); }

void ForgotEmailScreen::submit() {
    LoginStore* s = auth_view_kit::loginStore(this);
    if (!s || s->isLoading()) return;
    const QString error = auth_format::emailError(field_->text());
    registration_parts::setMessage(error_, error);
    setAddressValid(error.isEmpty());
    if (error.isEmpty()) startTask(QStringLiteral("ForgotEmailScreen.sendCode"), sendCode(field_->text()));
}

QCoro::Task<void> ForgotEmailScreen::sendCode(QString email) {
    QPointer<ForgotEmailScreen> self(this);
    QPointer<LoginStore> s(auth_view_kit::loginStore(this));
    send_->setLoading(true);
    auto send = s->onSendOtpForgotEmail(email);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return;
    send_->setLoading(false);
    if (!published) {
        auth_view_kit::toastError(this, s->isConnected() ? QStringLiteral("Cannot reach server. Please check your internet and try again.")
                                                         : QStringLiteral("You're offline. Check your internet connection and try again."));
        co_return;
    }
    const ErrorMessageModel reply = s->errorMessageOtp().value_or(ErrorMessageModel{});
    if (reply.message && !reply.error) {
        auth_view_kit::toastInfo(this, QStringLiteral("OTP Sent Successfully!"));
        auth_view_kit::push(this, QStringLiteral("verifyotpmail"), {{QStringLiteral("email"), field_->text()}});
    } else if (reply.error) {
        auth_view_kit::toastError(this, reply.message.value_or(*reply.error));
    }
}

ForgotPasswordScreen::ForgotPasswordScreen(QString email, QWidget* parent) : QWidget(parent), email_(std::move(email)) {
    setAccessibleName(QStringLiteral("Create a new password"));
    QVBoxLayout* col = pageColumn(this);
    QWidget* content = col->parentWidget();
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("lock_reset"), [](const QObject* c) { return AppTokens::accent(c); },
                                              [](const QObject* c) { return AppTokens::accentSoft(c); }, 56, 28, 16, content));
    col->addWidget(sheet_parts::text(QStringLiteral("Create a new password"), [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    col->addWidget(sheet_parts::text(QStringLiteral("Use 6+ characters with a mix of letters, numbers, and a symbol."),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content));
    col->addSpacing(8);
    col->addWidget(fieldLabel(QStringLiteral("New password"), content));
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    password_ = makePasswordField(QStringLiteral("New password"), content, first);
    col->addLayout(first);
    passwordError_ = registration_parts::fieldMessage(content);
    col->addWidget(passwordError_);
    col->addWidget(fieldLabel(QStringLiteral("Confirm password"), content));
    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    confirm_ = makePasswordField(QStringLiteral("Confirm new password"), content, second);
    col->addLayout(second);
    confirmError_ = registration_parts::fieldMessage(content);
    col->addWidget(confirmError_);
    save_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Save password"), QString(), [this] { submit(); }, 54, content);
    save_->setAccessibleName(QStringLiteral("Save password"));
    col->addWidget(save_);
    connect(confirm_->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPasswordScreen::submit);
}

QStringList ForgotPasswordScreen::messages() const {
    return {passwordError_->isHidden() ? QString() : passwordError_->text(), confirmError_->isHidden() ? QString() : confirmError_->text()};
}

void ForgotPasswordScreen::submit() {
    LoginStore* s = auth_view_kit::loginStore(this);
    if (!s || s->isLoading()) return;
    const QString password = password_->text();
    const QString confirmation = confirm_->text();
    const QString first = passwordError(password, QStringLiteral("Please enter a password."));
    QString second = passwordError(confirmation, QStringLiteral("Please confirm your password."));
    if (second.isEmpty() && confirmation != password) second = QStringLiteral("Passwords don't match.");
    registration_parts::setMessage(passwordError_, first);
    registration_parts::setMessage(confirmError_, second);
    if (first.isEmpty() && second.isEmpty()) startTask(QStringLiteral("ForgotPasswordScreen.save"), save(password, confirmation));
}

QCoro::Task<void> ForgotPasswordScreen::save(QString password, QString confirmation) {
    QPointer<ForgotPasswordScreen> self(this);
    QPointer<LoginStore> s(auth_view_kit::loginStore(this));
    save_->setLoading(true);
    auto send = s->onMailForgotPasswod(password, confirmation, email_);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return;
    save_->setLoading(false);
    const auto& reply = s->forgotPassWithMail();
    if (!published || !reply) {
        auth_view_kit::toastError(this, s->errorMessage().isEmpty() ? QStringLiteral("An error occurred.") : s->errorMessage());
        co_return;
    }
    if (reply->message) {
        auth_view_kit::toastInfo(this, *reply->message);
        auth_view_kit::replaceAll(this, QStringLiteral("login"));
        co_return;
    }
    auth_view_kit::toastError(this, reply->err && reply->err->message ? *reply->err->message : QStringLiteral("Something went wrong!"));
}
