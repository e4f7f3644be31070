#include "app/shell/update_gate.h"

#include <QTimer>
#include <QVBoxLayout>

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
    // The connection strip takes its own room above the page: laid over it, it would hide the
    // page's header controls (its Back arrow) for as long as the link is down.
    connectivity_ = new ConnectivityBanner(ConnectivitySources::app(), this);
    column->addWidget(restart_);
    column->addWidget(maintenance_);
    column->addWidget(connectivity_);
    if (child_) column->addWidget(child_, 1);
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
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
