/*
 * Answers whether a category may be shown, from switches cached in memory, and mirrors them to the
 * platform. Stored values are read on first need, by a display check or a sync. Changes come in
 * through noteToggleChange, and scheduleServerSync leads to one syncNow after a quiet period.
 */
#include "app/services/notifications/notification_prefs.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/notifications/notifications_log.h"
#include "app/services/storage/preferences.h"

NotificationPrefs::NotificationPrefs(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// Loading overwrites a change noted earlier with the stored value. The two agree only because
// callers store a switch before they note it.
void NotificationPrefs::ensureLoaded() {
    if (loaded_) return;
    for (const NotificationSwitch& s : notification_category::switches())
        if (const auto v = http_.preferences().getBool(QLatin1String(s.preferenceKey))) switches_[s.category] = *v;
    loaded_ = true;
}

bool NotificationPrefs::shouldShow(NotificationCategory category) {
    if (category == NotificationCategory::alwaysShow) return true;
    ensureLoaded();
    return isOn(category);
}

void NotificationPrefs::noteToggleChange(NotificationCategory category, bool on) { switches_[category] = on; }

void NotificationPrefs::scheduleServerSync() {
    // Older timers are not cancelled but outnumbered: calls at 0, 500 and 1900 ms take numbers 1,
    // 2 and 3, and only the third timer, at 3900 ms, still matches and syncs.
    const quint64 seq = ++syncSeq_;
    Clock::singleShot(kSyncDebounceMs, this, [this, seq] {
        if (seq != syncSeq_) return;  // a later change re-armed the debounce
        startTask(QStringLiteral("NotificationPrefs.sync"), [this] { return syncNow(); });
    });
}

QCoro::Task<void> NotificationPrefs::syncNow() {
    ensureLoaded();
    if (http_.token().isEmpty()) co_return;
    Json body = Json::object();
    // A switch that was never stored is sent as true.
    for (const NotificationSwitch& s : notification_category::switches()) body[s.syncKey] = isOn(s.category);
    try {
        auto send = http_.send(PlatformRequest::post(QStringLiteral("/student/notif-prefs/sync"), PlatformHttp::encode(body)));
        co_await std::move(send);
        qCDebug(lcNotifications).noquote() << QStringLiteral("[NotifPrefs] synced %1 toggles to server").arg(body.size());
    } catch (const std::exception& e) {
        qCDebug(lcNotifications).noquote() << "[NotifPrefs] server sync failed: " + QString::fromUtf8(e.what());
    }
}
