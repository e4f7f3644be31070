/*
 * Shows a centred column with a badge, the given message, a fixed line and one button, over a
 * background painted here. The button runs the caller's reload action and then asks the host to
 * close the page; its width follows the page's on each resize.
 */
#include "app/widgets/phone_email_change_success_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

PhoneEmailChangeSuccessScreen::PhoneEmailChangeSuccessScreen(QString message, contact_change::ContactChangeActions actions,
                                                             QWidget* parent)
    : QWidget(parent), message_(std::move(message)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("PhoneEmailChangeSuccessScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->addStretch();
    auto* column = new QWidget(this);
    column->setMaximumWidth(480);
    auto* col = new QVBoxLayout(column);
    col->setSpacing(0);
    col->addStretch();
    col->addWidget(new IconBadge(QStringLiteral("check"), &AppTokens::success, &AppTokens::successSoft, 88, 46, 44, column), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Space::s24);
    col->addWidget(text(message_, [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, column, Qt::AlignCenter));
    col->addSpacing(10);
    col->addWidget(text(QStringLiteral("You can use the new contact for sign-in from now on."),
                        [](const QObject* c) { return AppTokens::body(c); }, column, Qt::AlignCenter));
    col->addSpacing(32);
    // The lambda reads the member actions_, because the constructor's parameter has been moved
    // from. The reload is optional and comes before the pop, while this page is still the current
    // one to hand to it.
    ok_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Ok"), QString(), [this] {
        if (actions_.reloadUserDetails) actions_.reloadUserDetails(this);
        kit_host::maybePop(this);
    }, 52, column);
    ok_->setTrailingIcon(QStringLiteral("arrow_forward"));
    ok_->setObjectName(QStringLiteral("SuccessOk"));
    col->addWidget(ok_, 0, Qt::AlignHCenter);
    col->addStretch();
    outer->addWidget(column, 1);
    outer->addStretch();
    // Focus given to the page lands on the button, so the keyboard can reach it at once.
    setFocusProxy(ok_);
}

// Takes 60% of the page's width within 160 to 480: a 500 wide page gives 300, a 200 wide one 160
// instead of 120, and a 1000 wide one 480.
void PhoneEmailChangeSuccessScreen::resizeEvent(QResizeEvent*) { ok_->setFixedWidth(std::clamp(int(width() * 0.6), 160, 480)); }

void PhoneEmailChangeSuccessScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
