#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace engine { class Messenger; }

// The desktop auto-updater and the URL launcher as the update flows use them. The updater
// plug-in reads an appcast feed and installs a signed installer; it has no timer of its own,
// so the hourly schedule lives here and only announces that a background check is due (the
// shell runs it with a window to show its prompt in).
class APP_EXPORT DesktopUpdater : public QObject {
    Q_OBJECT
public:
    // `messenger` null means the app's.
    explicit DesktopUpdater(engine::Messenger* messenger = nullptr, QObject* parent = nullptr);

    // Throws when the plug-in refuses the feed (not http(s)) or is missing.
    QCoro::Task<void> setFeedUrl(QString url);
    // Starts (or restarts) the repeating schedule; 0 or less stops it.
    void setScheduledCheckInterval(int seconds);
    int scheduledCheckIntervalSeconds() const { return timer_.isActive() ? timer_.interval() / 1000 : 0; }

    // The feed's answer: "updateAvailable", "latestVersion", "releaseNotes", …; throws when
    // there is no feed, the feed cannot be read, or the plug-in is missing.
    QCoro::Task<QVariantMap> check();
    // Downloads and starts the installer of the newest version found by `check`.
    QCoro::Task<void> install();

    // Opens `url` in the system's browser or the app its scheme belongs to; false when the
    // launcher refused it or failed.
    QCoro::Task<bool> openExternal(QString url);

signals:
    void scheduledCheckDue();

private:
    engine::Messenger* messenger_;
    QTimer timer_;
};
