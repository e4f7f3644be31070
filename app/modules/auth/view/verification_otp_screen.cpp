/*
 * Checks a 4-digit code on one page that serves SMS sign-in, e-mail sign-in and registration, and
 * asks for a new code on demand. Typed digits reach code_ through onCodeChanged, and refresh
 * derives the button, resend line and attempts line from code_, verifying_, resendLocked_,
 * rateLimited_ and the counters, so a change to these is normally followed by a refresh. verify,
 * or the fourth digit outside the SMS page, starts check, which awaits a store and then signs in,
 * reports a wrong code or shows a toast. The page or store can vanish during an await, so the
 * coroutines test their QPointers before touching either again.
 */
#include "app/modules/auth/view/verification_otp_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/auth/store/auth_error_parser.h"
#include "app/modules/auth/store/auth_log.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/store/signup_store.h"
#include "app/shell/navigator.h"
#include "app/modules/auth/view/auth_brand_panel.h"
#include "app/modules/auth/view/auth_format.h"
#include "app/modules/auth/view/auth_view_kit.h"
#include "app/modules/auth/view/push_message_dialog.h"
#include "app/helpers/service_roots.h"
#include "app/services/socket/socket_io_client.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/otp_autofill_field.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace verification_otp_detail {


KitText* styled(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    return sheet_parts::text(text, std::move(style), parent, align);
}

}  // namespace verification_otp_detail

using namespace verification_otp_detail;

// Meant for the phone and mail channels: registration_ stays empty here, and the registration
// coroutines return at once without a record. build reads channel_ and address_, so both must be
// set before its call.
VerificationOtpScreen::VerificationOtpScreen(Channel channel, QString address, QWidget* parent)
    : QWidget(parent), channel_(channel), address_(std::move(address)) {
    build();
}

VerificationOtpScreen::VerificationOtpScreen(QString address, Registration registration, QWidget* parent)
    : QWidget(parent), channel_(Channel::registration), address_(std::move(address)), registration_(std::move(registration)) {
    build();
}

// Closing the screen disconnects its own socket.
VerificationOtpScreen::~VerificationOtpScreen() {
    // The destructor body runs before QWidget deletes its children, so the socket, a child of this
    // page, still exists here. The pointer is null when no connection was ever opened.
    if (socket_) socket_->stop();
}

void VerificationOtpScreen::connectSocketIO() {
    // completeSignIn hands this method over as a callback on the registration channel too, so the
    // channel is tested here and not by the caller.
    if (channel_ == Channel::registration) return;
    // Called again, it replaces the old connection instead of adding a second one. deleteLater
    // lets a signal still being handled finish, and clearing the pointer matters because the
    // empty-endpoint return below would otherwise leave it on an object about to die.
    if (socket_) {
        socket_->stop();
        socket_->deleteLater();
        socket_ = nullptr;
    }
    const QString endpoint = ServiceRoots::socketUrl();
    if (endpoint.isEmpty()) return;
    // No sign-in token on it and no events of its own: the connection only says it is there. A
    // connection that fails is not reported (the client keeps trying while the screen is open).
    socket_ = new SocketIoClient(QUrl(endpoint), SocketIoClient::Options{}, this);
    // The handlers are attached before start, so the first connect can't slip past them. They only
    // log, and only for e-mail.
    if (channel_ == Channel::mail) {
        connect(socket_, &SocketIoClient::connected, this, [] { qCDebug(lcAuth) << "Connected to socket.io server"; });
        connect(socket_, &SocketIoClient::disconnected, this, [] { qCDebug(lcAuth) << "Disconnected from socket.io server"; });
    }
    socket_->start();
}

bool VerificationOtpScreen::socketConnected() const { return socket_ && socket_->isConnected(); }

