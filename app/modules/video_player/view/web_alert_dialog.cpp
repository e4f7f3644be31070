/*
 * Builds an alert from a content value and turns a button press into the result of `ask`. The
 * pressed button closes the dialog through `Overlays` with its own answer, and the waiting
 * coroutine returns that answer to the caller.
 */
#include "app/modules/video_player/view/web_alert_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

WebAlertDialog::WebAlertDialog(Content content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("WebAlertDialog"));
    setMaximumWidth(360);
    setAccessibleName(content_.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(8);
    auto* title = sheet_parts::text(content_.title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); }, this);
    title->setObjectName(QStringLiteral("alertTitle"));
    col->addWidget(title);
    for (const QString& line : content_.lines) {
        auto* text = sheet_parts::text(line, [](const QObject* c) { return AppTokens::body(c); }, this);
        text->setObjectName(QStringLiteral("alertLine"));
        col->addWidget(text);
    }
    col->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = 0; i < content_.buttons.size(); ++i) {
        const Button button = content_.buttons[i];
        // With "Deny" and "Allow", "Allow" is drawn as the primary button and "Deny" as a link. A
        // single button is both first and last, so it is primary and also takes the focus.
        const bool primary = i == content_.buttons.size() - 1;
        auto* cta = new sheet_parts::CtaButton(primary ? sheet_parts::CtaButton::Kind::primary : sheet_parts::CtaButton::Kind::link,
                                               button.label, QString(), [this, button] { Overlays::close(this, button.answer); }, 44, this);
        cta->setAccessibleName(button.label);
        row->addWidget(cta);
        // Chains each button to the one before it, so Tab moves through the row from left to
        // right.
        if (!buttons_.isEmpty()) setTabOrder(buttons_.last(), cta);
        buttons_.append(cta);
    }
    col->addLayout(row);
    // The first button is the cautious choice ("Deny"), so Enter on a fresh dialog takes it.
    if (!buttons_.isEmpty()) setFocusProxy(buttons_.first());
}

QCoro::Task<QVariant> WebAlertDialog::ask(QWidget* context, Content content) {
    // `context` is used only here, before the first wait, so the coroutine does not touch it after
    // the dialog has opened.
    auto shown = Overlays::showDialog(context, new WebAlertDialog(std::move(content)));
    co_return co_await std::move(shown);
}
