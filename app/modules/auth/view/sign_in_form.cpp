#include "app/modules/auth/view/sign_in_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/store/auth_error_parser.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/services/platform/crash_reporter.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/not_registered_card.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/press_scale.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;

namespace sign_in_form_detail {

const QString kOffline = QStringLiteral("You're offline. Check your internet connection and try again.");
const QString kUnreachable = QStringLiteral("Cannot reach server. Please check your internet and try again.");
const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again.");
// A restored account signs in afresh: the sign-in screen comes again this long after the toast.
constexpr int kAfterRestoreMs = 2000;

KitText* line(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, parent);
}

// An icon followed by a short muted line.
QWidget* hintRow(const QString& icon, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(2, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new sheet_parts::IconBadge(icon, [](const QObject* c) { return AppTokens::muted(c); },
                                            [](const QObject*) { return QColor(Qt::transparent); }, 18, 16, 0, row));
    h->addWidget(line(text, row), 1);
    return row;
}

// One of the app's pictures at a fixed size.
SmartAssetImage* picture(const QString& asset, QSize size, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = size.width();
    props.height = size.height();
    props.fit = BoxFit::contain;
    auto* image = new SmartAssetImage(props, parent);
    image->setFixedSize(size);
    return image;
}

// The country the number belongs to: the flag, "India" and a drop-down arrow. Only one country
// is served, so the row shows it and takes no clicks; Tab still stops on it, so a student who
// reads the form by the keys hears which country the number is taken for, and sees the ring on it.
class CountryRow : public Tappable {
public:
    explicit CountryRow(QWidget* parent) : Tappable(parent) {
        setObjectName(QStringLiteral("CountryRow"));
        setAccessibleName(QStringLiteral("India"));
        setAccessibleDescription(QStringLiteral("Country of the mobile number"));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(2, 2, 2, 2);
        h->setSpacing(8);
        h->addWidget(picture(QStringLiteral("assets/image/india.svg"), QSize(24, 16), this));
        h->addWidget(sheet_parts::text(QStringLiteral("India"), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, this));
        h->addWidget(picture(QStringLiteral("assets/image/arrow_icon.svg"), QSize(12, 12), this));
        h->addStretch(1);
    }
    bool tappable() const override { return false; }

protected:
    void tap() override {}
    // The ring round the flag, the name and the arrow, when the keys are on the row.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QLayoutItem* last = layout()->itemAt(2);
        const QRectF box(QPointF(0, 0), QSizeF(last ? last->geometry().right() + 4 : width(), height()));
        paintFocusRing(p, box.adjusted(1, 1, -1, -1), 6);
    }
};

// Where a phone send was when it failed, for the crash reports ("login_step" and the first
// four characters of the number, never the whole of it).
QCoro::Task<void> reportSendRefused(QString number, QString code) {
    const CrashReporter reporter;
    auto step = reporter.setCustomKey(QStringLiteral("login_step"), QStringLiteral("send_otp"));
    co_await std::move(step);
    auto prefix = reporter.setCustomKey(QStringLiteral("login_phone_prefix"), number.left(4));
    co_await std::move(prefix);
    auto error = reporter.recordError(code, QStringLiteral("SignInForm::judgePhoneSend"),
                                      QStringLiteral("Login OTP send failed (non-throw error path)"));
    co_await std::move(error);
}

QCoro::Task<void> reportSendThrew(QString failure) {
    const CrashReporter reporter;
    auto step = reporter.setCustomKey(QStringLiteral("login_step"), QStringLiteral("send_otp_throw"));
    co_await std::move(step);
    auto error = reporter.recordError(failure, QStringLiteral("LoginStore::onLoginWithPhoneApiCall"), QStringLiteral("Login OTP send threw"));
    co_await std::move(error);
}

}  // namespace sign_in_form_detail

using namespace sign_in_form_detail;