// Makes one of the two entries: phoneEntry_ for SMS, mailEntry_ for the other channels, which also
// get attempts_. Methods shared by the channels must therefore test these pointers or the channel
// before using them.
void VerificationOtpScreen::build() {
    const bool phone = channel_ == Channel::phone;
    const bool signUp = channel_ == Channel::registration;
    // The sign-in code screens show pushes while open; the phone one honours the student's switches.
    if (!signUp) pushMessages_ = new PushMessageListener(this, {{phone, phone, phone ? 46 : 54}, phone});
    setAccessibleName(phone ? QStringLiteral("Check your SMS") : signUp ? QStringLiteral("Verify your phone") : QStringLiteral("Check your email"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    brand_ = new AuthBrandPanel(QStringLiteral("ALMOST THERE"), QStringLiteral("One step away from your prep stack —\nNEET SS · INI SS-ET."), this);
    // Only a starting value by channel; showEvent and resizeEvent then hide the panel when the
    // page is narrower than kWideLayoutFrom.
    brand_->setVisible(phone);
    row->addWidget(brand_, 5);

    auto* content = new QWidget(this);
    content->setMaximumWidth(phone ? 540 : 600);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    buildHeading(col);
    col->addSpacing(28);

    if (phone) {
        OtpField::Options o;
        o.onChanged = [this](const QString& code) { onCodeChanged(code); };
        // The entry lets go of the focus with the fourth digit; "Verify Code" takes it, its ring
        // shown, so Enter sends the code (the digits alone send nothing).
        o.onCompleted = [this](const QString& code) {
            // The code is stored first because the refresh this causes is what makes verify_
            // active. While a check is running verify_ stays inactive, and the focus is then not
            // moved to it.
            onCodeChanged(code);
            if (verify_->active()) KeyboardFocus::moveTo(verify_);
        };
        // The submitted text is ignored: verify reads code_, which onChanged keeps up to date.
        o.onSubmit = [this](const QString&) { verify(); };
        phoneEntry_ = new OtpField(o, content);
        col->addWidget(phoneEntry_, 0, Qt::AlignLeft);
    } else {
        OtpAutofillField::Options o;
        o.onChanged = [this](const QString& code) {
            onCodeChanged(code);
            // Typing after a wrong code takes the error look away. shakes_ goes along unchanged,
            // as only wrongCode raises it. The null test matters because mailEntry_ is assigned
            // only after the entry's constructor has returned.
            if (mailEntry_ && mailEntry_->hasError()) mailEntry_->setErrorState(shakes_, false);
        };
        // The fourth digit sends the code without a tap.
        o.onCompleted = [this](const QString& code) {
            // check is started directly, not through verify. It has its own verifying_ test, as
            // has checkRegistration, so a fourth digit arriving during a check sends nothing.
            onCodeChanged(code);
            startTask(QStringLiteral("VerificationOtpScreen.check"), check(code));
        };
        o.onSubmit = [this](const QString&) { verify(); };
        mailEntry_ = new OtpAutofillField(o, content);
        col->addWidget(mailEntry_, 0, Qt::AlignLeft);
        col->addSpacing(8);
        // The style is a function that reads attemptsLeft_ when it is called, not a colour fixed
        // at build time. It captures this, which holds because the label is a descendant of the
        // page and dies with it.
        attempts_ = styled(QString(), [this](const QObject* c) { return AppTokens::caption(c).withColor(attemptsColor(attemptsLeft_, c)); },
                           content);
        col->addWidget(attempts_);
    }
    col->addSpacing(20);

    verify_ = new CtaButton(CtaButton::Kind::gradient, phone ? QStringLiteral("Verify Code") : QStringLiteral("Verify"), QString(),
                            [this] { verify(); }, 54, content);
    if (phone) verify_->setTrailingIcon(QStringLiteral("arrow_forward"));
    verify_->setAccessibleName(verify_->label());

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendLabel_ = styled(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, content);
    resend_ = new CtaButton(CtaButton::Kind::link, phone ? QStringLiteral("Resend code") : QStringLiteral("Resend OTP"), QString(),
                            [this] { resend(); }, 36, content);
    resend_->setAccessibleName(resend_->label());
    resendRow->addWidget(resendLabel_);
    resendRow->addWidget(resend_);
    resendRow->addStretch(1);

    // verify_ is created before resend_, and Qt's default tab order follows creation. Here the
    // link stands above the button, so the order is set by hand; in the other layout creation
    // order already matches the page.
    if (phone) {
        col->addLayout(resendRow);
        col->addSpacing(20);
        col->addWidget(verify_);
        setTabOrder(resend_, verify_);  // Tab follows the page down: the resend link, then Verify
    } else {
        col->addWidget(verify_);
        col->addSpacing(16);
        col->addLayout(resendRow);
        const QString otherWay = signUp ? QStringLiteral("Try email instead") : QStringLiteral("Try phone number instead");
        // The link starts no other sign-in itself: like Back and Edit, it only calls closePage.
        auto* other = new CtaButton(CtaButton::Kind::link, otherWay, signUp ? QStringLiteral("alternate_email") : QStringLiteral("call"),
                                    [this] { auth_view_kit::closePage(this); }, 36, content);
        other->setAccessibleName(otherWay);
        col->addWidget(other, 0, Qt::AlignLeft);
    }
    PageScroll scroll = PageScroll::make(this, QMargins(24, 16, 24, 24), 0);
    auth_view_kit::addCentred(scroll.column, content);
    scroll.column->addStretch(1);
    row->addWidget(scroll.area, 6);
    // Must stay last: refresh uses verify_, resendLabel_ and resend_ without a null test, and it
    // gives the labels made with empty text their first content.
    refresh();
}

// Takes the parent for its widgets from the layout, so `col` must already be installed on a
// widget, as build does. The SMS page returns early with its own chip; the other two go on to the
// sentence and set sentTo_.
void VerificationOtpScreen::buildHeading(QVBoxLayout* col) {
    QWidget* content = col->parentWidget();
    const bool phone = channel_ == Channel::phone;
    const bool signUp = channel_ == Channel::registration;
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { auth_view_kit::closePage(this); }, 40, content);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addSpacing(20);
    col->addWidget(new sheet_parts::IconBadge(phone ? QStringLiteral("sms") : signUp ? QStringLiteral("lock") : QStringLiteral("mail"), [](const QObject* c) { return AppTokens::accent(c); },
                                              [](const QObject* c) { return AppTokens::accentSoft(c); }, phone ? 64 : 56, 28, 18, content));
    col->addSpacing(16);
    if (phone) {
        col->addWidget(styled(QStringLiteral("VERIFY"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, content));
        col->addSpacing(6);
    }
    col->addWidget(styled(phone ? QStringLiteral("Check your SMS") : signUp ? QStringLiteral("Verify your phone") : QStringLiteral("Check your email"),
                          [](const QObject* c) { return AppTokens::displayMd(c); }, content));
    col->addSpacing(8);
    // Masking is for display only. The store calls get address_ unmasked.
    const QString masked = phone    ? auth_format::maskPhone(address_)
                           : signUp ? auth_format::maskRegistrationPhone(address_)
                                    : auth_format::maskEmail(address_);
    if (phone) {
        col->addWidget(styled(QStringLiteral("We sent a 4-digit code via SMS to"), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, content));
        col->addSpacing(10);
        // The number in a chip with its edit action: back to the form where it was typed.
        auto* edit = new CtaButton(CtaButton::Kind::outline, masked, QString(), [this] { auth_view_kit::closePage(this); }, 36, content);
        // Laid out at its size hint, which holds the whole number and the icon at any text size.
        edit->setTrailingIcon(QStringLiteral("edit"));
        edit->setAccessibleName(QStringLiteral("Edit number"));
        col->addWidget(edit, 0, Qt::AlignLeft);
        return;
    }
    // One sentence: the words, the masked address in bold, and "Edit", back to the form; at a
    // large text size its pieces wrap onto further lines rather than cut the last ones.
    const QString sentTo = signUp ? QStringLiteral("We've sent a 4-digit code via SMS to ") : QStringLiteral("We've sent a 4-digit code to ");
    auto* sentence = new QWidget(content);
    sentence->setObjectName(QStringLiteral("sentToLine"));
    auto* line = new ChipFlowLayout(sentence, 0);
    line->setCentreLines(true);
    const auto plain = [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); };
    line->addWidget(styled(sentTo, plain, content));
    sentTo_ = styled(masked, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, content);
    line->addWidget(sentTo_);
    line->addWidget(styled(QStringLiteral(". "), plain, content));
    auto* edit = new CtaButton(CtaButton::Kind::link, QStringLiteral("Edit"), QString(), [this] { auth_view_kit::closePage(this); }, 32, content);
    edit->setAccessibleName(signUp ? QStringLiteral("Edit number") : QStringLiteral("Edit email address"));
    line->addWidget(edit);
    col->addWidget(sentence);
}

// The result may be null; check and requestCode then return without sending anything.
LoginStore* VerificationOtpScreen::store() const { return auth_view_kit::loginStore(this); }

QWidget* VerificationOtpScreen::codeEntry() const {
    if (phoneEntry_) return phoneEntry_;
    return mailEntry_;
}

// Qt's isVisible also depends on the ancestors, so this is false while the page itself is not
// shown, whatever its width.
bool VerificationOtpScreen::brandPanelShown() const { return brand_->isVisible(); }

void VerificationOtpScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    brand_->setVisible(channel_ == Channel::phone && width() >= auth_view_kit::kWideLayoutFrom);
    // The flag goes up before the timer is set, so a page that is hidden and shown again leaves
    // the focus where the student put it.
    if (codeFocusGiven_) return;
    codeFocusGiven_ = true;
    // The student came here to type the code: the keys go to its first cell at once, after the
    // page's first frame and unless a cell took them already.
    QTimer::singleShot(0, this, [self = QPointer<VerificationOtpScreen>(this)] {
        // If the page was hidden before the timer fired, the focus is not given, and a later show
        // doesn't try again because the flag is already set.
        if (!self || !self->isVisible()) return;
        if (self->phoneEntry_ && self->phoneEntry_->focusedIndex() < 0) self->phoneEntry_->cell(0)->setFocus(Qt::OtherFocusReason);
        if (self->mailEntry_ && self->mailEntry_->focusedIndex() < 0) self->mailEntry_->cell(0)->setFocus(Qt::OtherFocusReason);
    });
}

