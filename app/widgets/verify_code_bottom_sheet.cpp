/*
 * Builds the code-entry sheet and runs its two server requests, checking a code and asking for a
 * new one, as coroutines. A code comes from the field through onCompleted or from a received
 * message through onAutoRead; both store it in code_ and start verifyCode, which the Verify button
 * starts too. A one-second timer lowers countdown_, and the resend line reads that value to decide
 * its wording, its colour and whether a press has any effect. The sheet can be destroyed while a
 * request is pending, so both request coroutines watch it through a QPointer and look again after
 * the wait.
 */
#include "app/widgets/verify_code_bottom_sheet.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/dimensions.h"
#include "app/helpers/spacing.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/contact_change_flow.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/tappable.h"

using namespace sheet_parts;
using namespace contact_change;

namespace {

// "Haven't got the code yet? Resend code in 42s" — the link part clickable once it is due.
class ResendLine : public Tappable {
public:
    ResendLine(VerifyCodeBottomSheet* sheet, QWidget* parent) : Tappable(parent), sheet_(sheet) {
        setObjectName(QStringLiteral("ResendLink"));
        setFixedHeight(28);
        // Without tracking, move events arrive only while a button is held, and the hand cursor
        // and the underline would not follow a hovering pointer.
        setMouseTracking(true);
        setAccessibleName(QStringLiteral("Resend code"));
    }

protected:
    // The sheet sends again only once the countdown is over.
    void tap() override { startTask("VerifyCodeBottomSheet.resendCode", sheet_->resendCode()); }
    // Only the link part is pressed.
    bool hitButton(const QPoint& pos) const override { return linkRect().contains(pos); }
    QFont lead() const { return AppTokens::body(this).font; }
    QFont link() const { return weighted(AppTokens::body(this), 700).font; }
    // Measures both parts in their own fonts and centres them as one line. In a 400 px widget with
    // a 180 px lead and a 120 px link, x is 50 and the link covers 230 to 350. It is measured anew
    // on each call because the link text changes with the countdown.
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
        // Right-aligned against the link's left edge, so the two separately drawn texts meet as
        // one sentence.
        p.drawText(QRectF(0, 0, l.left(), height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Haven't got the code yet? "));
        QFont f = link();
        // Hover is read from the cursor's position at paint time, not from a stored flag, so a
        // pointer move needs a repaint to show.
        f.setUnderline(due() && (focusRingShown(this) || l.contains(mapFromGlobal(QCursor::pos()))));
        p.setFont(f);
        p.setPen(due() ? AppTokens::accent(this) : AppTokens::muted(this));
        p.drawText(l, Qt::AlignVCenter | Qt::AlignLeft, sheet_->resendText());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The hand appears over the due link only; the lead text keeps the arrow.
        setCursor(due() && linkRect().contains(e->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
        Tappable::mouseMoveEvent(e);
    }

private:
    VerifyCodeBottomSheet* sheet_;
};

}  // namespace

// The timer and the autofill service are children of the sheet. The body fills the layout first
// and starts the countdown last, since that already touches resend_.
VerifyCodeBottomSheet::VerifyCodeBottomSheet(QString maskedTarget, QString target, bool isPhone, ContactChangeActions actions,
                                             QWidget* parent)
    : QWidget(parent), maskedTarget_(std::move(maskedTarget)), target_(std::move(target)), isPhone_(isPhone),
      actions_(std::move(actions)), timer_(new QTimer(this)), autofill_(new OtpAutofillService(this)) {
    setObjectName(QStringLiteral("VerifyCodeBottomSheet"));
    keepCentred(this, 480);  // the sheet spans the window; its content does not
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(text(isPhone_ ? QStringLiteral("Verify your old no.") : QStringLiteral("Verify your email"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s8);
    auto* sent = new QHBoxLayout;
    sent->setSpacing(0);
    sent->addStretch();
    // Plain texts: each keeps its own width between the stretches (a single-line text would give
    // its width up to the layout and vanish between them).
    sent->addWidget(text(QStringLiteral("We have sent a code "), [](const QObject* c) { return AppTokens::body(c); }, this));
    auto* targetText = text(maskedTarget_, [](const QObject* c) { return weighted(AppTokens::body(c), 700).withColor(AppTokens::ink(c)); }, this);
    targetText->setObjectName(QStringLiteral("SentTo"));
    sent->addWidget(targetText);
    sent->addStretch();
    col->addLayout(sent);
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Enter the 4 Digit Code here"), [](const QObject* c) { return AppTokens::caption(c); }, this,
                        Qt::AlignCenter));
    col->addSpacing(18);
    OtpField::Options options;
    options.length = 4;
    options.cellWidth = 56;
    options.cellHeight = 60;
    // Typing only repaints the resend line; code_ is set when the field reports a completed or
    // submitted code.
    options.onChanged = [this](const QString&) { refresh(); };
    options.onCompleted = [this](const QString& code) { onCompleted(code); };
    options.onSubmit = options.onCompleted;
    codeField_ = new OtpField(options, this);
    col->addWidget(codeField_);
    col->addSpacing(Space::s16);
    resend_ = new ResendLine(this, this);
    col->addWidget(resend_);
    col->addSpacing(Space::s16);
    CustomButton::Props props;
    props.text = QStringLiteral("Verify");
    props.onTap = [this] { startTask("VerifyCodeBottomSheet.verifyCode", verifyCode()); };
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
    setTabOrder(codeField_, resend_);
    setTabOrder(resend_, verify_);
    // Focus given to the sheet lands in the code field, so typing can start at once.
    setFocusProxy(codeField_);

    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    // Has to follow the creation of resend_: it ends in refresh(), which uses that pointer, and
    // the pointer has no initial value.
    startResendTimer();
    startTask("OtpAutofillService.start", autofill_->start());
    connect(autofill_, &OtpAutofillService::codes, this, [this](const QString& t) { onAutoRead(t); });
}

// Silences the timer and the autofill signal before the members go; as child objects, both outlive
// this body and are deleted by the base class.
VerifyCodeBottomSheet::~VerifyCodeBottomSheet() {
    timer_->stop();
    autofill_->disconnect(this);
    startTask("OtpAutofillService.stop", autofill_->stop());
}

QString VerifyCodeBottomSheet::resendText() const {
    return countdown_ > 0 ? QStringLiteral("Resend code in ") + QString::number(countdown_) + QStringLiteral("s")
                          : QStringLiteral("Resend code");
}

// Also serves to restart a running countdown: the stop and start give the first second its full
// length again.
void VerifyCodeBottomSheet::startResendTimer() {
    timer_->stop();
    countdown_ = kResendSeconds;
    timer_->start();
    refresh();
}

// The tick that brings the count from 1 to 0 makes the link due; the one after it finds 0 and
// stops the timer.
void VerifyCodeBottomSheet::tick() {
    if (countdown_ > 0) {
        --countdown_;
        refresh();
    } else {
        timer_->stop();
    }
}

void VerifyCodeBottomSheet::refresh() {
    resend_->update();
    // Sets the cursor for the whole line, so a pointer at rest sees the change when the countdown
    // ends; the next mouse move narrows it to the link.
    resend_->setCursor(countdown_ > 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Serves submit as well as completion. A code of another length is stored but not sent, and
// pressing Verify then asks for all 4 digits.
void VerifyCodeBottomSheet::onCompleted(const QString& code) {
    code_ = code;
    if (code_.size() == 4) startTask("VerifyCodeBottomSheet.verifyCode", verifyCode());
}

// Joins the ASCII digits of the whole message and takes the first four: "Code 4821, valid 10 min"
// gives "482110" and then "4821". A message with fewer than four digits is ignored.
void VerifyCodeBottomSheet::onAutoRead(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    if (digits.size() <= 3) return;
    code_ = digits.left(4);
    startTask("VerifyCodeBottomSheet.verifyCode", verifyCode());
}

QCoro::Task<void> VerifyCodeBottomSheet::verifyCode() {
    // The field, the autofill and the button can all start this, even for the same code.
    if (isVerifying_) co_return;  // one verification at a time
    if (code_.size() != 4) {
        BottomToast::showBottomToastOverlay(errorRed(), this, QStringLiteral("Please enter all 4 digits"));
        co_return;
    }
    // Both pointers are taken before the wait. The window has a pointer of its own because it is
    // still needed after the sheet has closed.
    QPointer<VerifyCodeBottomSheet> self(this);
    QPointer<QWidget> context(window());
    isVerifying_ = true;
    CustomButton::Props busy = verify_->props();
    busy.text = QStringLiteral("Verifying...");
    // An empty handler keeps the button from starting anything while the request runs.
    busy.onTap = nullptr;
    verify_->setProps(busy);
    // Copies in the coroutine's frame, since the success page is opened with them after the sheet,
    // and its members, may be gone.
    const bool phone = isPhone_;
    const ContactChangeActions actions = actions_;
    bool verified = false;
    try {
        // Thrown so that a missing action ends in the same toast and button reset as a failed
        // request.
        if (!actions.verifyUpdateUser) throw std::runtime_error("no verification action");
        auto task = actions.verifyUpdateUser(target_, phone ? QStringLiteral("phone") : QStringLiteral("email"), code_);
        const Json reply = co_await std::move(task);
        if (!self) co_return;
        // A reply that is not an object, or lacks the status, counts as not verified.
        verified = reply.is_object() && reply.contains("status") && reply["status"] == true;
        if (!verified) {
            QString message = QStringLiteral("Verification failed");
            // The server's "error" text wins over "message"; the fixed text stays when neither is
            // a string.
            for (const char* key : {"error", "message"}) {
                if (reply.is_object() && reply.contains(key) && reply[key].is_string()) {
                    message = QString::fromStdString(reply[key].get<std::string>());
                    break;
                }
            }
            BottomToast::showBottomToastOverlay(errorRed(), self, message);
        }
    } catch (const std::exception& e) {
        qCDebug(lcKit).noquote() << QStringLiteral("verifyUpdateUser failed: ") + QString::fromUtf8(e.what());
        if (self) BottomToast::showBottomToastOverlay(errorRed(), self, QStringLiteral("An error occurred during verification"));
    }
    // Needed after the catch as well, because an exception can also arrive once the sheet has
    // gone.
    if (!self) co_return;
    self->isVerifying_ = false;
    CustomButton::Props ready = self->verify_->props();
    ready.text = QStringLiteral("Verify");
    // The raw pointer is enough here: the button holding this handler is a child of the sheet.
    ready.onTap = [sheet = self.data()] { startTask("VerifyCodeBottomSheet.verifyCode", sheet->verifyCode()); };
    self->verify_->setProps(ready);
    // A rejected code leaves the sheet open, with the button restored for another try.
    if (!verified) co_return;
    // The sheet and the profile editor under it give way to the success page.
    kit_host::close(self);
    if (!context) co_return;
    // The sheet has to close first, so that this pop reaches the editor below it.
    kit_host::maybePop(context);
    const QString message = phone ? QStringLiteral("Your mobile number\nchanged successfully")
                                  : QStringLiteral("Your email\nchanged successfully");
    kit_host::openPage(context, new PhoneEmailChangeSuccessScreen(message, actions), QStringLiteral("phoneEmailChangeSuccessScreen"));
}

QCoro::Task<void> VerifyCodeBottomSheet::resendCode() {
    // The guard sits here and not in the link, so any caller is held to the countdown.
    if (countdown_ > 0) co_return;
    QPointer<VerifyCodeBottomSheet> self(this);
    QPointer<QWidget> context(window());
    const bool phone = isPhone_;
    const QPointer<QWidget> sending = openSending(context);
    auto send = sendCode(actions_, phone, target_);
    const std::optional<SendCodeOutcome> outcome = co_await std::move(send);
    // Comes before the check on the sheet, so the sending notice is taken down even if the sheet
    // closed meanwhile.
    closeSending(sending);
    if (!self) co_return;
    if (phone) {
        self->startResendTimer();
        toastPhoneOutcome(self, outcome);
    } else {
        toastEmailOutcome(self, outcome);  // the e-mail link stays at "Resend code"
    }
}

// Creates the sheet without a parent and hands it to the host, then finishes when the host's task
// does.
QCoro::Task<void> VerifyCodeBottomSheet::show(QWidget* context, QString maskedTarget, QString target, bool isPhone,
                                              ContactChangeActions actions) {
    auto shown = kit_host::showSheet(context, new VerifyCodeBottomSheet(std::move(maskedTarget), std::move(target), isPhone,
                                                                        std::move(actions)));
    co_await std::move(shown);
}
