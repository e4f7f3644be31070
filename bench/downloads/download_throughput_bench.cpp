// Download throughput: one generated lecture video (default 200 MB) fetched from the sandbox by
// the download service (streamed reply, chunked writes to the download file, progress events,
// the offline row at the end) and by curl on the same URL into the same folder. Prints the best
// of N runs of each and the ratio service / curl (goal: at least 0.8).
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/services/downloads/download_service.h"
#include "bench/network/bench_sandbox.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double mbPerSecond(qint64 bytes, double seconds) { return bytes / 1048576.0 / seconds; }

// Seconds for curl to fetch `url` into `file`, or nothing when curl is missing or fails.
std::optional<double> curlRun(const QString& curl, const QString& url, const QString& file, qint64 size) {
    QProcess process;
    const auto start = SteadyClock::now();
    process.start(curl, {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), file, url});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) return std::nullopt;
    const double seconds = secondsSince(start);
    const qint64 got = QFileInfo(file).size();
    QFile::remove(file);
    if (got != size) return std::nullopt;
    return seconds;
}

// Seconds for the download service to complete one task of `url`, or nothing on failure.
std::optional<double> serviceRun(DownloadService& service, const QString& id, const QString& url, qint64 size) {
    std::optional<DownloadStatus> end;
    QEventLoop loop;
    const auto connection = QObject::connect(&service, &DownloadService::updates, &loop, [&](const DownloadTask& task) {
        if (task.titleId != id) return;
        if (task.status == DownloadStatus::completed || task.status == DownloadStatus::failed) {
            end = task.status;
            loop.quit();
        }
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    const auto start = SteadyClock::now();
    service.enqueue(id, url, QStringLiteral("540p"), QStringLiteral("Benchmark lecture"), {}, {}, {});
    if (!end) loop.exec();
    const double seconds = secondsSince(start);
    QObject::disconnect(connection);
    const QString file = *service.downloadFilePath(id, QStringLiteral("540p"));
    const qint64 got = QFileInfo(file).size();
    QFile::remove(file);
    if (end != DownloadStatus::completed || got != size) {
        std::fprintf(stderr, "service run %s: %s, %lld of %lld bytes\n", qPrintable(id),
                     end ? qPrintable(downloadStatusText(*end)) : "timed out", static_cast<long long>(got),
                     static_cast<long long>(size));
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const qint64 size = megabytes * 1024 * 1024;

    BenchSandbox sandbox;
    if (!sandbox.start()) return 1;
    QTemporaryDir folder;
    const QString url = sandbox.baseUrl() + QStringLiteral("/generated-media/video/bench.mp4?size=%1").arg(size);

    DownloadService service;
    service.setDocumentsFolder(folder.path());
    service.setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("ethernet")}; });

    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    std::optional<double> bestCurl;
    std::optional<double> bestService;
    for (int run = 0; run < runs; ++run) {
        // Alternate so that neither side always runs on a warmer machine.
        if (!curl.isEmpty()) {
            if (const auto s = curlRun(curl, url, folder.filePath(QStringLiteral("curl.bin")), size))
                bestCurl = std::min(bestCurl.value_or(*s), *s);
        }
        if (const auto s = serviceRun(service, QStringLiteral("bench-%1").arg(run), url, size))
            bestService = std::min(bestService.value_or(*s), *s);
    }

    if (!bestService) {
        std::printf("download service: failed\n");
        return 1;
    }
    std::printf("download service: %lld MB in %.2f s (%.0f MB/s), best of %d\n", static_cast<long long>(megabytes),
                *bestService, mbPerSecond(size, *bestService), runs);
    if (!bestCurl) {
        std::printf("curl: not available, no ratio\n");
        return 0;
    }
    std::printf("curl:             %lld MB in %.2f s (%.0f MB/s), best of %d\n", static_cast<long long>(megabytes), *bestCurl,
                mbPerSecond(size, *bestCurl), runs);
    std::printf("throughput ratio service / curl: %.2f (goal >= 0.80)\n", *bestCurl / *bestService);
    return 0;
}
