/*
 * Wires the connectivity views to the app's shared network judge, offline queue, exam mode and
 * link monitor. A flush runs as a started coroutine that absorbs standard exceptions, so a failed
 * replay does not spread to the caller.
 */
#include "app/widgets/connectivity_sources.h"

#include <QCoroTask>

#include "app/core/task_starter.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/sync/offline_queue.h"

namespace {
QCoro::Task<void> flushQueue() {
    try {
        auto task = OfflineQueue::instance().flush();
        co_await std::move(task);
    } catch (const std::exception&) {
        // The queue logs its own failures; the banner stays as the queue's state says.
    }
}
}  // namespace

ConnectivitySources ConnectivitySources::app() {
    // fixedStatus stays empty, so status() follows the judge.
    ConnectivitySources s;
    s.network = &NetworkService::instance();
    s.queue = &OfflineQueue::instance();
    s.flush = [] { startTask("OfflineQueue.flush", flushQueue()); };
    s.suppressBanner = [](bool offline) { return ExamModeService::instance().shouldSuppressConnectivityBanner(offline); };
    s.links = &ConnectivityMonitor::instance();
    return s;
}
