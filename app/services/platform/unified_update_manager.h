#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "app/services/platform/patch_updater.h"

// The code-patch updater's state as the restart hint reads it.
enum class OTAPatchStatus { idle, checking, downloading, readyToRestart, dismissed };

// What a check the student asked for says, and whether restarting acts on it.
struct UpdateCheckResult {
    QString message;
    bool actionable = false;
};

namespace unified_update_manager {
// The installed build as the about screen's update panel shows it (a different record from the
// version-check reply).
struct UpdateInfo {
    QString version;      // empty when it cannot be read
    QString buildNumber;  // empty when it cannot be read
    // The release line the installer and its patches belong to, the same on every machine the
    // desktop build runs on; the analytics events name the same platform.
    QString platform = QStringLiteral("windows");
    QString channel = QStringLiteral("MSIX AppInstaller");
    std::optional<int> patchNumber;  // the patch now running
};
// The package facts the manager reads once.
struct PackageInfo {
    QString version;
    QString buildNumber;
};
}  // namespace unified_update_manager

// The state of code patches (fixes applied without a new installer, staged by the patch
// updater and taking effect at the next start) and the restart hint's visibility. The launch
// check runs silently; the about screen's check reports its outcome as a message. The desktop
// build plugs in `NoPatchUpdater`, so there the status only passes through `checking`.
class APP_EXPORT UnifiedUpdateManager : public QObject {
    Q_OBJECT
public:
    using PackageReader = std::function<QCoro::Task<unified_update_manager::PackageInfo>()>;

    static UnifiedUpdateManager& instance();
    // Separate managers for previews and tests; the app uses `instance()`. Without an updater
    // the build has no patch support.
    explicit UnifiedUpdateManager(QObject* parent = nullptr, std::unique_ptr<PatchUpdater> updater = {});
    ~UnifiedUpdateManager() override;

    OTAPatchStatus status() const { return status_; }
    void setStatus(OTAPatchStatus status);
    bool bannerVisible() const { return bannerVisible_; }
    int dismissals() const { return dismissals_; }
    // A patch was downloaded in this run or was waiting at launch.
    bool restartPending() const { return restartPending_; }
    // Where the package facts come from (the auto-updater's version by default); read once.
    void setPackageReader(PackageReader reader) { packageReader_ = std::move(reader); }

    // The silent launch check: `checking` while it runs, back to `idle` unless a restart waits.
    QCoro::Task<void> checkOnLaunch();
    // The check of the about screen: its outcome as a message ("App is up to date." when the
    // patch step has nothing to say).
    QCoro::Task<UpdateCheckResult> manualCheck();
    // The installed version, build and running patch.
    QCoro::Task<unified_update_manager::UpdateInfo> getInfo();
    // One dismissal of the normal hint; at "ota_max_dismissals" (default 2) the status becomes
    // `dismissed` for the rest of the run.
    void dismiss();
    // The home, profile, report and result screens call this when they open: the hint returns
    // while a patch waits and the dismissals of this run are below the limit.
    void onNaturalPause();

    bool isCriticalPatch() const;
    QString bannerTitle() const;
    QString bannerBody() const;
    QString criticalMessage() const;

    // Asks the platform to close the application; failures are swallowed.
    QCoro::Task<void> restartApp();
    void setRestarter(std::function<QCoro::Task<void>()> restarter) { restarter_ = std::move(restarter); }

signals:
    void statusChanged(OTAPatchStatus status);
    void bannerVisibleChanged(bool visible);

private:
    int maxDismissals() const;
    void setBannerVisible(bool visible);
    QCoro::Task<std::optional<UpdateCheckResult>> checkForPatch(bool silent);
    void markRestartPending();
    QCoro::Task<unified_update_manager::PackageInfo> pkg();

    std::unique_ptr<PatchUpdater> updater_;
    PackageReader packageReader_;
    std::optional<unified_update_manager::PackageInfo> package_;
    OTAPatchStatus status_ = OTAPatchStatus::idle;
    bool bannerVisible_ = true;
    int dismissals_ = 0;
    bool restartPending_ = false;
    std::function<QCoro::Task<void>()> restarter_;
};
