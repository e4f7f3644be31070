#include "app/modules/sprint/view/sprint_confirm_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

QCoro::Task<bool> SprintConfirmDialog::ask(QWidget* context, QString title, QString text) {
    auto shown = Overlays::showDialog(context, new SprintConfirmDialog(title, text));
    const QVariant result = co_await std::move(shown);
    co_return result.toBool();
}

SprintConfirmDialog::SprintConfirmDialog(const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SprintConfirmDialog"));
    setMinimumWidth(340);
    setMaximumWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    column->setSpacing(Space::s12);
    auto* head = new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }, this);
    head->setObjectName(QStringLiteral("confirmTitle"));
    column->addWidget(head);
    auto* line = new KitText(text, [](const QObject* c) { return AppTokens::body(c); }, this);
    line->setObjectName(QStringLiteral("confirmText"));
    column->addWidget(line);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this, false); }, 40, this);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    actions->addWidget(cancel);
    auto* submit = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit"), QString(), [this] { kit_host::close(this, true); }, 40, this);
    submit->setObjectName(QStringLiteral("confirmSubmit"));
    submit->setAccessibleName(QStringLiteral("Submit"));
    actions->addWidget(submit);
    column->addLayout(actions);
}
