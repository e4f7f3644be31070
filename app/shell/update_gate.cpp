#include "app/shell/update_gate.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/connectivity_banner.h"
#include "app/shell/maintenance_banner.h"
#include "app/shell/restart_hint_banner.h"
#include "app/shell/update_gate_slot.h"
#include "app/shell/update_manager.h"

namespace {
// The version check answers what it found; the gate only starts it.
QCoro::Task<void> checkVersion(QWidget* context) {
    auto check = UpdateManager::checkAndHandle(context);
    co_await std::move(check);
}
}  // namespace

UpdateGate::Checks UpdateGate::Checks::app() {
    Checks c;
    c.desktopVersion = [](QWidget* context) { startTask("UpdateManager.checkAndHandle", checkVersion(context)); };
    c.forceUpdate = [](QWidget* context) { startTask("ForceUpdateGate.checkAndBlock", ForceUpdateGate::checkAndBlock(context)); };
    c.patchLaunch = [] { startTask("UnifiedUpdateManager.checkOnLaunch", UnifiedUpdateManager::instance().checkOnLaunch()); };
    return c;
}

UpdateGate::UpdateGate(QWidget* child, QWidget* parent, Checks checks, UnifiedUpdateManager* manager)
    : QWidget(parent), child_(child), checks_(std::move(checks)) {
    setObjectName(QStringLiteral("UpdateGate"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    restart_ = new RestartHintBanner(manager, this);
    maintenance_ = new MaintenanceBanner(this);
    column->addWidget(restart_);
    column->addWidget(maintenance_);
    if (child_) column->addWidget(child_, 1);
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Over the child, or, for a gate that is the column of strips alone, over the slot's content
    // below the gate.
    QWidget* host = child_ || !parent ? this : parent;
    connectivity_ = new ConnectivityBanner(ConnectivitySources::app(), host);
    for (QObject* watched : {static_cast<QObject*>(this), static_cast<QObject*>(host), static_cast<QObject*>(connectivity_)})
        watched->installEventFilter(this);
    placeConnectivity();
}

bool UpdateGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) placeConnectivity();
    return QWidget::eventFilter(watched, event);
}

void UpdateGate::placeConnectivity() {
    QWidget* host = connectivity_->parentWidget();
    // The content's top: below the strips of the column.
    const int top = host == this ? maintenance_->geometry().bottom() + 1 : geometry().bottom() + 1;
    const QRect place(0, std::max(0, top), host->width(), connectivity_->height());
    if (connectivity_->geometry() != place) connectivity_->setGeometry(place);
    connectivity_->raise();
}

void UpdateGate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleChecks();
}

void UpdateGate::scheduleChecks() {
    if (checksScheduled_) return;
    checksScheduled_ = true;
    QPointer<UpdateGate> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;  // the gate is gone: none starts
        if (self->checks_.desktopVersion) self->checks_.desktopVersion(self);
        if (self->checks_.forceUpdate) self->checks_.forceUpdate(self);
        if (self->checks_.patchLaunch) self->checks_.patchLaunch();
    });
}

void installUpdateGate() {
    // The root's slot already holds the navigator's content; the gate adds its strips above it.
    UpdateGateSlot::setInstaller([](UpdateGateSlot* slot) { slot->banners()->addWidget(new UpdateGate(nullptr, slot)); });
    startTask("RemoteConfigService.start", RemoteConfigService::instance().start());
}
