#include "app/services/recovery/background_sync_service.h"

#include <stdexcept>

#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/recovery/recovery_log.h"
#include "app/services/sync/offline_queue.h"

namespace {

void log(const QString& line) { qCDebug(lcRecovery).noquote() << line; }

QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

BackgroundSyncService& BackgroundSyncService::instance() {
    static BackgroundSyncService* service = new BackgroundSyncService();
    return *service;
}

BackgroundSyncService::BackgroundSyncService(QObject* parent) : QObject(parent) {
    cycle_.flushOfflineQueue = []() -> QCoro::Task<void> {
        auto flush = OfflineQueue::instance().flush();
        co_await std::move(flush);
    };
    // The study events are handed to the queue after the cycle's flush: they are sent at once,
    // so a hand-over of the background's own batches never waits in the queue beside the
    // student's writes (where the banner would count it as their action waiting to sync).
    cycle_.uploadStudyEvents = []() -> QCoro::Task<void> {
        auto sync = OfflineAnalyticsService::instance().sync();
        const int handedOver = co_await std::move(sync);
        if (handedOver == 0) co_return;
        auto flush = OfflineQueue::instance().flush();
        co_await std::move(flush);
    };
    cycle_.postDrafts = []() -> QCoro::Task<void> {
        auto post = DiscussionDraftService::instance().postPending();
        co_await std::move(post);
    };
    // The pass is only started: it runs on by itself, as the Wi-Fi events' passes do.
    cycle_.prefetchNotes = []() -> QCoro::Task<void> {
        auto& notes = NotesPrefetchService::instance();
        auto init = notes.initialize();
        co_await std::move(init);
        notes.startPrefetchPass();
    };
}

BackgroundSyncService::~BackgroundSyncService() { alive_.reset(); }

BackgroundTaskScheduler::Settings BackgroundSyncService::taskSettings() { return BackgroundTaskScheduler::Settings{}; }

QCoro::Task<void> BackgroundSyncService::initialize() {
    if (configured_) co_return;
    configured_ = true;
    try {
        if (!scheduler_) throw std::runtime_error("no background task scheduler on this platform");
        scheduler_->configure(
            taskSettings(), [this](const QString& taskId) { onBackgroundFetch(taskId); },
            [this](const QString& taskId) { onBackgroundFetchTimeout(taskId); });
    } catch (const std::exception& e) {
        log(QStringLiteral("[BackgroundSync] initialize failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> BackgroundSyncService::onBackgroundFetch(QString taskId) {
    const std::weak_ptr<bool> alive = alive_;
    std::exception_ptr failure;
    try {
        auto cycle = runSyncCycle();
        co_await std::move(cycle);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) co_return;
    if (failure) log(QStringLiteral("[BackgroundSync] cycle failed: ") + errorText(failure));
    if (scheduler_) scheduler_->finish(taskId);
}

void BackgroundSyncService::onBackgroundFetchTimeout(const QString& taskId) {
    log(QStringLiteral("[BackgroundSync] task ") + taskId + QStringLiteral(" timed out"));
    if (scheduler_) scheduler_->finish(taskId);
}

QCoro::Task<void> BackgroundSyncService::scheduleOneShot() {
    try {
        auto cycle = runSyncCycle();
        co_await std::move(cycle);
    } catch (const std::exception& e) {
        log(QStringLiteral("[BackgroundSync] scheduleOneShot failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> BackgroundSyncService::safe(Step step) {
    if (!step) co_return;
    try {
        auto task = step();
        co_await std::move(task);
    } catch (...) {
        // A failing step never stops the cycle; each service logs its own failures.
    }
}

QCoro::Task<void> BackgroundSyncService::runSyncCycle() {
    // The steps are copied first, so a cycle runs to its end with the steps it started with.
    const Cycle steps = cycle_;
    for (const Step* step : {&steps.flushOfflineQueue, &steps.uploadStudyEvents, &steps.postDrafts, &steps.prefetchNotes}) {
        auto run = safe(*step);
        co_await std::move(run);
    }
}
