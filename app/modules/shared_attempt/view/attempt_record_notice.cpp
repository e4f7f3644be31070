/*
 * Lays out a rounded warning box with an icon, a message and a Retry button inside a plain outer
 * widget, and hands the press on to the caller's callback.
 */
#include "app/modules/shared_attempt/view/attempt_record_notice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

AttemptRecordNotice::AttemptRecordNotice(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    auto* notice = new RoundedBox([](const QObject* c) { return AppTokens::warningSoft(c); },
                                  [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.4); }, 12, this);
    notice->setObjectName(QStringLiteral("AttemptRecordNotice"));
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(new KitIconView(QStringLiteral("sync_problem"), 20, &AppTokens::warning, notice));
    auto* text = new KitText(QStringLiteral("This attempt isn't being saved for later on this device, so you can't pause and "
                                            "resume it yet."),
                             [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::ink(c)); }, notice);
    row->addWidget(text, 1);
    // The callback is moved into the button, so the parameter must not be used after this. Nothing
    // here hides the notice on a press; that is left to its owner.
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             std::move(onRetry), 36, notice);
    retry->setObjectName(QStringLiteral("AttemptRecordRetry"));
    retry->setAccessibleName(QStringLiteral("Retry saving this attempt"));
    row->addWidget(retry);
    // The outer layout holds the space around the box. Because that space belongs to this widget,
    // hiding the notice removes the gap along with the box.
    auto* pad = new QVBoxLayout(this);
    pad->setContentsMargins(16, 4, 16, 8);
    pad->addWidget(notice);
}
