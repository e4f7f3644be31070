#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <memory>

// A platform facility that runs a task periodically while the app is in the background.
class APP_EXPORT BackgroundTaskScheduler {
public:
    struct Settings {
        int minimumIntervalMinutes = 15;
        bool stopOnTerminate = false;
        bool startOnBoot = true;
        bool enableHeadless = true;
        bool requiresUnmeteredNetwork = true;
        bool requiresBatteryNotLow = true;
        bool requiresCharging = false;
        bool requiresStorageNotLow = false;
        bool requiresDeviceIdle = false;
    };
    using TaskHandler = std::function<void(const QString& taskId)>;

    virtual ~BackgroundTaskScheduler() = default;
    // Throws when the platform has no scheduler or refuses the settings.
    virtual void configure(const Settings& settings, TaskHandler onTask, TaskHandler onTimeout) = 0;
    virtual void finish(const QString& taskId) = 0;
};

// Runs one sync cycle per background task of the platform's scheduler, and on demand: the
// offline-queue flush, the study-event upload, the draft posting and the notes prefetch, each
// step in turn, a failing step never stopping the next. The steps are replaceable (tests); an
// empty step is skipped.
class APP_EXPORT BackgroundSyncService : public QObject {
    Q_OBJECT
public:
    using Step = std::function<QCoro::Task<void>()>;
    struct Cycle {
        Step flushOfflineQueue;    // OfflineQueue.flush
        Step uploadStudyEvents;    // OfflineAnalyticsService.sync, then a flush of what it handed over
        Step postDrafts;           // DiscussionDraftService.postPending
        Step prefetchNotes;        // NotesPrefetchService.initialize, then its prefetch pass
    };

    static BackgroundSyncService& instance();
    explicit BackgroundSyncService(QObject* parent = nullptr);
    ~BackgroundSyncService() override;

    // Configures the scheduler once per process; never fails (a failure is logged once).
    QCoro::Task<void> initialize();
    // Runs one cycle now and waits for it; never fails.
    QCoro::Task<void> scheduleOneShot();

    Cycle& cycle() { return cycle_; }
    // The scheduler that raises the background tasks (TimerTaskScheduler in the program; without
    // one the cycle runs only on demand).
    void setScheduler(BackgroundTaskScheduler* scheduler) { scheduler_ = scheduler; }
    bool isConfigured() const { return configured_; }

    static BackgroundTaskScheduler::Settings taskSettings();

private:
    QCoro::Task<void> runSyncCycle();
    QCoro::Task<void> onBackgroundFetch(QString taskId);
    void onBackgroundFetchTimeout(const QString& taskId);
    static QCoro::Task<void> safe(Step step);

    bool configured_ = false;
    Cycle cycle_;
    BackgroundTaskScheduler* scheduler_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