// Repeats the width test from showEvent so the panel comes and goes while the window is being
// resized. The two conditions have to stay the same.
void VerificationOtpScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    brand_->setVisible(channel_ == Channel::phone && width() >= auth_view_kit::kWideLayoutFrom);
}

// The e-mail entry gets the code whole, and this method then leaves the reporting to the entry.
// The SMS cells are filled one by one and the entry's value is read back, so code_ holds what the
// cells really contain. With the code 12 the third and fourth cells get an empty string, since mid
// past the end returns one; characters beyond the entry's length are ignored.
void VerificationOtpScreen::enterCode(const QString& code) {
    if (mailEntry_) {
        mailEntry_->distribute(code);
        return;
    }
    for (int i = 0; i < phoneEntry_->length(); ++i) phoneEntry_->cell(i)->setDigit(code.mid(i, 1));
    onCodeChanged(phoneEntry_->value());
}

// Keeps code_ as the copy that verify and refresh work from, so they need not know which entry is
// in use. wrongCode is the other place that changes it.
void VerificationOtpScreen::onCodeChanged(const QString& code) {
    code_ = code;
    refresh();
}

// The rate limit wins over a running countdown on every channel. With 42 seconds left the SMS page
// reads "Haven't got the code? Resend in 42s" and the others "Resend in 42s". The spaces ending
// the unlocked texts keep them apart from the link, because the row has no spacing of its own.
QString VerificationOtpScreen::resendText() const {
    if (rateLimited_) return QStringLiteral("Too many codes requested. Please try again later.");
    const bool phone = channel_ == Channel::phone;
    // The SMS screen keeps its question beside the countdown; the others show the countdown alone.
    const QString countdown = QStringLiteral("Resend in ") + auth_format::twoDigits(secondsLeft_) + QStringLiteral("s");
    if (phone) return QStringLiteral("Haven't got the code? ") + (resendLocked_ ? countdown : QString());
    return resendLocked_ ? countdown : QStringLiteral("Didn't receive it?  ");
}