SignInForm::SignInForm(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    const bool phone = kind == Kind::phone;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    if (phone) col->addWidget(new CountryRow(this));
    field_ = new KitTextField(phone ? QStringLiteral("Enter Mobile no.") : QStringLiteral("Enter your email"), this);
    if (phone) auth_view_kit::addFieldPrefix(field_, QStringLiteral("+91"));
    field_->setMinimumHeight(50);
    field_->setAccessibleName(phone ? QStringLiteral("Mobile number") : QStringLiteral("Email address"));
    field_->lineEdit()->setAccessibleName(field_->accessibleName());
    field_->lineEdit()->setInputMethodHints(phone ? Qt::ImhDialableCharactersOnly : Qt::ImhEmailCharactersOnly);
    connect(field_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        fieldError_->setText(QString());
        fieldError_->hide();
        if (card_ || !inlineError_->message().isEmpty()) clearStates();
    });
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, &SignInForm::submit);
    col->addWidget(field_);
    fieldError_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::danger(c)); }, this);
    fieldError_->hide();
    col->addWidget(fieldError_);
    col->addWidget(hintRow(phone ? QStringLiteral("sms") : QStringLiteral("mail"),
                           phone ? QStringLiteral("4-digit code via SMS — usually arrives in seconds.")
                                 : QStringLiteral("4-digit code by email — check your inbox + spam."),
                           this));
    col->addSpacing(4);
    actionArea_ = new QVBoxLayout;
    actionArea_->setSpacing(10);
    inlineError_ = new auth_view_kit::ErrorRow(this);
    actionArea_->addWidget(inlineError_);
    continue_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Continue"), QString(), [this] { submit(); }, 54, this);
    continue_->setTrailingIcon(QStringLiteral("arrow_forward"));
    continue_->setCornerRadius(16);
    continue_->setSpinnerSide(22);
    continue_->setAccessibleName(QStringLiteral("Continue"));
    PressScale::attach(continue_, 0.985, 110);
    actionArea_->addWidget(continue_);
    col->addLayout(actionArea_);
    col->addSpacing(8);

    support_ = new QWidget(this);
    auto* s = new QVBoxLayout(support_);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(4);
    s->addWidget(sheet_parts::text(QStringLiteral("Need help signing in?"), [](const QObject* c) { return AppTokens::titleSm(c); }, support_));
    supportMail_ = line(QString(), support_);
    supportMail_->setSingleLine();
    supportPhone_ = line(QString(), support_);
    s->addWidget(supportMail_);
    s->addWidget(supportPhone_);
    support_->hide();
    col->addWidget(support_);
    col->addStretch(1);
    setTabOrder(field_->lineEdit(), continue_);
}

LoginStore* SignInForm::store() const { return auth_view_kit::loginStore(this); }

void SignInForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    LoginStore* s = store();
    if (!s) return;
    connect(s, &LoginStore::isLoadingChanged, this, &SignInForm::refreshBusy);
    connect(s, &LoginStore::settingsDataChanged, this, &SignInForm::refreshSupport);
    connect(s, &LoginStore::isLoadingSettingsChanged, this, &SignInForm::refreshSupport);
    refreshSupport();
    startTask(QStringLiteral("LoginStore.onGetSettingsData"), [s = QPointer<LoginStore>(s)]() -> QCoro::Task<void> {
        if (!s) co_return;
        auto load = s->onGetSettingsData();
        co_await std::move(load);
    });
}

void SignInForm::focusField() { field_->lineEdit()->setFocus(Qt::OtherFocusReason); }

QString SignInForm::fieldError() const { return fieldError_->isHidden() ? QString() : fieldError_->text(); }
QString SignInForm::inlineError() const { return inlineError_->message(); }
bool SignInForm::supportShown() const { return !support_->isHidden(); }
QString SignInForm::supportText() const {
    return support_->isHidden() ? QString() : (supportMail_->text() + QLatin1Char('\n') + supportPhone_->text()).trimmed();
}

void SignInForm::refreshBusy() {
    const bool busy = checking_ || (store() && store()->isLoading());
    continue_->setLoading(busy);
}

void SignInForm::refreshSupport() {
    LoginStore* s = store();
    const auto& settings = s ? s->settingsData() : std::nullopt;
    const QString mail = settings && settings->email ? *settings->email : QString();
    const QString phone = settings && settings->phone ? *settings->phone : QString();
    supportMail_->setText(mail);
    supportMail_->setVisible(!mail.isEmpty());
    supportPhone_->setText(phone.isEmpty() ? QString() : QStringLiteral("+91 ") + phone);
    supportPhone_->setVisible(!phone.isEmpty());
    // The phone form's card (its title at least) stands whenever the settings are not loading;
    // the e-mail form's footer goes too when there is no contact to give.
    const bool nothingToGive = kind_ == Kind::email && mail.isEmpty() && phone.isEmpty();
    support_->setVisible(!(s && s->isLoadingSettings()) && !nothingToGive);
}

