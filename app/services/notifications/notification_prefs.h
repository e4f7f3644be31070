#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QObject>

#include "app/services/notifications/notification_category.h"
#include "app/services/platform/platform_http.h"

// The student's on/off switch per notification category. The preferences screen stores each
// switch itself and then tells this service (`noteToggleChange`, `scheduleServerSync`); a burst
// of changes is mirrored to the platform once, two seconds after the last one.
class APP_EXPORT NotificationPrefs : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kSyncDebounceMs = 2000;

    explicit NotificationPrefs(PlatformHttp http, QObject* parent = nullptr);

    // Whether a push of the category may be shown (always for `alwaysShow`; an unset switch is on).
    bool shouldShow(NotificationCategory category);
    // Records a switch the caller already stored.
    void noteToggleChange(NotificationCategory category, bool on);
    // (Re)starts the debounce of the server sync.
    void scheduleServerSync();
    // POST "/student/notif-prefs/sync" with all seven switches (signed in only).
    QCoro::Task<void> syncNow();

private:
    void ensureLoaded();
    bool isOn(NotificationCategory category) const { return switches_.value(category, true); }

    PlatformHttp http_;
    QHash<NotificationCategory, bool> switches_;
    bool loaded_ = false;
    quint64 syncSeq_ = 0;
};