QColor VerificationOtpScreen::attemptsColor(int attemptsLeft, const QObject* context) {
    if (attemptsLeft > 2) return AppTokens::muted(context);
    if (attemptsLeft == 2) return QColor::fromRgba(auth_view_kit::kAttemptsAmber);
    return AppTokens::danger(context);
}

// Empty until the first wrong code: 5 left gives no text, 4 gives "4 attempts remaining", 1 gives
// "1 attempt remaining", and 0 points to the resend link. refresh hides the line when this is
// empty.
QString VerificationOtpScreen::attemptsText() const {
    if (channel_ == Channel::phone || attemptsLeft_ >= kAttempts) return {};
    if (attemptsLeft_ <= 0) return QStringLiteral("No attempts left. Tap Resend below.");
    return QString::number(attemptsLeft_) + (attemptsLeft_ == 1 ? QStringLiteral(" attempt") : QStringLiteral(" attempts")) +
           QStringLiteral(" remaining");
}

// Recomputes the whole state from the members, so it can be called repeatedly and in any order
// with other updates. With two digits typed, the SMS button is inactive and faded, while the
// e-mail one is faded but still answers a click.
void VerificationOtpScreen::refresh() {
    const bool complete = code_.size() == 4;
    // No second check while one runs: one accepted code creates one session. The SMS screen's
    // Verify waits for a whole code; the others answer a short code with a message, so they
    // only look off until the code is whole.
    const bool waitsForCode = channel_ == Channel::phone;
    verify_->setActive((complete || !waitsForCode) && !verifying_);
    verify_->setFaded(!complete);
    verify_->setLoading(verifying_);
    resendLabel_->setText(resendText());
    resend_->setVisible(!resendLocked_ && !rateLimited_);
    if (attempts_) {
        attempts_->setText(attemptsText());
        attempts_->setVisible(!attempts_->text().isEmpty());
        // The colour depends on attemptsLeft_ through the style function, so a repaint is asked
        // for along with the new text.
        attempts_->update();
    }
}

