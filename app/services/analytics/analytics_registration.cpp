#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"

namespace analytics_registration {

namespace {

QCoro::Task<void> initializeAnalyticsThenSync() {
    auto& analytics = OfflineAnalyticsService::instance();
    auto init = analytics.initialize();
    co_await std::move(init);
    auto sync = analytics.sync();
    co_await std::move(sync);
}

// Every report of the status "online" hands the study events and the pending drafts to the
// offline queue again, for the life of the process.
void replayStudyDataWhenOnline() {
    QObject::connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, QCoreApplication::instance(),
                     [](ConnectionStatus status) {
                         if (status != ConnectionStatus::online) return;
                         startTask(QStringLiteral("OfflineAnalyticsService.sync"), []() -> QCoro::Task<void> {
                             auto sync = OfflineAnalyticsService::instance().sync();
                             co_await std::move(sync);
                         });
                         startTask(QStringLiteral("DiscussionDraftService.postPending"), []() -> QCoro::Task<void> {
                             auto post = DiscussionDraftService::instance().postPending();
                             co_await std::move(post);
                         });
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
