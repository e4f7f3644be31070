/*
 * Builds a confirmation dialog with two buttons from a Content value and turns the way it closes
 * into an answer. The constructor places the same badge, title, message and buttons in a stacked
 * or an inline arrangement. Each button closes the overlay with a bool, which ask() receives once
 * the dialog is gone.
 */
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

ResumeConfirmDialog::ResumeConfirmDialog(Content content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("ResumeConfirmDialog"));
    setMaximumWidth(360);
    setAccessibleName(content_.title);
    const ColorRole accent = content_.accent;
    // Captures a copy of the accent role and not the dialog, so the badge can work out its tint
    // from the widget it is given.
    const ColorRole tint = [accent](const QObject* c) { return kit_color::at(accent(c), 0.14); };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(0);
    auto* badge = new IconBadge(content_.icon, accent, tint, 52, 28, 16, this);
    auto* title = text(content_.title, [](const QObject* c) { return weighted(AppTokens::titleMd(c), 800); }, this,
                       content_.layout == Layout::stacked ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    title->setMaxLines(2);
    auto* message = text(content_.message, [](const QObject* c) { return AppTokens::body(c); }, this,
                         content_.layout == Layout::stacked ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (content_.layout == Layout::stacked) {
        col->addWidget(badge, 0, Qt::AlignHCenter);
        col->addSpacing(14);
        col->addWidget(title);
    } else {
        auto* head = new QHBoxLayout;
        head->setSpacing(12);
        head->addWidget(badge);
        head->addWidget(title, 1);
        col->addLayout(head);
    }
    col->addSpacing(10);
    col->addWidget(message);
    col->addSpacing(22);
    // The value passed to close() is the answer that ask() returns. The destructive flag changes
    // only the look of the button.
    confirm_ = new CtaButton(content_.destructive ? CtaButton::Kind::danger : CtaButton::Kind::primary, content_.confirmLabel, QString(), [this] { Overlays::close(this, true); }, 48, this);
    cancel_ = new CtaButton(CtaButton::Kind::link, content_.cancelLabel,
                            QString(), [this] { Overlays::close(this, false); }, 44, this);
    confirm_->setObjectName(QStringLiteral("ConfirmButton"));
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    // Stacked puts the confirm button above cancel; inline puts cancel first and pushes both to
    // the right.
    if (content_.layout == Layout::stacked) {
        col->addWidget(confirm_);
        col->addSpacing(8);
        col->addWidget(cancel_);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        row->addWidget(cancel_);
        row->addWidget(confirm_);
        col->addLayout(row);
    }
    // Keeping the session is the safe default for Enter.
    setTabOrder(cancel_, confirm_);
    // Focus given to the dialog as a whole lands on cancel, and Tab then moves to confirm. This
    // holds in the stacked layout too, where confirm stands above.
    setFocusProxy(cancel_);
}

QCoro::Task<std::optional<bool>> ResumeConfirmDialog::ask(QWidget* context, Content content) {
    auto shown = Overlays::showDialog(context, new ResumeConfirmDialog(std::move(content)));
    const QVariant answer = co_await std::move(shown);
    // An invalid value means the dialog closed without either button. toBool() would turn it into
    // false, and the caller could no longer tell a dismissal from Cancel.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool();
}