// Shared by the button and the entries' submit. A short SMS code is dropped silently, as the
// button is inactive then anyway. After a wrong e-mail or registration code code_ is empty, so
// pressing again brings the message instead of sending the rejected code twice.
void VerificationOtpScreen::verify() {
    if (verifying_) return;
    if (code_.size() != 4) {
        if (channel_ != Channel::phone) auth_view_kit::toastAlert(this, QStringLiteral("Please enter the 4-digit code."));
        return;
    }
    startTask(QStringLiteral("VerificationOtpScreen.check"), check(code_));
}

// The code is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle after the first suspension. Registration must branch off before
// verifying_ is set, since checkRegistration tests that flag itself and would return at once.
QCoro::Task<void> VerificationOtpScreen::check(QString code) {
    if (channel_ == Channel::registration) {
        auto registering = checkRegistration(code);
        co_await std::move(registering);
        co_return;
    }
    QPointer<VerificationOtpScreen> self(this);
    QPointer<LoginStore> s(store());
    // Nothing is awaited between this test and setting the flag, so two checks started one after
    // the other can't both get past it.
    if (!s || verifying_) co_return;
    verifying_ = true;
    refresh();
    const bool phone = channel_ == Channel::phone;
    bool published = false;
    if (phone) {
        const Json device = ApiService::getDeviceInfo();
        auto call = s->onVerifyOtpPhoneApiCall(address_, code, json_kit::textForm(device["device_id"]),
                                               json_kit::textForm(device["device_name"]), auth_format::deviceType(this));
        published = co_await std::move(call);
    } else {
        auto call = s->onVerifyOtpApiCall(address_, code, auth_format::isTablet(this) ? QStringLiteral("tab") : QString());
        published = co_await std::move(call);
    }
    // After the await the page may have been closed, and with it every member. Only the locals,
    // which live in the coroutine frame, may be used before this test.
    if (!self || !s) co_return;
    verifying_ = false;
    refresh();
    if (!published) {
        if (!s->isConnected()) auth_view_kit::toastError(this, QStringLiteral("You're offline. Check your internet connection and try again."));
        co_return;
    }
    // The SMS verdict is in loginWithPhone2, while requestCode reads loginWithPhone for the reply
    // to an SMS resend. The e-mail verdict is in loginWithPhone, so the two must not be swapped.
    const std::optional<LoginWithPhoneModel>& reply = phone ? s->loginWithPhone2() : s->loginWithPhone();
    // A token decides, even if the reply also carries a message. Without a token, a message is
    // taken as a refusal; a reply with neither changes nothing more.
    if (reply && reply->token) {
        auto done = completeSignIn(*reply->token);
        co_await std::move(done);
        co_return;
    }
    if (reply && reply->message) wrongCode(*reply->message);
}

