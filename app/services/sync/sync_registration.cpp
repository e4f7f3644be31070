#include "app/core/module_registry.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/services/cache/cached_http.h"
#include "app/services/sync/offline_queue.h"
#include "app/services/sync/sync_engine.h"

namespace sync_registration {

void registerModule(ModuleRegistry& registry) {
    StartupSteps& s = registry.startup();
    s.installStaleCachePurge = [] {
        OfflineQueue::setPurgeHook([]() -> QCoro::Task<int> { co_return CachedHttp::purgeStale(); });
    };
    // Listening loads the host's network-information backend (D-Bus and a Qt plug-in), which the
    // window need not wait for: the listener starts after the first frame.
    // With the link listener, a held write goes as soon as the server can take it: when the
    // connection judge says the network is back (the link may never have gone), and on the
    // queue's own retries meanwhile.
    registry.addBackgroundTask(QStringLiteral("OfflineQueue.startConnectivityListener"), [] {
        OfflineQueue& queue = OfflineQueue::instance();
        queue.startConnectivityListener();
        queue.setAutoRetry(true);
        // A write the server took while the judge still says offline or slow: it measures again
        // now, so the offline notice goes with the first answer that reached the server.
        QObject::connect(&queue, &OfflineQueue::serverTookAWrite, &NetworkService::instance(), [] {
            NetworkService& network = NetworkService::instance();
            if (network.status() == ConnectionStatus::online) return;
            startTask(QStringLiteral("NetworkService.recheck after a write"), [&network]() -> QCoro::Task<void> {
                auto measured = network.recheck();
                co_await std::move(measured);
            });
        });
        QObject::connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, &queue, [&queue](ConnectionStatus status) {
            if (status != ConnectionStatus::online || queue.pendingCount() == 0) return;
            startTask(QStringLiteral("OfflineQueue.flush on reconnection"), [&queue]() -> QCoro::Task<void> {
                auto flush = queue.flush();
                co_await std::move(flush);
            });
        });
    });
    // Pending "exam_batch_save" rows were reported saved to the exam: they are replayed with the
    // rest instead of being deleted.
    registry.addBackgroundTask(QStringLiteral("OfflineQueue.flush"), [] {
        startTask(QStringLiteral("OfflineQueue.flush"), []() -> QCoro::Task<void> {
            auto flush = OfflineQueue::instance().flush();
            co_await std::move(flush);
        });
    });
    registry.addBackgroundTask(QStringLiteral("SyncEngine.init"),
                               [] { startTask(QStringLiteral("SyncEngine.init"), [] { return SyncEngine::instance().init(); }); });
}

}  // namespace sync_registration
