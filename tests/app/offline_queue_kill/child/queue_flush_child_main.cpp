// A child process for the kill loop of the offline queue. It queues <rows> writes (keys
// "<prefix>-<n>") to the sandbox's echo endpoint in the notes.db of <folder>, prints "flushing"
// and replays the queue (what earlier, killed runs left in it too); once the flush is done it
// prints "done <ms> <accepted>". The test kills it with SIGKILL during the flush and compares
// the rows left pending with the writes the server accepted.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <cstdio>

#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "tests/support/await_task.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const int rows = QByteArray(argv[4]).toInt();
    AppSupportFolder::setPath(folder);
    Preferences::instance().open(folder + QStringLiteral("/preferences.json"));
    Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-kill"));
    // The queue sends nothing without a sign-in: every row goes with the token of the moment.
    Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-kill"));
    HttpHeaders headers;
    headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    for (int n = 1; n <= rows; ++n)
        OfflineQueue::instance().enqueue(QStringLiteral("%1-%2").arg(prefix).arg(n), QueuedMethod::post, QStringLiteral("kill_loop"),
                                         QUrl(base + QStringLiteral("/api/echo/kill")), Json{{"n", n}}, headers);
    std::printf("flushing\n");
    std::fflush(stdout);
    QElapsedTimer took;
    took.start();
    const int accepted = testing_support::awaitTask(OfflineQueue::instance().flush(), 60000);
    std::printf("done %lld %d\n", static_cast<long long>(took.elapsed()), accepted);
    std::fflush(stdout);
    return 0;
}