// On the SMS page a refusal is only a toast: no attempt is counted and the digits stay, so the
// student can correct one of them. On the others the first wrong code takes attemptsLeft_ from 5
// to 4 and the fifth takes it to 0, where it stops.
void VerificationOtpScreen::wrongCode(const QString& message) {
    if (channel_ == Channel::phone) {
        auth_view_kit::toastError(this, message);
        return;
    }
    // shakes_ only ever grows, even across resends, so every wrong code passes the entry a number
    // it has not had before.
    ++shakes_;
    if (attemptsLeft_ > 0) --attemptsLeft_;
    code_.clear();
    // No null test is needed: the SMS channel has returned above, and build makes mailEntry_ for
    // the other two.
    mailEntry_->setErrorState(shakes_, true);
    refresh();
    // Registration shows the server's message without the count; the attempts line under the
    // entry, updated by refresh, still shows it.
    if (channel_ == Channel::registration) {
        auth_view_kit::toastError(this, message);
        return;
    }
    if (attemptsLeft_ < 1) {
        auth_view_kit::toastError(this, QStringLiteral("Too many incorrect attempts. Tap \"Resend\" to get a new code."));
        return;
    }
    auth_view_kit::toastError(this, message + QStringLiteral(" · ") + QString::number(attemptsLeft_) +
                                        (attemptsLeft_ == 1 ? QStringLiteral(" attempt") : QStringLiteral(" attempts")) + QStringLiteral(" left"));
}

QCoro::Task<void> VerificationOtpScreen::completeSignIn(QString token) {
    const QString confirmation = channel_ == Channel::phone          ? QStringLiteral("Logged in successfully!")
                                 : channel_ == Channel::registration ? QStringLiteral("User Registered Successfully")
                                                                     : QStringLiteral("Logged in Successfully!");
    QPointer<VerificationOtpScreen> self(this);
    // The callback holds a QPointer and not this, because the page may be gone by the time it
    // runs. In that case no socket is opened.
    auto done = auth_view_kit::completeSignIn(this, token, confirmation, [self] {
        if (self) self->connectSocketIO();
    });
    co_await std::move(done);
}

// The countdown starts before the request goes out, so the link stays locked even if sending
// fails. The other channels get their 5 attempts back at once, without waiting for the reply, and
// the second refresh is there because startCountdown did its own before that reset.
void VerificationOtpScreen::resend() {
    if (resendLocked_ || rateLimited_) return;
    startCountdown();
    if (channel_ != Channel::phone) {
        attemptsLeft_ = kAttempts;
        if (mailEntry_) mailEntry_->setErrorState(shakes_, false);
        refresh();
    }
    startTask(QStringLiteral("VerificationOtpScreen.resend"), requestCode());
}

QCoro::Task<void> VerificationOtpScreen::requestCode() {
    QPointer<VerificationOtpScreen> self(this);
    if (channel_ == Channel::registration) {
        QPointer<SignupStore> signup(signupStore());
        // The record is needed for email2, the second address the code is sent to.
        if (!signup || !registration_) co_return;
        auto send = signup->onSendOtpToPhone(address_, registration_->email2);
        const bool sent = co_await std::move(send);
        if (!self || !signup || !sent || !signup->errorMessageOtp2()) co_return;
        // Copied out of the store, so the lines below work on one fixed reply.
        const ErrorMessageModel reply = *signup->errorMessageOtp2();
        if (reply.message && !reply.error) auth_view_kit::toastInfo(this, QStringLiteral("OTP sent — check your email and SMS."));
        else if (reply.error) {
            // The parser takes a JSON reply, so the bare error text is wrapped as its "message".
            // Once rateLimited_ is set, nothing in this class clears it: the link stays hidden and
            // resend returns early for the life of the page.
            if (AuthErrorParser::fromApi(Json{{"message", reply.error->toStdString()}}).isRateLimited()) {
                rateLimited_ = true;
                refresh();
            }
            auth_view_kit::toastError(this, *reply.error);
        }
        co_return;
    }
    QPointer<LoginStore> s(store());
    if (!s) co_return;
    const bool phone = channel_ == Channel::phone;
    auto send = phone ? s->onLoginWithPhoneApiCall(address_) : s->onSendOtpForgotEmail(address_);
    const bool published = co_await std::move(send);
    if (!self || !s || !published) co_return;
    std::optional<QString> message, error;
    // Each channel's send leaves its reply in a different store field. Both are reduced to a
    // message and an error here, so that the handling below is shared.
    if (phone && s->loginWithPhone()) {
        message = s->loginWithPhone()->message;
        error = s->loginWithPhone()->error;
    } else if (!phone && s->errorMessageOtp()) {
        message = s->errorMessageOtp()->message;
        error = s->errorMessageOtp()->error;
    }
    // An error outweighs a message: a reply with both is treated as a refusal.
    if (message && !error) {
        auth_view_kit::toastInfo(this, phone ? QStringLiteral("OTP sent successfully.") : QStringLiteral("OTP Sent Successfully!"));
        co_return;
    }
    const QString text = error.value_or(phone ? QStringLiteral("Something went wrong!") : QString());
    if (AuthErrorParser::fromApi(Json{{"message", text.toStdString()}}).isRateLimited()) {
        // The server refuses more codes for now: no more requests from this screen.
        rateLimited_ = true;
        refresh();
    }
    auth_view_kit::toastError(this, text);
}

