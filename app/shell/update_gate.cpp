#include "app/shell/update_gate.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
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
    column->addWidget(restart_);
    column->addWidget(maintenance_);
    if (child_) column->addWidget(child_, 1);
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The connection strip stands over the content: around a page, the gate is that content;
    // as the slot's column of strips, the content is the gate's neighbour in its parent.
    host_ = child_ || !parent ? this : parent;
    connectivity_ = new ConnectivityBanner(ConnectivitySources::app(), host_);
    connectivity_->setFloating(true);
    connectivity_->installEventFilter(this);
    if (host_ != this) host_->installEventFilter(this);
    restart_->installEventFilter(this);
    maintenance_->installEventFilter(this);
    placeConnectivity();
}

int UpdateGate::keptCorner(int hostWidth) { return std::max(160, hostWidth / 5); }

int UpdateGate::connectivityWidth(int hostWidth, int wanted) {
    constexpr int kNarrowest = 220;
    const int middle = hostWidth - 2 * keptCorner(hostWidth);
    return std::clamp(wanted, std::min(kNarrowest, hostWidth), std::max(std::min(kNarrowest, hostWidth), middle));
}

// The strip's text wraps by the width it is given, and its height follows; it is placed again
// whenever the content, the other strips or its own height change.
void UpdateGate::placeConnectivity() {
    if (!host_ || !connectivity_) return;
    const int top = mapTo(host_->window(), QPoint(0, restart_->height() + maintenance_->height())).y() -
                    host_->mapTo(host_->window(), QPoint()).y();
    const int width = connectivityWidth(host_->width(), connectivity_->sizeHint().width());
    const QRect place((host_->width() - width) / 2, top, width, connectivity_->height());
    if (connectivity_->geometry() != place) connectivity_->setGeometry(place);
    connectivity_->raise();
}

bool UpdateGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Move || type == QEvent::LayoutRequest ||
        (watched == host_ && type == QEvent::ChildAdded))
        QTimer::singleShot(0, this, [self = QPointer<UpdateGate>(this)] {
            if (self) self->placeConnectivity();
        });
    return QWidget::eventFilter(watched, event);
}

void UpdateGate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeConnectivity();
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
