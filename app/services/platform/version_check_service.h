#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "app/services/platform/platform_http.h"
#include "app/services/platform/update_info.h"

// What the passive views (home banner, drawer footer) show about updates.
struct APP_EXPORT AppUpdateStatus {
    QString currentVersion;
    std::optional<QString> latestVersion;
    bool updateAvailable = false;
    bool forceUpdate = false;
    bool optionalUpdate = false;
    std::optional<QString> storeUrl;
    std::optional<QString> releaseNotes;
};

// The two clients of the version check. `checkForDialogs` drives the update and maintenance
// dialogs: at most once per 6 h, not during an exam unless forced. `status` feeds the passive
// views: merged with the minimum supported version, at most once a day, one check for all
// callers. Either throttle is used up also when the server cannot be reached: the dialog check
// marks its time before it asks, the status check once its merge has run, whatever its two
// requests gave.
class APP_EXPORT VersionCheckService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDialogIntervalMs = 6LL * 3600 * 1000;
    static constexpr qint64 kStatusIntervalMs = 24LL * 3600 * 1000;
    static constexpr const char* kDialogCheckKey = "update_manager_last_check_at";
    static constexpr const char* kStatusCheckKey = "app_last_update_check_at";

    struct Sources {
        std::function<QString()> installedVersion;
        std::function<bool()> examRunning;
    };

    VersionCheckService(PlatformHttp http, Sources sources, QObject* parent = nullptr);

    // The info it fetched, `lastInfo` when it did not ask, or nothing when the fetch failed.
    QCoro::Task<std::optional<UpdateInfo>> checkForDialogs(bool force = false);
    // The start-up read (no throttle, kept as `lastInfo`) that tells whether to prepare the
    // desktop updater's feed.
    QCoro::Task<std::optional<UpdateInfo>> fetchForBootstrap();
    std::optional<UpdateInfo> lastInfo() const { return lastInfo_; }
    bool dialogCheckDue() const;

    QCoro::Task<AppUpdateStatus> status();

    // GET "/app/version-check?platform=windows&app_version=…" with no headers, 15 s for each
    // try and the usual retries; nothing on any failure.
    QCoro::Task<std::optional<UpdateInfo>> fetch();
    // The same request through the capability-carrying shim within `timeoutMs` for the whole
    // call (the passive views' read): its decoded reply object, or nothing on any failure.
    QCoro::Task<std::optional<Json>> fetchReply(qint64 timeoutMs);
    // GET "/app-meta/version-gate": the minimum supported version, or nothing.
    QCoro::Task<std::optional<QString>> fetchMinVersion();

signals:
    void statusReady();

private:
    QCoro::Task<AppUpdateStatus> runStatusCheck();
    AppUpdateStatus baseStatus() const;
    bool due(const char* key, qint64 intervalMs) const;
    QString versionCheckPath() const;

    PlatformHttp http_;
    Sources sources_;
    std::optional<UpdateInfo> lastInfo_;
    std::optional<AppUpdateStatus> status_;
    bool statusInFlight_ = false;
};