// Deleting countdown_ drops the tick still pending on it. Without that, a restart would leave two
// chains running and the seconds would fall twice as fast. Deleting null on the first call does
// nothing.
void VerificationOtpScreen::startCountdown() {
    resendLocked_ = true;
    secondsLeft_ = kResendLockSeconds;
    delete countdown_;
    countdown_ = new QObject(this);
    Clock::singleShot(1000, countdown_, [this] { tick(); });
    refresh();
}

// Every second: one down, and the tick after 00 brings the link back.
void VerificationOtpScreen::tick() {
    // Starting from 60, the first tick shows 59, the sixtieth shows 00 and the sixty-first unlocks
    // the link, about 61 seconds after the start.
    if (secondsLeft_ < 1) {
        resendLocked_ = false;
        refresh();
        return;
    }
    --secondsLeft_;
    // Each tick arms the next one on the same owner, so the chain ends by itself when the branch
    // above returns without arming another.
    Clock::singleShot(1000, countdown_, [this] { tick(); });
    refresh();
}

// Searched from this widget; callers test for null and do nothing without the store.
SignupStore* VerificationOtpScreen::signupStore() const {
    return AppScope::find<SignupStore>(this);
}

// The registration road: the code is checked, then the account is created from the record and
// the student is signed in like after any sign-in.
QCoro::Task<void> VerificationOtpScreen::checkRegistration(QString code) {
    QPointer<VerificationOtpScreen> self(this);
    QPointer<SignupStore> s(signupStore());
    if (!s || !registration_ || verifying_) co_return;
    // A copy in the coroutine frame, so the record stays usable across both awaits without going
    // back to the page.
    const Registration registration = *registration_;
    verifying_ = true;
    refresh();
    auto check = s->onVerifyOtpToPhone(address_, code);
    const bool checked = co_await std::move(check);
    if (!self || !s) co_return;
    // A call that failed gives no verdict, so an older reply left in the store is not mistaken for
    // this one. An accepted code is recognised by a message in the reply; an error without a
    // message goes to wrongCode.
    const std::optional<LoginWithPhoneModel> verdict = checked ? s->registerWithEmail2() : std::nullopt;
    if (!verdict || !verdict->message) {
        verifying_ = false;
        refresh();
        if (!checked) auth_view_kit::toastError(this, s->isConnected() ? QStringLiteral("An error occurred.") : QStringLiteral("You're offline. Check your internet connection and try again."));
        else if (verdict && verdict->error) wrongCode(*verdict->error);
        co_return;
    }
    // Here only the code is checked: true goes back to the page below as the result, and no
    // account is created.
    if (registration.profileUpdate) {
        verifying_ = false;
        if (Navigator* nav = Navigator::of(this)) nav->pop(true);
        co_return;
    }
    // verifying_ has stayed true since the code check, so the button keeps its loading look and no
    // second check can start until the account request is answered.
    auto create = s->onRegisterWithPhoneApiCall(registration.data, address_, auth_format::isTablet(this) ? QStringLiteral("tab") : QString());
    const bool created = co_await std::move(create);
    if (!self || !s) co_return;
    verifying_ = false;
    refresh();
    // No answer, or one without "created", is a refusal the student is told of; any answer with
    // "created" but no session token to sign in with leaves the screen as it is.
    if (!created || !s->signupWithPhone() || !s->signupWithPhone()->created) {
        auth_view_kit::toastError(this, s->errorMessage().isEmpty() ? QStringLiteral("An error occurred.") : s->errorMessage());
        co_return;
    }
    // The token comes from the store separately from the "created" answer, so it can be absent
    // even though the account was accepted.
    const std::optional<QString> token = s->createdToken();
    if (!token) co_return;
    auto done = completeSignIn(*token);
    co_await std::move(done);
}
