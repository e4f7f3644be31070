/*
 * Asks for a mobile number or an e-mail address and starts the change of contact with it.
 * ContactField lays out the input row and lends its editor and pad button to the sheet, which
 * leads both the button and the Enter key to submit(). That coroutine checks the text, awaits the
 * sending of the code, closes the sheet and, if the outcome allows, opens the verification sheet.
 * Whatever is needed after the await is copied into locals first, because the sheet can be gone by
 * then.
 */
#include "app/widgets/custom_change_mobile_bottom_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/contact_shapes.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/contact_change_flow.h"
#include "app/widgets/custom_keyboard.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/verify_code_bottom_sheet.h"
#include "app/widgets/token_font.h"

using namespace sheet_parts;
using namespace contact_change;

namespace {

// The contact input: the field box of the input decoration holding, in phone mode, a fixed
// "+91" and a thin divider before the number.
class ContactField : public FieldFrame {
public:
    // The divider and the pad are made in phone mode only. In e-mail mode both pointers stay null,
    // so paintEvent() and the sheet test them before use.
    ContactField(bool isPhone, QWidget* parent) : FieldFrame(parent), edit_(new QLineEdit(this)) {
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
            // The divider widget only reserves its place in the row; paintEvent() reads its
            // geometry and fills it with the border colour.
            divider_ = divider;
            edit_->setPlaceholderText(QStringLiteral("Mobile number"));
            // A part of a number matches too: 98765 is acceptable while typing, whereas a letter
            // or an eleventh digit is refused. As QLineEdit emits returnPressed only for
            // acceptable input, Enter works on a short number as well, and submit() is then the
            // one to reject it.
            edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit_));
            // A hint only guides an input method such as a virtual keyboard; it does not filter
            // what is typed. That is the validator's work, and the e-mail branch sets none.
            edit_->setInputMethodHints(Qt::ImhDigitsOnly);
        } else {
            edit_->setPlaceholderText(QStringLiteral("Email Id"));
            edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        }
        setHint(edit_->placeholderText());
        edit_->setFrame(false);
        token_font::follow(edit_, &AppTokens::bodyLg);
        setEditor(edit_);
        row->addWidget(edit_, 1);
        if (isPhone) {
            // The on-screen pad, for a number entered with the pointer alone.
            pad_ = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("dialpad"),
                                 [this] { showCustomKeyboardSheet(this, edit_); }, 36, this);
            pad_->setFixedWidth(40);
            pad_->setAccessibleName(QStringLiteral("Number pad"));
            row->addWidget(pad_);
        }
    }
    QLineEdit* edit() const { return edit_; }
    CtaButton* pad() const { return pad_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame is painted first so that the divider lies on top of it.
        FieldFrame::paintEvent(event);
        QPainter p(this);
        if (divider_) p.fillRect(divider_->geometry(), AppTokens::border(this));
        QPalette pal = edit_->palette();
        // The palette is replaced only when the ink colour has changed, as on a theme switch, so
        // an ordinary repaint leaves the editor alone. The placeholder colour is renewed in the
        // same step and has no test of its own.
        if (pal.color(QPalette::Text) != AppTokens::ink(this)) {
            pal.setColor(QPalette::Text, AppTokens::ink(this));
            pal.setColor(QPalette::PlaceholderText, AppTokens::muted(this));
            edit_->setPalette(pal);
        }
    }

private:
    QLineEdit* edit_;
    QWidget* divider_ = nullptr;
    CtaButton* pad_ = nullptr;
};

}  // namespace

