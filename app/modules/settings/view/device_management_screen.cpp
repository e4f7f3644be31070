#include "app/modules/settings/view/device_management_screen.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/widgets/handoff_settings_section.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

DeviceManagementScreen::DeviceManagementScreen(DevicePresence* presence, QWidget* parent) : QWidget(parent), presence_(presence) {
    setObjectName(QStringLiteral("DeviceManagementScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Logged-in devices"), this));
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(body_, 1);
    // state_ starts as loading, so the skeleton is in place before the first request. body_ must
    // already exist.
    rebuild();
}

void DeviceManagementScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come more than once, for instance when a minimised window is restored, but
    // the automatic load runs once.
    if (started_) return;
    started_ = true;
    // A service passed to the constructor takes precedence over the one found in the scope.
    if (!presence_) presence_ = AppScope::find<DevicePresence>(this);
    startTask(QStringLiteral("DeviceManagement.load"), reload());
}

QCoro::Task<void> DeviceManagementScreen::reload() {
    QPointer<DeviceManagementScreen> self(this);
    state_ = State::loading;
    rebuild();
    // An unset value means the list could not be read, while a set but empty list means there are
    // no devices. Without a service it stays unset, so the page ends in the failed state.
    std::optional<QList<HandoffDeviceRow>> rows;
    if (presence_) {
        auto list = presence_->listDevices();
        rows = co_await std::move(list);
    }
    // The page may be gone after the wait, and every line below touches its members.
    if (!self) co_return;
    devices_ = rows.value_or(QList<HandoffDeviceRow>{});
    // This device first, then the most recently seen: the platform lists them in no set order.
    std::stable_sort(devices_.begin(), devices_.end(), [](const HandoffDeviceRow& a, const HandoffDeviceRow& b) {
        // When exactly one of the two is the current device it goes first, whatever its time. If
        // this device was seen on Monday and others on Tuesday and Wednesday, the order is this
        // one, Wednesday, Tuesday.
        if (a.isCurrent != b.isCurrent) return a.isCurrent;
        // A row without a time is compared as an invalid QDateTime, which ranks below every valid
        // one, so it lands at the end.
        return a.lastSeen.value_or(QDateTime()) > b.lastSeen.value_or(QDateTime());
    });
    // Failure is tested first because devices_ is empty in that case too and would otherwise be
    // taken for "no devices".
    state_ = !rows ? State::failed : devices_.isEmpty() ? State::empty : State::listed;
    rebuild();
    emit loaded();
}

void DeviceManagementScreen::rebuild() {
    if (shown_) {
        body_->removeWidget(shown_);
        // Deletion is put off because the click on "Try again" can lead straight here through
        // reload(), while the button being replaced is still handling that click.
        shown_->deleteLater();
    }
    switch (state_) {
    case State::loading: shown_ = new SkeletonList(3, 64, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), this); break;
    case State::listed: shown_ = buildList(); break;
    case State::empty:
        shown_ = buildNotice(QStringLiteral("devices_other"), QStringLiteral("No devices yet"),
                             QStringLiteral("The devices you sign in on appear here."), false);
        break;
    case State::failed:
        shown_ = buildNotice(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load your devices"),
                             QStringLiteral("Check your connection and try again."), true);
        break;
    }
    body_->addWidget(shown_, 1);
}

// The whole tree hangs under host, so deleting that one widget in rebuild() removes the scroll
// area, card and rows with it.
QWidget* DeviceManagementScreen::buildList() {
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("devicesList"));
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s8);
    outer->addWidget(page.area, 1);
    page.column->addWidget(sheet_parts::text(QStringLiteral("YOUR DEVICES"),
                                             [](const QObject* c) { return sheet_parts::weighted(AppTokens::overline(c), 800).withColor(AppTokens::muted(c)); },
                                             page.body));
    auto* card = new settings_parts::Card(page.body);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    rows->setSpacing(Space::s12);
    for (const HandoffDeviceRow& device : devices_) rows->addWidget(HandoffSettingsSection::deviceRow(device, card));
    page.column->addWidget(card);
    page.column->addStretch(1);
    return host;
}

// The retry flag decides both the button and the object name. Without it action stays null and the
// notice is named as the empty state.
QWidget* DeviceManagementScreen::buildNotice(const QString& icon, const QString& title, const QString& message, bool retry) {
    QWidget* action = nullptr;
    if (retry) {
        auto* button = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Try again"), {},
                                     [this] { startTask(QStringLiteral("DeviceManagement.retry"), reload()); }, 40, this);
        button->setObjectName(QStringLiteral("devicesRetry"));
        button->setAccessibleName(QStringLiteral("Try again"));
        action = button;
    }
    auto* notice = new EmptyState(icon, title, message, action, this);
    notice->setObjectName(retry ? QStringLiteral("devicesError") : QStringLiteral("devicesEmpty"));
    return notice;
}