void SignInForm::clearStates() {
    setInlineError(QString());
    if (card_) {
        card_->deleteLater();
        card_ = nullptr;
        continue_->show();
    }
}

void SignInForm::setInlineError(const QString& message) { inlineError_->setMessage(message); }

void SignInForm::setNotRegistered(const QString& identifier) {
    clearStates();
    const bool phone = kind_ == Kind::phone;
    card_ = new NotRegisteredCard(
        identifier, phone ? QStringLiteral("phone") : QStringLiteral("email"),
        [this, identifier] { auth_view_kit::push(this, QStringLiteral("registration"), {{QStringLiteral("prefill"), identifier}}); },
        [this] {
            // The entry is to be typed again: the keys go to the emptied field at once, before
            // the card (and the button that had them) goes, so no key is lost on the way.
            focusField();
            clearStates();
            field_->lineEdit()->clear();
        },
        this);
    actionArea_->addWidget(card_);
    // Shown now rather than when the layout gets round to it, so that the focus below lands on
    // a control on screen, ring drawn.
    card_->show();
    continue_->hide();
    // In reading order: the field, then the card's two controls in place of Continue.
    setTabOrder(field_->lineEdit(), card_->createButton());
    setTabOrder(card_->createButton(), card_->editButton());
    // The card's button takes the keys with its ring: Enter creates the account.
    KeyboardFocus::moveTo(card_->createButton());
}

void SignInForm::submit() {
    if (checking_ || (store() && store()->isLoading())) return;
    const QString text = field_->text();
    const QString error = kind_ == Kind::phone ? auth_format::phoneError(text) : auth_format::emailError(text);
    fieldError_->setText(error);
    fieldError_->setVisible(!error.isEmpty());
    if (!error.isEmpty()) {
        focusField();
        return;
    }
    startTask(QStringLiteral("SignInForm.signIn"), signIn(text));
}

QCoro::Task<void> SignInForm::signIn(QString identifier) {
    QPointer<SignInForm> self(this);
    LoginStore* s = store();
    if (!s) co_return;
    clearStates();
    checking_ = true;
    refreshBusy();
    const bool phone = kind_ == Kind::phone;
    auto check = phone ? s->onCheckRegistration(std::nullopt, identifier) : s->onCheckRegistration(identifier, std::nullopt);
    const Json answer = co_await std::move(check);
    if (!self) co_return;
    checking_ = false;
    refreshBusy();
    if (answer.value("offline", false)) {
        setInlineError(kOffline);  // nothing could be sent: say so instead of going on
        co_return;
    }
    if (answer.value("registered", true) != true) {
        setNotRegistered(identifier);
        co_return;
    }
    if (answer.value("deleted", false) == true) {
        auto ask = restore(identifier);
        co_await std::move(ask);
        co_return;
    }
    auto judged = phone ? judgePhoneSend(identifier) : judgeMailSend(identifier);
    co_await std::move(judged);
}

// The phone send: a success opens the code screen; the refusals become the card, the restore
// question or the message.
QCoro::Task<bool> SignInForm::judgePhoneSend(QString identifier) {
    QPointer<SignInForm> self(this);
    QPointer<LoginStore> s(store());
    auto send = s->onLoginWithPhoneApiCall(identifier);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return false;
    if (!published) {
        if (s->isConnected()) {
            startTask(QStringLiteral("SignInForm.reportSendThrew"), reportSendThrew(s->lastFailure()));
            setInlineError(kUnreachable);
        } else {
            setInlineError(kOffline);
        }
        co_return false;
    }
    const LoginWithPhoneModel reply = s->loginWithPhone().value_or(LoginWithPhoneModel{});
    if (reply.err && reply.err->code == Json("ERROR_REGISTER_User")) {
        auto ask = restore(identifier);
        co_await std::move(ask);
        co_return false;
    }
    if (reply.message && !reply.error) {
        auth_view_kit::toastInfo(this, *reply.message);
        auth_view_kit::push(this, QStringLiteral("verifyotpphone"), {{QStringLiteral("email"), identifier}});
        co_return true;
    }
    Json raw{{"message", (reply.error ? *reply.error : kSomethingWrong).toStdString()}};
    if (reply.err) raw["code"] = reply.err->code;
    const AuthErrorResponse parsed = AuthErrorParser::fromApi(raw);
    if (parsed.isNotRegistered()) setNotRegistered(identifier);
    else if (parsed.isDeleted()) {
        auto ask = restore(identifier);
        co_await std::move(ask);
    } else {
        setInlineError(parsed.message);
        startTask(QStringLiteral("SignInForm.reportSendRefused"), reportSendRefused(identifier, parsed.code));
    }
    co_return false;
}

