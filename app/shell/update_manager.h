#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/services/platform/update_info.h"

class DesktopUpdater;
class VersionCheckService;

// The dialog side of the version check: the maintenance dialog and, for every update offer,
// the Windows update flows. The update gate runs it after the first frame (at most every six
// hours, not during an exam); the settings screen runs it forced. The services come from the
// context's app scope.
class APP_EXPORT UpdateManager {
public:
    // The info it fetched, the last one when it did not ask, nothing when the fetch failed.
    static QCoro::Task<std::optional<UpdateInfo>> checkAndHandle(QPointer<QWidget> context, bool force = false);
    static QCoro::Task<std::optional<UpdateInfo>> checkAndHandle(QPointer<QWidget> context, bool force, VersionCheckService* versions,
                                                                 DesktopUpdater* updater);
    // Once per process: prepares the desktop updater's feed when the server says this build
    // updates itself. Shows nothing and leaves the dialog throttle alone.
    static QCoro::Task<void> bootstrap(VersionCheckService* versions, DesktopUpdater* updater);
    // "major.minor.patch[+build]" compared part by part as numbers; negative, 0 or positive.
    static int compareVersions(const QString& a, const QString& b);
    // "Estimated back online at 2026-03-01 14:05:09.000." in local time.
    static QString estimateLine(const QDateTime& end);
    static void resetForTesting();

private:
    static QCoro::Task<void> dispatch(QPointer<QWidget> context, UpdateInfo info, VersionCheckService* versions, DesktopUpdater* updater);
    static QCoro::Task<void> showMaintenance(QPointer<QWidget> context, UpdateInfo info, VersionCheckService* versions,
                                             DesktopUpdater* updater);
};

// Blocks the app with "Update required" when its version is below the remote
// "force_update_min_version"; once per run. The dialog cannot be closed: its one action opens
// the desktop download page and leaves it on screen until a newer version is started.
class APP_EXPORT ForceUpdateGate {
public:
    static QCoro::Task<void> checkAndBlock(QPointer<QWidget> context);
    // The numbers of a version: the text before "+" and "-", split at "."; a piece that is not
    // a number counts as 0.
    static QList<qint64> numericParts(const QString& version);
    // Negative, 0 or positive as `a` is below, equal to or above `b`; missing parts count as 0,
    // so "26.0.0+72" equals "26.0.0" and "25.12" is below "26".
    static int compareSemver(const QString& a, const QString& b);
    // The desktop download page on the product's content host.
    static QString storeUrl();
    static void resetForTesting();

private:
    static QCoro::Task<void> showBlockingDialog(QPointer<QWidget> context);
    static QCoro::Task<void> openStore();
};
