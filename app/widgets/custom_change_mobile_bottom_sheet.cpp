#include "app/widgets/custom_change_mobile_bottom_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/helpers/decoration_painter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/contact_change_flow.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/verify_code_bottom_sheet.h"

using namespace sheet_parts;
using namespace contact_change;

namespace {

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
            edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit_));
            edit_->setInputMethodHints(Qt::ImhDigitsOnly);
        } else {
            edit_->setPlaceholderText(QStringLiteral("Email Id"));
            edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        }
        edit_->setFrame(false);
        edit_->setFont(AppTokens::bodyLg(this).font);
        edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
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
    QWidget* divider_ = nullptr;
};

}  // namespace

CustomChangeMobileBottomSheet::CustomChangeMobileBottomSheet(bool isPhone, QWidget* parent) : QWidget(parent), isPhone_(isPhone) {
    setObjectName(QStringLiteral("CustomChangeMobileBottomSheet"));
    keepCentred(this, 480);  // the sheet spans the window; its content does not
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
    connect(input_, &QLineEdit::returnPressed, submit_, [this] { submit_->click(); });
    setTabOrder(field, submit_);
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
    QPointer<CustomChangeMobileBottomSheet> self(this);
    QPointer<QWidget> context(window());
    const bool phone = isPhone_;
    sending_ = true;
    const QPointer<QWidget> sending = openSending(context);
    auto send = sendCode(phone, value);
    const std::optional<SendCodeOutcome> outcome = co_await std::move(send);
    if (!self) {
        closeSending(sending);
        co_return;
    }
    closeSending(sending);
    KitHost::close(self);
    if (!context) co_return;
    if (phone ? toastPhoneOutcome(context, outcome) : toastEmailOutcome(context, outcome)) {
        auto verify = VerifyCodeBottomSheet::show(context, phone ? maskPhone(value) : maskEmail(value), value, phone);
        Q_UNUSED(verify);
    }
}

QCoro::Task<void> CustomChangeMobileBottomSheet::show(QWidget* context, bool isPhone) {
    auto shown = KitHost::showSheet(context, new CustomChangeMobileBottomSheet(isPhone));
    co_await std::move(shown);
}
