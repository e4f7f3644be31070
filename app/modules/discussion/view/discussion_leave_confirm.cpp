/*
 * Builds the small question put to a student who leaves during an upload, with two buttons that
 * each close the hosting dialog. The answer travels back as the value passed on closing, so the
 * widget keeps no state of its own.
 */
#include "app/modules/discussion/view/discussion_leave_confirm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

DiscussionLeaveConfirm::DiscussionLeaveConfirm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionLeaveConfirm"));
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(sheet_parts::text(QStringLiteral("Cancel upload?"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    column->addWidget(sheet_parts::text(QStringLiteral("One or more attachments are still uploading. Leave and discard them?"),
                                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this));
    auto* row = new QHBoxLayout;
    // Closing without a value means no consent, so a caller has to treat an absent answer as
    // staying.
    auto* stay = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Stay"), QString(), [this] { kit_host::close(this); }, 40, this);
    stay->setAccessibleName(QStringLiteral("Stay"));
    // This is the one path that passes true; the caller can discard uploads on exactly that value.
    auto* discard = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Discard"), QString(), [this] { kit_host::close(this, true); }, 40, this);
    discard->setAccessibleName(QStringLiteral("Discard"));
    // The stretch before the buttons pushes both to the right edge.
    row->addStretch(1);
    row->addWidget(stay);
    row->addWidget(discard);
    column->addLayout(row);
}