QCoro::Task<bool> SignInForm::judgeMailSend(QString identifier) {
    QPointer<SignInForm> self(this);
    QPointer<LoginStore> s(store());
    auto send = s->onSendOtpForgotEmail(identifier);
    const bool published = co_await std::move(send);
    if (!self || !s) co_return false;
    if (!published) {
        setInlineError(s->isConnected() ? kUnreachable : kOffline);
        co_return false;
    }
    const ErrorMessageModel reply = s->errorMessageOtp().value_or(ErrorMessageModel{});
    if (reply.error == QStringLiteral("ERROR_REGISTER_User")) {
        auto ask = restore(identifier);
        co_await std::move(ask);
        co_return false;
    }
    if (reply.message && !reply.message->isEmpty() && !reply.error) {
        auth_view_kit::toastInfo(this, QStringLiteral("OTP Sent Successfully!"));
        auth_view_kit::push(this, QStringLiteral("verifyotpmail"), {{QStringLiteral("email"), field_->text()}});
        co_return true;
    }
    // A refusal that carries only an error text shows that text (a send limit, an unknown address).
    Json raw{{"message", reply.message.value_or(reply.error.value_or(kSomethingWrong)).toStdString()}};
    if (reply.error) raw["code"] = reply.error->toStdString();
    const AuthErrorResponse parsed = AuthErrorParser::fromApi(raw);
    if (parsed.code == QLatin1String("USER_NOT_REGISTERED")) setNotRegistered(identifier);
    else if (parsed.isDeleted()) {
        auto ask = restore(identifier);
        co_await std::move(ask);
    } else setInlineError(parsed.message);
    co_return false;
}

// Asks whether to restore the deleted account and restores it. A number is restored through a
// registration store of its own (the app's one keeps the student's sign-up in progress), an
// address through the sign-in store. A restored account signs in afresh: the sign-in screen
// comes again 2 seconds after the toast.
QCoro::Task<void> SignInForm::restore(QString identifier) {
    QPointer<SignInForm> self(this);
    auto ask = auth_view_kit::askRestore(this);
    const bool yes = co_await std::move(ask);
    if (!self || !yes) co_return;
    try {
        std::optional<Json> reply;
        QString storeError;
        if (kind_ == Kind::phone) {
            QPointer<SignupStore> restoring(new SignupStore(this));
            auto call = restoring->onRestoreUser(identifier);
            reply = co_await std::move(call);
            if (!self || !restoring) co_return;
            storeError = restoring->errorMessage();
            restoring->deleteLater();
        } else {
            QPointer<LoginStore> s(store());
            if (!s) co_return;
            auto call = s->onRestoreUser(identifier, s->restoreUserData().value_or(QVariantMap{}).value(QStringLiteral("phone")).toString());
            reply = co_await std::move(call);
            if (!self) co_return;
            storeError = s ? s->errorMessage() : QString();
        }
        if (reply && reply->value("success", false) == true && reply->contains("message")) {
            auth_view_kit::toastInfo(this, json_kit::textForm((*reply)["message"]));
            Clock::singleShot(kAfterRestoreMs, this, [this] {
                if (isVisible()) auth_view_kit::push(this, QStringLiteral("login"));
            });
            co_return;
        }
        auth_view_kit::toastError(this, !storeError.isEmpty() ? storeError : QStringLiteral("Failed to restore user account"));
    } catch (const std::exception&) {
        if (self) auth_view_kit::toastError(this, QStringLiteral("An error occurred while restoring your account"));
    }
}
