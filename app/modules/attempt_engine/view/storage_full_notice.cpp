#include "app/modules/attempt_engine/view/storage_full_notice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

StorageFullNotice::StorageFullNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StorageFullNotice"));
    setAccessibleName(QStringLiteral("Phone storage full"));
    setMaximumWidth(380);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new KitIconView(QStringLiteral("warning_amber"), 24, &AppTokens::danger, this));
    head->addWidget(text(QStringLiteral("Phone storage full"), [](const QObject* c) { return weighted(AppTokens::titleMd(c), 800); }, this), 1);
    col->addLayout(head);
    col->addWidget(text(QStringLiteral("Free up some space on your phone so we can keep saving your answers. Your most recent "
                                       "answers are still in memory and will sync as soon as space is available."),
                        [](const QObject* c) { return AppTokens::body(c); }, this));
    gotIt_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Got it"), QString(), [this] { Overlays::close(this); }, 44, this);
    col->addWidget(gotIt_);
    setFocusProxy(gotIt_);
}

bool StorageFullNotice::present(QObject* context) {
    auto* widget = qobject_cast<QWidget*>(context);
    if (!widget || !widget->isVisible()) return false;
    startTask(QStringLiteral("StorageFullNotice"), ignoreResult(Overlays::showDialog(widget, new StorageFullNotice)));
    return true;
}
