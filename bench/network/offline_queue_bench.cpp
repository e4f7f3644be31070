// The offline queue under load: enqueue N writes (default 1,000), insert the same rows into a
// table of the same shape with plain one-statement inserts, then flush the queue to the
// sandbox's echo route, and post the same rows one after another through a bare
// QNetworkAccessManager (the floor of any replay that keeps the queue's order). Each run uses a fresh database; the phases are timed over several runs
// (default 5) and printed as min / median / max, the enqueue-to-insert ratio last.
//   bench_network_offline_queue [rows] [runs]
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QDir>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <vector>

#include "app/helpers/end_points.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "bench_sandbox.h"
#include "tests/support/await_task.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The process's CPU time: on a busy machine the wall times above swing with the disk and the
// other loads, while the CPU a phase spends is what the queue's own work costs.
double cpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void printSpread(const char* what, const Spread& s, int rows) {
    std::printf("%-34s min %8.1f  median %8.1f  max %8.1f ms  (median %.3f ms a row)\n", what, s.min, s.median, s.max,
                s.median / rows);
}

Json bodyOf(int i) { return Json{{"index", i}, {"text", "an answer saved while offline"}}; }

QUrl urlOf(int i) { return QUrl(EndPoints::api(QStringLiteral("/echo/bench/%1").arg(i))); }

// Enqueues `rows` writes; gives the whole time and the time of the first and last tenth.
struct EnqueueTimes {
    double total = 0, firstTenth = 0, lastTenth = 0;
};

EnqueueTimes enqueueRows(int rows) {
    OfflineQueue& queue = OfflineQueue::instance();
    const int tenth = std::max(1, rows / 10);
    EnqueueTimes t;
    const auto start = SteadyClock::now();
    auto chunk = start;
    for (int i = 0; i < rows; ++i) {
        queue.enqueue(QStringLiteral("bench:%1").arg(i), QueuedMethod::post, QStringLiteral("bench"), urlOf(i), bodyOf(i),
                      HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "bench-token"}});
        if (i + 1 == tenth) t.firstTenth = msSince(chunk);
        if (i + 1 == rows - tenth) chunk = SteadyClock::now();
    }
    t.lastTenth = msSince(chunk);
    t.total = msSince(start);
    return t;
}

// The same rows as plain inserts (one prepared statement, one commit each) into a table of the
// queue's shape: what storing them costs without the queue's rules.
double insertRows(int rows) {
    SQLite::Database& db = AppDatabase::instance().database();
    db.exec("CREATE TABLE IF NOT EXISTS plain_rows (id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL, "
            "url TEXT NOT NULL, headers_json TEXT, body_json TEXT, idempotency_key TEXT, tag TEXT, "
            "created_at INTEGER NOT NULL, retry_count INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'pending', "
            "owner_id TEXT NOT NULL DEFAULT '', auth_scheme TEXT)");
    SQLite::Statement insert(db, "INSERT INTO plain_rows (method, url, headers_json, body_json, idempotency_key, tag, "
                                 "created_at, owner_id, auth_scheme) VALUES ('POST', ?, ?, ?, ?, 'bench', ?, 'bench-user', '')");
    const auto start = SteadyClock::now();
    for (int i = 0; i < rows; ++i) {
        insert.reset();
        insert.bind(1, urlOf(i).toString(QUrl::FullyEncoded).toStdString());
        insert.bind(2, std::string(R"({"Content-Type":"application/json","X-Client-Timestamp":"0"})"));
        insert.bind(3, bodyOf(i).dump());
        insert.bind(4, QStringLiteral("bench:%1").arg(i).toStdString());
        insert.bind(5, static_cast<int64_t>(i));
        insert.exec();
    }
    return msSince(start);
}

// Flushes until the queue is empty; gives the time and the rows accepted.
std::pair<double, int> flushAll(int rows) {
    OfflineQueue& queue = OfflineQueue::instance();
    const auto start = SteadyClock::now();
    int accepted = 0;
    for (int pass = 0; pass < rows && queue.pendingCount() > 0; ++pass) {
        const int sent = testing_support::awaitTask(queue.flush(), 600000);
        if (sent == 0) break;
        accepted += sent;
    }
    return {msSince(start), accepted};
}

