// The offline queue under load: enqueue N writes (default 1,000), then flush them to the
// sandbox's echo route. Prints the time of each phase and the rows per second.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/helpers/end_points.h"
#include "app/services/sync/offline_queue.h"
#include "bench_sandbox.h"
#include "tests/support/await_task.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    BenchSandbox sandbox;
    if (!sandbox.start()) return 1;
    auto& queue = OfflineQueue::instance();
    queue.resetForTesting();

    auto start = SteadyClock::now();
    for (int i = 0; i < rows; ++i) {
        queue.enqueue(QStringLiteral("bench:%1").arg(i), QueuedMethod::post, QStringLiteral("bench"),
                      QUrl(EndPoints::api(QStringLiteral("/echo/bench/%1").arg(i))),
                      Json{{"index", i}, {"text", "an answer saved while offline"}},
                      HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "bench-token"}});
    }
    const double enqueueMs = msSince(start);

    start = SteadyClock::now();
    int accepted = 0;
    for (int pass = 0; pass < rows && queue.pendingCount() > 0; ++pass) {
        const int sent = testing_support::awaitTask(queue.flush(), 600000);
        if (sent == 0) break;
        accepted += sent;
    }
    const double flushMs = msSince(start);

    std::printf("enqueue %d rows: %.1f ms (%.0f rows/s)\n", rows, enqueueMs, rows * 1000.0 / enqueueMs);
    std::printf("flush %d rows to the sandbox: %.1f ms (%.0f rows/s), %d accepted, %d pending\n", rows, flushMs,
                accepted * 1000.0 / flushMs, accepted, queue.pendingCount());
    return accepted == rows ? 0 : 1;
}
