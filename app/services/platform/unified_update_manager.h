#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>

// The code-patch updater's state as the restart hint reads it.
enum class OTAPatchStatus { idle, checking, downloading, readyToRestart, dismissed };

// The state of code patches (fixes applied without a new installer) and the restart hint's
// visibility. This desktop client never downloads or runs code patches: updates come only
// through the desktop updater, so the launch check finds nothing and the status stays `idle`
// unless a trusted in-process source sets it. Dismissals, natural pauses and the remote texts
// follow the rules of the hint all the same.
class APP_EXPORT UnifiedUpdateManager : public QObject {
    Q_OBJECT
public:
    static UnifiedUpdateManager& instance();
    // Separate managers for previews and tests; the app uses `instance()`.
    explicit UnifiedUpdateManager(QObject* parent = nullptr);

    OTAPatchStatus status() const { return status_; }
    void setStatus(OTAPatchStatus status);
    bool bannerVisible() const { return bannerVisible_; }
    int dismissals() const { return dismissals_; }

    // The launch check: `checking` while it runs, then back to `idle` (no patch is fetched).
    QCoro::Task<void> checkOnLaunch();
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

    OTAPatchStatus status_ = OTAPatchStatus::idle;
    bool bannerVisible_ = true;
    int dismissals_ = 0;
    std::function<QCoro::Task<void>()> restarter_;
};