// The same rows posted one at a time, each after the last one's reply, through a bare
// QNetworkAccessManager with the headers a replay sends: Qt's own cost of a request and its
// reply, which a flush that keeps the queue's order pays for every row.
double postRowsBare(int rows) {
    QNetworkAccessManager manager;
    const auto start = SteadyClock::now();
    for (int i = 0; i < rows; ++i) {
        QNetworkRequest request(urlOf(i));
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Authorization", "bench-token");
        request.setRawHeader("X-Idempotency-Key", QStringLiteral("bench:%1").arg(i).toUtf8());
        request.setTransferTimeout(0);
        QNetworkReply* reply = manager.post(request, QByteArray::fromStdString(bodyOf(i).dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        reply->deleteLater();
    }
    return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    BenchSandbox sandbox;
    if (!sandbox.start()) return 1;
    OfflineQueue& queue = OfflineQueue::instance();
    // The queue sends only with a token to sign the rows with: the bench's stands for it.
    Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("bench-token"));

    std::vector<double> enqueueMs, insertMs, flushMs, firstTenthMs, lastTenthMs, enqueueCpu, insertCpu, flushCpu, bareMs, bareCpu;
    bool allAccepted = true;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        AppDatabase::instance().open(QDir(dir.path()).filePath(QStringLiteral("notes.db")));
        queue.resetForTesting();
        double cpu = cpuMs();
        const EnqueueTimes enqueued = enqueueRows(rows);
        enqueueCpu.push_back(cpuMs() - cpu);
        enqueueMs.push_back(enqueued.total);
        firstTenthMs.push_back(enqueued.firstTenth);
        lastTenthMs.push_back(enqueued.lastTenth);
        cpu = cpuMs();
        insertMs.push_back(insertRows(rows));
        insertCpu.push_back(cpuMs() - cpu);
        cpu = cpuMs();
        const auto [ms, accepted] = flushAll(rows);
        flushCpu.push_back(cpuMs() - cpu);
        flushMs.push_back(ms);
        cpu = cpuMs();
        bareMs.push_back(postRowsBare(rows));
        bareCpu.push_back(cpuMs() - cpu);
        allAccepted = allAccepted && accepted == rows && queue.pendingCount() == 0;
        AppDatabase::instance().close();
    }

    std::printf("%d rows, %d runs, fresh database each run\n", rows, runs);
    printSpread("enqueue", spreadOf(enqueueMs), rows);
    printSpread("plain inserts of the same rows", spreadOf(insertMs), rows);
    printSpread("flush to the sandbox", spreadOf(flushMs), rows);
    printSpread("enqueue, CPU", spreadOf(enqueueCpu), rows);
    printSpread("plain inserts, CPU", spreadOf(insertCpu), rows);
    printSpread("flush, CPU of this process", spreadOf(flushCpu), rows);
    printSpread("bare posts, one at a time", spreadOf(bareMs), rows);
    printSpread("bare posts, CPU of this process", spreadOf(bareCpu), rows);
    const int tenth = std::max(1, rows / 10);
    std::printf("enqueue growth: first tenth %.3f ms a row, last tenth %.3f ms a row (medians)\n",
                spreadOf(firstTenthMs).median / tenth, spreadOf(lastTenthMs).median / tenth);
    std::vector<double> flushRatios;
    for (int run = 0; run < runs; ++run) flushRatios.push_back(flushMs[run] / bareMs[run]);
    const Spread flushRatio = spreadOf(flushRatios);
    std::printf("ratio flush / bare posts: median %.2fx (min %.2fx, max %.2fx)\n", flushRatio.median, flushRatio.min,
                flushRatio.max);
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) ratios.push_back(enqueueMs[run] / insertMs[run]);
    const Spread ratio = spreadOf(ratios);
    const double cpuRatio = spreadOf(enqueueCpu).median / std::max(0.001, spreadOf(insertCpu).median);
    std::printf("ratio of the CPU medians, enqueue / plain inserts: %.2fx\n", cpuRatio);
    std::printf("ratio enqueue / plain inserts: median %.2fx (min %.2fx, max %.2fx; goal <= 2x)\n", ratio.median,
                ratio.min, ratio.max);
    return allAccepted ? 0 : 1;
}
