/*
 * Shows a fixed success message with a single button that closes it. The static show creates the
 * sheet, passes it to the host and waits without returning a result. The widget keeps no state
 * beyond the pointer to its button.
 */
#include "app/widgets/custom_successful_bottom_sheet.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

CustomSuccessfulBottomSheet::CustomSuccessfulBottomSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomSuccessfulBottomSheet"));
    keepCentred(this, 480);  // the sheet spans the window; its content does not
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s4);
    col->setSpacing(0);
    // The badge receives the colour functions themselves, so the colours need not be fixed when
    // the sheet is built.
    col->addWidget(new IconBadge(QStringLiteral("check"), &AppTokens::success, &AppTokens::successSoft, 64, 34, 32, this), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    // The line break is part of the text and keeps the headline on two lines when the width
    // allows.
    col->addWidget(text(QStringLiteral("Mobile number\nupdated successfully"),
                        [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s8);
    col->addWidget(text(QStringLiteral("Your contact details have been saved."), [](const QObject* c) { return AppTokens::body(c); },
                        this, Qt::AlignCenter));
    col->addSpacing(Space::s24);
    // "Okay" acknowledges the message: it closes the sheet (the screen that opened it expects
    // nothing back).
    okay_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Okay"), QStringLiteral("check"),
                          [this] { kit_host::close(this); }, 52, this);
    okay_->setObjectName(QStringLiteral("SuccessOkay"));
    col->addWidget(okay_);
    // Focus given to the sheet passes on to its only button, so the keyboard reaches it directly.
    setFocusProxy(okay_);
}

QCoro::Task<void> CustomSuccessfulBottomSheet::show(QWidget* context) {
    auto shown = kit_host::showSheet(context, new CustomSuccessfulBottomSheet());
    co_await std::move(shown);
}