CustomChangeMobileBottomSheet::CustomChangeMobileBottomSheet(bool isPhone, ContactChangeActions actions, QWidget* parent)
    : QWidget(parent), isPhone_(isPhone), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomChangeMobileBottomSheet"));
    keepCentred(this, 480);  // the sheet spans the window; its content does not
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(isPhone_ ? QStringLiteral("smartphone") : QStringLiteral("mail_outline"), &AppTokens::accent,
                                 &AppTokens::accentSoft, 56, 28, 16, this), 0, Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(text(isPhone_ ? QStringLiteral("Enter Mobile no.") : QStringLiteral("Enter Email Id"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s6);
    col->addWidget(text(isPhone_ ? QStringLiteral("We will send you an OTP on your entered mobile number.")
                                 : QStringLiteral("We will send you an OTP on your entered email Id."),
                        [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s20);
    auto* field = new ContactField(isPhone_, this);
    // The editor and the pad belong to the field; the sheet keeps plain pointers to them, valid as
    // long as the field lives.
    input_ = field->edit();
    padButton_ = field->pad();
    col->addWidget(field);
    col->addSpacing(Space::s20);
    submit_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Submit"), QString(),
                            [this] { startTask("CustomChangeMobileBottomSheet.submit", submit()); }, 52, this);
    submit_->setTrailingIcon(QStringLiteral("arrow_forward"));
    submit_->setObjectName(QStringLiteral("ContactSubmit"));
    col->addWidget(submit_);
    // Enter clicks the button instead of calling submit() directly, so both ways in share one path
    // and one startTask call.
    connect(input_, &QLineEdit::returnPressed, submit_, [this] { submit_->click(); });
    // Tab runs from the number to the pad to Submit in phone mode, and straight from the address
    // to Submit in e-mail mode.
    setTabOrder(input_, padButton_ ? static_cast<QWidget*>(padButton_) : submit_);
    if (padButton_) setTabOrder(padButton_, submit_);
    setFocusProxy(field);
}

QCoro::Task<void> CustomChangeMobileBottomSheet::submit() {
    if (sending_) co_return;
    const QString value = input_->text().trimmed();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (value.isEmpty()) {
        BottomToast::showBottomToastOverlay(errorRed(), this,
                                            isPhone_ ? QStringLiteral("Please enter mobile number.") : QStringLiteral("Please enter email address"));
        co_return;
    }
    // A code sent to text that is no number or address could be verified and the account left
    // with a contact nobody can reach it by: it is refused here, before anything is sent.
    if (isPhone_ ? !contact_shapes::isMobileNumber(value) : !contact_shapes::isEmailAddress(value)) {
        BottomToast::showBottomToastOverlay(errorRed(), this,
                                            isPhone_ ? QStringLiteral("Please enter a valid mobile number")
                                                     : QStringLiteral("Please enter a valid email address."));
        co_return;
    }
    QPointer<CustomChangeMobileBottomSheet> self(this);
    // The window is remembered because the toast and the verification sheet are shown after this
    // sheet has been closed. It is guarded too, since it can also go during the send.
    QPointer<QWidget> context(window());
    const bool phone = isPhone_;
    const ContactChangeActions actions = actions_;
    // Set only after the text has passed the checks, so a refused entry can be corrected and
    // submitted again. It is not cleared below: once the await returns, the sheet is either gone
    // or about to be closed.
    sending_ = true;
    const QPointer<QWidget> sending = openSending(context);
    auto send = sendCode(actions, phone, value);
    const std::optional<SendCodeOutcome> outcome = co_await std::move(send);
    // If the sheet went away during the send, the sending indicator is still taken down, but no
    // outcome is shown and no verification sheet opens.
    if (!self) {
        closeSending(sending);
        co_return;
    }
    closeSending(sending);
    // From here on only locals are used, phone in place of isPhone_ for one, so nothing below
    // depends on the sheet outliving its closing.
    kit_host::close(self);
    if (!context) co_return;
    // The toast helper for the contact type receives the outcome, and its result decides whether
    // verification follows. The next sheet gets the contact twice: masked first, then the full
    // value. It is started as a task of its own, so submit() finishes without waiting for it.
    if (phone ? toastPhoneOutcome(context, outcome) : toastEmailOutcome(context, outcome)) {
        startTask("VerifyCodeBottomSheet.show",
                  VerifyCodeBottomSheet::show(context, phone ? maskPhone(value) : maskEmail(value), value, phone, actions));
    }
}

QCoro::Task<void> CustomChangeMobileBottomSheet::show(QWidget* context, bool isPhone, ContactChangeActions actions) {
    auto shown = kit_host::showSheet(context, new CustomChangeMobileBottomSheet(isPhone, std::move(actions)));
    // This waits on the present sheet alone; the verification sheet that submit() may start is not
    // part of the wait.
    co_await std::move(shown);
}
