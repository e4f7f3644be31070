#include "app/shell/update_gate.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/connectivity_banner.h"
#include "app/widgets/kit_text.h"
#include "app/shell/maintenance_banner.h"
#include "app/shell/restart_hint_banner.h"
#include "app/shell/strip_place.h"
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
    // A gate put into a window already on screen: the strip shows with it, as the other strips do.
    connectivity_->show();
    connectivity_->installEventFilter(this);
    if (host_ != this) host_->installEventFilter(this);
    restart_->installEventFilter(this);
    maintenance_->installEventFilter(this);
    // While the strip shows, the page under it may change without a word to the gate.
    follow_ = new QTimer(this);
    follow_->setInterval(kFollowMs);
    connect(follow_, &QTimer::timeout, this, &UpdateGate::placeConnectivity);
    placeConnectivity();
}

int UpdateGate::keptCorner(int hostWidth) { return std::max(160, hostWidth / 5); }

int UpdateGate::connectivityWidth(int hostWidth, int wanted) {
    const int middle = hostWidth - 2 * keptCorner(hostWidth);
    return std::clamp(wanted, std::min(kNarrowest, hostWidth), std::max(std::min(kNarrowest, hostWidth), middle));
}

// The strip's text wraps by the width it is given, and its height follows; a place too narrow
// for the whole text gives way to one further down that holds it. It is placed again
// whenever the content, the other strips or its own height change, and while it shows, as the
// page under it changes (another page comes on top, a clock's text grows).
void UpdateGate::placeConnectivity() {
    if (!host_ || !connectivity_) return;
    const int top = mapTo(host_->window(), QPoint(0, restart_->height() + maintenance_->height())).y() -
                    host_->mapTo(host_->window(), QPoint()).y();
    const int hostWidth = host_->width();
    StripPlace::Ask ask;
    ask.areaWidth = hostWidth;
    ask.top = top;
    ask.depth = kSearchDepth;
    ask.wanted = connectivityWidth(hostWidth, connectivity_->sizeHint().width());
    ask.whole = connectivity_->wholeWidth();
    ask.narrowest = std::min(kNarrowest, hostWidth);
    ask.height = std::max(connectivity_->height(), connectivity_->heightAt(ask.narrowest));
    if (connectivity_->showing()) ask.taken = takenOnPage(top);
    const QRect found = StripPlace::find(ask);
    const QRect place(found.topLeft(), QSize(found.width(), connectivity_->height()));
    if (connectivity_->geometry() != place) connectivity_->setGeometry(place);
    connectivity_->raise();
    if (follow_ && connectivity_->showing() != follow_->isActive()) connectivity_->showing() ? follow_->start() : follow_->stop();
}

namespace {
// A text shows where its own width puts it, not across all the room its row gave it (a top bar's
// title stretches to the actions).
QRect shownPart(const QWidget* w, const QRect& r) {
    Qt::Alignment align;
    int textWidth = 0;
    if (const auto* text = qobject_cast<const KitText*>(w)) {
        align = text->alignment();
        textWidth = text->sizeHint().width();
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        align = label->alignment();
        textWidth = label->sizeHint().width();
    } else {
        return r;
    }
    if (textWidth <= 0 || textWidth >= r.width()) return r;
    if (align & Qt::AlignRight) return QRect(r.right() + 1 - textWidth, r.top(), textWidth, r.height());
    if (align & Qt::AlignHCenter) return QRect(r.left() + (r.width() - textWidth) / 2, r.top(), textWidth, r.height());
    return QRect(r.topLeft(), QSize(textWidth, r.height()));
}
}  // namespace

// What the page shows in the rows the strip may take: its controls and every other widget that
// holds no widget of its own (a text, an icon, a clock), in the host's coordinates. Large pieces
// (the page itself, a scroll area, a background) are what the rest stands on, not what it shows.
QList<QRect> UpdateGate::takenOnPage(int top) const {
    QList<QRect> taken;
    const QRect band(0, top, host_->width(), kSearchDepth + kBandMargin);
    const auto ours = [this](const QWidget* w) {
        return w == connectivity_ || connectivity_->isAncestorOf(w) || w == restart_ || restart_->isAncestorOf(w) ||
               w == maintenance_ || maintenance_->isAncestorOf(w);
    };
    const auto holdsWidgets = [](const QWidget* w) {
        for (const QObject* child : w->children())
            if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return true;
        return false;
    };
    for (QWidget* w : host_->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || ours(w)) continue;
        const QRect r(w->mapTo(host_, QPoint()), w->size());
        if (!r.intersects(band) || r.height() > kSearchDepth) continue;
        if (w->focusPolicy() == Qt::NoFocus && holdsWidgets(w)) continue;
        taken.append(shownPart(w, r));
    }
    return taken;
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
