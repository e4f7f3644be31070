#include <QCoreApplication>
#include <QDebug>

#include "app/core/module_registry.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/sync/offline_queue.h"

namespace analytics_registration {

namespace {

// Handing rows to the offline queue does not send them: the queue replays at start and when a
// connection returns, both of which may already have passed. While online the queue is flushed
// right after the hand-over, so the rows go out now instead of waiting for the next reconnection
// (and the "waiting to sync" banner does not stand for nothing).
QCoro::Task<void> flushQueueIfOnline(bool online) {
    if (!online) co_return;
    auto flush = OfflineQueue::instance().flush();
    co_await std::move(flush);
}

QCoro::Task<void> initializeAnalyticsThenSync() {
    auto& analytics = OfflineAnalyticsService::instance();
    auto init = analytics.initialize();
    co_await std::move(init);
    auto sync = analytics.sync();
    co_await std::move(sync);
    auto flush = flushQueueIfOnline(NetworkService::instance().status() == ConnectionStatus::online);
    co_await std::move(flush);
}

// A failing hand-over of one kind does not hold back the other, nor the rows already queued.
QCoro::Task<void> handOverStudyDataThenFlush() {
    try {
        auto sync = OfflineAnalyticsService::instance().sync();
        co_await std::move(sync);
    } catch (const std::exception& e) {
        qWarning().noquote() << "OfflineAnalyticsService sync failed:" << e.what();
    }
    try {
        auto post = DiscussionDraftService::instance().postPending();
        co_await std::move(post);
    } catch (const std::exception& e) {
        qWarning().noquote() << "DiscussionDraftService post failed:" << e.what();
    }
    auto flush = flushQueueIfOnline(true);
    co_await std::move(flush);
}

// Every report of the status "online" hands the study events and the pending drafts to the
// offline queue again, for the life of the process, and sends them.
void replayStudyDataWhenOnline() {
    QObject::connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, QCoreApplication::instance(),
                     [](ConnectionStatus status) {
                         if (status != ConnectionStatus::online) return;
                         startTask(QStringLiteral("OfflineAnalyticsService.sync + DiscussionDraftService.postPending"),
                                   &handOverStudyDataThenFlush);
                     });
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addBackgroundTask(QStringLiteral("OfflineAnalyticsService.initialize then sync"), [] {
        startTask(QStringLiteral("OfflineAnalyticsService.initialize"), &initializeAnalyticsThenSync);
    });
    registry.addBackgroundTask(QStringLiteral("DiscussionDraftService.initialize"), [] {
        startTask(QStringLiteral("DiscussionDraftService.initialize"), [] { return DiscussionDraftService::instance().initialize(); });
    });
    registry.addBackgroundTask(
        QStringLiteral("connection status online → OfflineAnalyticsService.sync + DiscussionDraftService.postPending"),
        &replayStudyDataWhenOnline);
}

}  // namespace analytics_registration
