/*
 * Carries a contact change through three views: a sheet that takes the new number or address, a
 * sheet that checks the four-digit code, and a success page. Submitting sends the code, closes the
 * first sheet and, on success, opens the second over the same window; a verified code closes that
 * sheet, pops the page beneath and opens the last view. The network calls are coroutines, so a
 * view can be destroyed while one is pending. They hold the sheet and its window in QPointers and
 * test them after an await before touching either.
 */
#include "app/widgets/contact_change_sheets.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/dimensions.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_navigation.h"
#include "app/widgets/kit_sheet_services.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace contact_change {

// "0123456789" becomes "+91 ******6789".
QString maskPhone(const QString& number) { return QStringLiteral("+91 ******") + number.right(4); }

QString maskEmail(const QString& address) {
    if (address.size() < 6) return QStringLiteral("*****");
    // The five stars are fixed and do not tell the real length: "abcdefghijkl" becomes
    // "abc*****jkl".
    return address.left(3) + QStringLiteral("*****") + address.right(3);
}

namespace {

// The red of the sheets' error toasts and the blue of their information toasts.
QColor errorRed() { return QColor(0xFF, 0x59, 0x59); }
QColor infoBlue() { return QColor(0x00, 0x48, 0xD0); }

// The contact input: the field box of the input decoration holding, in phone mode, a fixed
// "+91" and a thin divider before the number.
class ContactField : public QWidget {
public:
    ContactField(bool isPhone, QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)) {
        setObjectName(QStringLiteral("ContactField"));
        setFixedHeight(52);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(10);
        if (isPhone) {
            row->addWidget(text(QStringLiteral("+91"), [](const QObject* c) { return weighted(AppTokens::bodyLg(c), 600).withColor(AppTokens::ink(c)); }, this));
            auto* divider = new QWidget(this);
            divider->setFixedSize(1, 24);
            divider->setObjectName(QStringLiteral("ContactDivider"));
            row->addWidget(divider);
            divider_ = divider;
            edit_->setPlaceholderText(QStringLiteral("Mobile number"));
            // Limits typing to ten digits. The empty text matches as well, which matters because
            // QLineEdit emits returnPressed only for acceptable input: Enter in an empty field
            // still reaches the "Please enter mobile number." toast.
            edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit_));
            edit_->setInputMethodHints(Qt::ImhDigitsOnly);
        } else {
            edit_->setPlaceholderText(QStringLiteral("Email Id"));
            edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        }
        edit_->setFrame(false);
        edit_->setFont(AppTokens::bodyLg(this).font);
        // The edit is left bare because the parent paints the field's box behind it.
        edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
        // The painted frame depends on the edit's focus, and a focus change repaints the edit but
        // not this parent, so the filter asks for that.
        edit_->installEventFilter(this);
        row->addWidget(edit_, 1);
        setFocusProxy(edit_);
    }
    QLineEdit* edit() const { return edit_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DecorationPainter::paintInputFrame(p, rect(), AppTokens::inputDecoration(this, edit_->placeholderText()), edit_->hasFocus(), false);
        if (divider_) p.fillRect(divider_->geometry(), AppTokens::border(this));
        QPalette pal = edit_->palette();
        // The colours are read at paint time and so follow a theme change. They are set only when
        // they differ, because setPalette() itself asks for a repaint and would otherwise keep the
        // field painting without end.
        if (pal.color(QPalette::Text) != AppTokens::ink(this)) {
            pal.setColor(QPalette::Text, AppTokens::ink(this));
            pal.setColor(QPalette::PlaceholderText, AppTokens::muted(this));
            edit_->setPalette(pal);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
        return QWidget::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
    // Stays null in e-mail mode, which has no divider, so painting tests it.
    QWidget* divider_ = nullptr;
};

// A small modal activity panel that the user cannot dismiss; the sheet closes it itself.
class SendingPanel : public QWidget {
public:
    SendingPanel() {
        setObjectName(QStringLiteral("SendingPanel"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(16, 16, 16, 16);
        col->addWidget(new KitSpinner(28, 3, &AppTokens::accent, this), 0, Qt::AlignCenter);
    }
    QSize sizeHint() const override { return QSize(84, 84); }
};

QPointer<QWidget> openSending(QWidget* context) {
    // Tracked by a QPointer because the panel can be destroyed before the pending send returns.
    QPointer<QWidget> panel(new SendingPanel());
    auto shown = KitHost::showDialog(context, panel, false);
    Q_UNUSED(shown);
    return panel;
}

void closeSending(const QPointer<QWidget>& panel) {
    if (panel) KitHost::close(panel);
}

// Step 5 of a phone send: the error (or "Something went wrong!"), else the message.
bool toastPhoneOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome) {
    // Success hangs on the message alone: an outcome with a message counts as sent even if it also
    // carries an error.
    if (!outcome || !outcome->message) {
        const QString error = outcome && outcome->error ? *outcome->error : QStringLiteral("Something went wrong!");
        BottomToast::showBottomToastOverlay(errorRed(), context, error);
        return false;
    }
    BottomToast::showBottomToastOverlay(infoBlue(), context, *outcome->message);
    return true;
}

// Step 6 of an e-mail send: "OTP Sent Successfully!", else the error, else nothing.
bool toastEmailOutcome(QWidget* context, const std::optional<SendCodeOutcome>& outcome) {
    if (outcome && outcome->message) {
        BottomToast::showBottomToastOverlay(AppTokens::accent(context), context, QStringLiteral("OTP Sent Successfully!"));
        return true;
    }
    // An e-mail send that left neither message nor error returns false without a toast.
    if (outcome && outcome->error) BottomToast::showBottomToastOverlay(AppTokens::danger(context), context, *outcome->error);
    return false;
}

QCoro::Task<std::optional<SendCodeOutcome>> sendCode(bool isPhone, QString target) {
    // The hooks are looked up on each call, so a send uses the ones installed at that moment.
    // `target` is a by-value parameter and lives in the coroutine's frame across the await.
    KitSheetServices::Hooks& services = KitSheetServices::hooks();
    auto task = isPhone ? services.sendPhoneCode(target) : services.sendEmailCode(target);
    co_return co_await std::move(task);
}

// "Haven't got the code yet? Resend code in 42s" — the link part clickable once it is due.
class ResendLine : public QWidget {
public:
    // Keeps no countdown of its own: text, colour and the clickable area are read from the sheet
    // on each paint, so the sheet has to call update() when the count changes.
    ResendLine(VerifyCodeBottomSheet* sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {
        setObjectName(QStringLiteral("ResendLink"));
        setFixedHeight(28);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
    }

protected:
    QFont lead() const { return AppTokens::body(this).font; }
    QFont link() const { return weighted(AppTokens::body(this), 700).font; }
    // Centres lead and link as one line and returns the link's part. In a row 400 wide with a lead
    // of 180 and a link of 120, the line starts at 50 and the link covers 230 to 350. It is worked
    // out anew each time because the link's text changes with the countdown.
    QRectF linkRect() const {
        const QString a = QStringLiteral("Haven't got the code yet? ");
        const double wa = QFontMetricsF(lead()).horizontalAdvance(a);
        const double wb = QFontMetricsF(link()).horizontalAdvance(sheet_->resendText());
        const double x = (width() - wa - wb) / 2;
        return QRectF(x + wa, 0, wb, height());
    }
    bool due() const { return sheet_->countdown() <= 0; }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF l = linkRect();
        p.setFont(lead());
        p.setPen(AppTokens::ink2(this));
        p.drawText(QRectF(0, 0, l.left(), height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Haven't got the code yet? "));
        QFont f = link();
        // Hover is taken from the cursor's position during painting, so moving within the row and
        // leaving it both have to trigger a repaint.
        f.setUnderline(due() && (hasFocus() || l.contains(mapFromGlobal(QCursor::pos()))));
        p.setFont(f);
        p.setPen(due() ? AppTokens::accent(this) : AppTokens::muted(this));
        p.drawText(l, Qt::AlignVCenter | Qt::AlignLeft, sheet_->resendText());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        setCursor(due() && linkRect().contains(e->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Presses on the lead text do nothing. A click on the link before it is due is passed on,
        // and resendCode() turns it away.
        if (e->button() == Qt::LeftButton && linkRect().contains(e->position())) activate();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) activate();
        else QWidget::keyPressEvent(e);
    }
    void leaveEvent(QEvent*) override { update(); }

private:
    void activate() {
        // resendCode() returns a QCoro task, which starts at once and runs on after its handle is
        // dropped, so nothing waits for it here.
        auto task = sheet_->resendCode();
        Q_UNUSED(task);
    }
    VerifyCodeBottomSheet* sheet_;
};

}  // namespace

}  // namespace contact_change

using namespace contact_change;

// ---- CustomChangeMobileBottomSheet -----------------------------------------------------------

CustomChangeMobileBottomSheet::CustomChangeMobileBottomSheet(bool isPhone, QWidget* parent) : QWidget(parent), isPhone_(isPhone) {
    setObjectName(QStringLiteral("CustomChangeMobileBottomSheet"));
    setMaximumWidth(480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 8, 4, 4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(isPhone_ ? QStringLiteral("smartphone") : QStringLiteral("mail_outline"), &AppTokens::accent,
                                 &AppTokens::accentSoft, 56, 28, 16, this), 0, Qt::AlignHCenter);
    col->addSpacing(16);
    col->addWidget(text(isPhone_ ? QStringLiteral("Enter Mobile no.") : QStringLiteral("Enter Email Id"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(6);
    col->addWidget(text(isPhone_ ? QStringLiteral("We will send you an OTP on your entered mobile number.")
                                 : QStringLiteral("We will send you an OTP on your entered email Id."),
                        [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignCenter));
    col->addSpacing(20);
    auto* field = new ContactField(isPhone_, this);
    input_ = field->edit();
    col->addWidget(field);
    col->addSpacing(20);
    submit_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Submit"), QString(), [this] {
        auto task = submit();
        Q_UNUSED(task);
    }, 52, this);
    submit_->setTrailingIcon(QStringLiteral("arrow_forward"));
    submit_->setObjectName(QStringLiteral("ContactSubmit"));
    col->addWidget(submit_);
    // Enter goes through the button's click, so keyboard and mouse take the same path into
    // submit().
    connect(input_, &QLineEdit::returnPressed, submit_, [this] { submit_->click(); });
    setTabOrder(field, submit_);
    setFocusProxy(field);
}

QCoro::Task<void> CustomChangeMobileBottomSheet::submit() {
    // Stops a second Enter or click from sending another code while the first send is pending. The
    // flag is not lowered again, because the sheet closes after the send whatever the outcome; an
    // empty field returns before it is raised.
    if (sending_) co_return;
    const QString value = input_->text().trimmed();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (value.isEmpty()) {
        BottomToast::showBottomToastOverlay(errorRed(), this,
                                            isPhone_ ? QStringLiteral("Please enter mobile number.") : QStringLiteral("Please enter email address"));
        co_return;
    }
    QPointer<CustomChangeMobileBottomSheet> self(this);
    // The toast and the next sheet appear after this sheet has closed, so they need the window as
    // their context, not the sheet.
    QPointer<QWidget> context(window());
    // Copied before the await, because the member cannot be read once the sheet is gone.
    const bool phone = isPhone_;
    sending_ = true;
    const QPointer<QWidget> sending = openSending(context);
    auto send = sendCode(phone, value);
    const std::optional<SendCodeOutcome> outcome = co_await std::move(send);
    // If the sheet was destroyed during the send, the modal panel still has to go, or it would
    // keep blocking the window. The outcome is then dropped without a toast.
    if (!self) {
        closeSending(sending);
        co_return;
    }
    closeSending(sending);
    KitHost::close(self);
    if (!context) co_return;
    // The toast functions both report and decide: the code sheet opens only when they return true.
    // It gets the masked contact for display and the plain one for the calls.
    if (phone ? toastPhoneOutcome(context, outcome) : toastEmailOutcome(context, outcome)) {
        auto verify = VerifyCodeBottomSheet::show(context, phone ? maskPhone(value) : maskEmail(value), value, phone);
        Q_UNUSED(verify);
    }
}

QCoro::Task<void> CustomChangeMobileBottomSheet::show(QWidget* context, bool isPhone) {
    auto shown = KitHost::showSheet(context, new CustomChangeMobileBottomSheet(isPhone));
    co_await std::move(shown);
}

// ---- VerifyCodeBottomSheet -------------------------------------------------------------------

VerifyCodeBottomSheet::VerifyCodeBottomSheet(QString maskedTarget, QString target, bool isPhone, QWidget* parent)
    : QWidget(parent), maskedTarget_(std::move(maskedTarget)), target_(std::move(target)), isPhone_(isPhone),
      timer_(new QTimer(this)), autofill_(new OtpAutofillService(this)) {
    setObjectName(QStringLiteral("VerifyCodeBottomSheet"));
    setMaximumWidth(480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    col->addWidget(text(isPhone_ ? QStringLiteral("Verify your old no.") : QStringLiteral("Verify your email"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(8);
    auto* sent = new QHBoxLayout;
    sent->setSpacing(0);
    sent->addStretch();
    auto* lead = text(QStringLiteral("We have sent a code "), [](const QObject* c) { return AppTokens::body(c); }, this);
    lead->setSingleLine();
    sent->addWidget(lead);
    auto* targetText = text(maskedTarget_, [](const QObject* c) { return weighted(AppTokens::body(c), 700).withColor(AppTokens::ink(c)); }, this);
    targetText->setSingleLine();
    targetText->setObjectName(QStringLiteral("SentTo"));
    sent->addWidget(targetText);
    sent->addStretch();
    col->addLayout(sent);
    col->addSpacing(4);
    col->addWidget(text(QStringLiteral("Enter the 4 Digit Code here"), [](const QObject* c) { return AppTokens::caption(c); }, this,
                        Qt::AlignCenter));
    col->addSpacing(18);
    OtpField::Options options;
    options.length = 4;
    options.cellWidth = 56;
    options.cellHeight = 60;
    options.onChanged = [this](const QString&) { refresh(); };
    // The last digit starts the verification by itself; the button below serves for another try.
    options.onCompleted = [this](const QString& code) { onCompleted(code); };
    codeField_ = new OtpField(options, this);
    col->addWidget(codeField_);
    col->addSpacing(16);
    resend_ = new ResendLine(this, this);
    col->addWidget(resend_);
    col->addSpacing(16);
    CustomButton::Props props;
    props.text = QStringLiteral("Verify");
    props.onTap = [this] {
        auto task = verifyCode();
        Q_UNUSED(task);
    };
    props.outlined = true;
    props.height = 50;
    props.radius = 10;
    props.fontSize = Dimensions::fontSizeDefaultLarge();
    props.textAlign = Qt::AlignCenter;
    props.backgroundColor = &AppTokens::accent;
    props.textColor = [](const QObject*) { return QColor(Qt::white); };
    verify_ = new CustomButton(props, this);
    verify_->setObjectName(QStringLiteral("VerifyCode"));
    col->addWidget(verify_);
    // The tab order follows the sheet from top to bottom: code, resend link, button. The focus
    // proxy makes the code field the first stop.
    setTabOrder(codeField_, resend_);
    setTabOrder(resend_, verify_);
    setFocusProxy(codeField_);

    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    // Has to come after resend_ is built, since starting the countdown refreshes that row. The
    // sheet opens with the countdown running because a code has just been sent.
    startResendTimer();
    auto start = autofill_->start();
    Q_UNUSED(start);
    connect(autofill_, &OtpAutofillService::codes, this, [this](const QString& t) { onAutoRead(t); });
}

// Signals are cut before the service is stopped, so a code arriving late cannot call into a sheet
// that is being torn down. The service is a child of the sheet and is deleted later, by the base
// class.
VerifyCodeBottomSheet::~VerifyCodeBottomSheet() {
    timer_->stop();
    autofill_->disconnect(this);
    auto stop = autofill_->stop();
    Q_UNUSED(stop);
}

QString VerifyCodeBottomSheet::resendText() const {
    return countdown_ > 0 ? QStringLiteral("Resend code in ") + QString::number(countdown_) + QStringLiteral("s")
                          : QStringLiteral("Resend code");
}

// Begins a full countdown, whether one is still running or has ended. The refresh shows the new
// number at once instead of after the first second.
void VerifyCodeBottomSheet::startResendTimer() {
    timer_->stop();
    countdown_ = kResendSeconds;
    timer_->start();
    refresh();
}

// The tick that takes the count from 1 to 0 turns the text into "Resend code"; the tick after it
// finds 0 and stops the timer.
void VerifyCodeBottomSheet::tick() {
    if (countdown_ > 0) {
        --countdown_;
        refresh();
    } else {
        timer_->stop();
    }
}

// Called on each change of the count: the row paints text it does not own, and its cursor would
// otherwise keep the old shape until the mouse moved.
void VerifyCodeBottomSheet::refresh() {
    resend_->update();
    resend_->setCursor(countdown_ > 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void VerifyCodeBottomSheet::onCompleted(const QString& code) {
    code_ = code;
    if (code_.size() == 4) {
        auto task = verifyCode();
        Q_UNUSED(task);
    }
}

void VerifyCodeBottomSheet::onAutoRead(const QString& text) {
    QString digits;
    // Gathers the ASCII digits and skips digits of other scripts, which isDigit() also accepts.
    // "Your code is 4821" gives "4821".
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    // Fewer than four digits cannot be a code, so the text is ignored without a toast. From longer
    // runs the first four are taken and verified directly, without passing through the code field.
    if (digits.size() <= 3) return;
    code_ = digits.left(4);
    auto task = verifyCode();
    Q_UNUSED(task);
}

QCoro::Task<void> VerifyCodeBottomSheet::verifyCode() {
    // The button, the completed field and the automatic reading can all lead here, at times for
    // the same code, so one running check shuts out the others.
    if (isVerifying_) co_return;  // one verification at a time
    if (code_.size() != 4) {
        BottomToast::showBottomToastOverlay(errorRed(), this, QStringLiteral("Please enter all 4 digits"));
        co_return;
    }
    QPointer<VerifyCodeBottomSheet> self(this);
    QPointer<QWidget> context(window());
    isVerifying_ = true;
    // setProps() takes a whole set, so the current one is copied and two entries changed, which
    // keeps the colours and size. Clearing onTap makes the button idle while the reply is pending.
    CustomButton::Props busy = verify_->props();
    busy.text = QStringLiteral("Verifying...");
    busy.onTap = nullptr;
    verify_->setProps(busy);
    const bool phone = isPhone_;
    bool verified = false;
    try {
        auto task = KitSheetServices::hooks().verifyUpdateUser(target_, phone ? QStringLiteral("phone") : QStringLiteral("email"), code_);
        const Json reply = co_await std::move(task);
        // The sheet was closed during the call: there is no button to restore and no view to
        // report to.
        if (!self) co_return;
        // Counts as verified only if the reply is an object whose status is the boolean true; the
        // text "true" or the number 1 does not pass. The key is tested first because reading a
        // missing key from a const Json is not allowed.
        verified = reply.is_object() && reply.contains("status") && reply["status"] == true;
        if (!verified) {
            QString message = QStringLiteral("Verification failed");
            // The first of the two keys that holds a string wins. With a null error and the
            // message "Wrong code", the toast says "Wrong code"; with neither, the general text
            // stays.
            for (const char* key : {"error", "message"}) {
                if (reply.is_object() && reply.contains(key) && reply[key].is_string()) {
                    message = QString::fromStdString(reply[key].get<std::string>());
                    break;
                }
            }
            BottomToast::showBottomToastOverlay(errorRed(), self, message);
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("verifyUpdateUser failed: ") + QString::fromUtf8(e.what());
        // A thrown call leaves `verified` false, so control goes on to restore the button and the
        // student can try again.
        if (self) BottomToast::showBottomToastOverlay(errorRed(), self, QStringLiteral("An error occurred during verification"));
    }
    // Tested again because the exception path arrives here without having returned for a closed
    // sheet.
    if (!self) co_return;
    self->isVerifying_ = false;
    CustomButton::Props ready = self->verify_->props();
    ready.text = QStringLiteral("Verify");
    // The button is a child of the sheet, so the plain pointer in its action does not outlive what
    // it points to.
    ready.onTap = [sheet = self.data()] {
        auto task = sheet->verifyCode();
        Q_UNUSED(task);
    };
    self->verify_->setProps(ready);
    // After a failure the sheet stays open with its button restored, ready for another code.
    if (!verified) co_return;
    // The sheet and the profile editor under it give way to the success page.
    KitHost::close(self);
    // The window was taken before the await, as the closed sheet can no longer serve as the
    // context for navigation.
    if (!context) co_return;
    KitNavigation::maybePop(context);
    const QString message = phone ? QStringLiteral("Your mobile number\nchanged successfully")
                                  : QStringLiteral("Your email\nchanged successfully");
    KitNavigation::openPage(context, new PhoneEmailChangeSuccessScreen(message), QStringLiteral("phoneEmailChangeSuccessScreen"));
}

QCoro::Task<void> VerifyCodeBottomSheet::resendCode() {
    // The countdown is enforced here, so the link's mouse and key handlers need no test of their
    // own.
    if (countdown_ > 0) co_return;
    QPointer<VerifyCodeBottomSheet> self(this);
    QPointer<QWidget> context(window());
    const bool phone = isPhone_;
    const QPointer<QWidget> sending = openSending(context);
    auto send = sendCode(phone, target_);
    const std::optional<SendCodeOutcome> outcome = co_await std::move(send);
    // Closed before the sheet is tested, so the panel goes away even when the sheet has not
    // survived the send.
    closeSending(sending);
    if (!self) co_return;
    if (phone) {
        // The countdown restarts before the outcome is looked at, so a failed phone send also
        // waits for the next try. The toast uses the sheet as its context, because the sheet stays
        // open here.
        self->startResendTimer();
        toastPhoneOutcome(self, outcome);
    } else {
        toastEmailOutcome(self, outcome);  // the e-mail link stays at "Resend code"
    }
}

QCoro::Task<void> VerifyCodeBottomSheet::show(QWidget* context, QString maskedTarget, QString target, bool isPhone) {
    auto shown = KitHost::showSheet(context, new VerifyCodeBottomSheet(std::move(maskedTarget), std::move(target), isPhone));
    co_await std::move(shown);
}

// ---- PhoneEmailChangeSuccessScreen -----------------------------------------------------------

PhoneEmailChangeSuccessScreen::PhoneEmailChangeSuccessScreen(QString message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
    setObjectName(QStringLiteral("PhoneEmailChangeSuccessScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->addStretch();
    auto* column = new QWidget(this);
    // The column stops growing at 480, and the stretches on both sides then keep it in the middle
    // of a wide window.
    column->setMaximumWidth(480);
    auto* col = new QVBoxLayout(column);
    col->setSpacing(0);
    col->addStretch();
    col->addWidget(new IconBadge(QStringLiteral("check"), &AppTokens::success, &AppTokens::successSoft, 88, 46, 44, column), 0,
                   Qt::AlignHCenter);
    col->addSpacing(24);
    col->addWidget(text(message_, [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, column, Qt::AlignCenter));
    col->addSpacing(10);
    col->addWidget(text(QStringLiteral("You can use the new contact for sign-in from now on."),
                        [](const QObject* c) { return AppTokens::body(c); }, column, Qt::AlignCenter));
    col->addSpacing(32);
    ok_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Ok"), QString(), [this] {
        // The reload is asked for while this page is still in place, as it takes the page as its
        // context; the pop comes after.
        KitSheetServices::hooks().reloadUserDetails(this);
        KitNavigation::maybePop(this);
    }, 52, column);
    ok_->setTrailingIcon(QStringLiteral("arrow_forward"));
    ok_->setObjectName(QStringLiteral("SuccessOk"));
    col->addWidget(ok_, 0, Qt::AlignHCenter);
    col->addStretch();
    outer->addWidget(column, 1);
    outer->addStretch();
    setFocusProxy(ok_);
}

// The button takes 60 percent of the page within limits: a page 200 wide gives 160 instead of 120,
// 500 gives 300, and 1000 gives 480 instead of 600.
void PhoneEmailChangeSuccessScreen::resizeEvent(QResizeEvent*) { ok_->setFixedWidth(std::clamp(int(width() * 0.6), 160, 480)); }

void PhoneEmailChangeSuccessScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
