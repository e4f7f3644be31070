/*
 * Finds the app's cache folders, adds up the files in them and deletes the least recently accessed
 * ones until the total fits the cap of the performance tier. cacheDirs() filters its candidates
 * through the ownership check, and the clean-up pass, the snapshot and the full wipe take their
 * folders from it. A clean-up pass gathers its inputs on the calling thread, hands copies to a
 * worker running the static doCleanup(), and then updates the members back in the coroutine. Two
 * members steer repeated calls: the end time of the last successful pass, which drives the
 * cooldown, and the shared outcome of a running pass, which later callers wait on.
 */
#include "app/services/cleanup/cache_cleanup_service.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include "app/helpers/clock.h"
#include "app/services/cleanup/cleanup_log.h"
#include "app/services/device/device_performance.h"
#include "app/services/storage/app_documents_folder.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;

// One decimal, for logs and the snapshot: 1,572,864 bytes give "1.5".
QString mb1(qint64 bytes) { return QString::number(static_cast<double>(bytes) / kMb, 'f', 1); }

// One file as the scan saw it. The size is kept so that eviction subtracts exactly what the scan
// added to the total.
struct CacheEntry {
    QString file;
    qint64 size = 0;
    QDateTime accessed;
};

// Gives the plain text form that isWithin() needs, since that compares strings: "/a/b/../c/"
// becomes "/a/c". Symbolic links are not resolved.
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

// True when `inner` is `outer` or lies inside it.
bool isWithin(const QString& inner, const QString& outer) {
    // The slash is added so that only whole folder names match: "/a/cache2" is not inside
    // "/a/cache". A root path already ends with one, and a second would match nothing.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

// Every regular file below `dir` (symbolic links to folders are not followed).
QStringList filesBelow(const QString& dir) {
    // The list is complete before the caller deletes anything, so the iterator never walks a
    // folder that is changing under it.
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
}

}  // namespace

CacheCleanupService& CacheCleanupService::instance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static CacheCleanupService* service = new CacheCleanupService();
    return *service;
}

CacheCleanupService::CacheCleanupService(QObject* parent) : QObject(parent) {}

CacheCleanupService::TierBudget CacheCleanupService::tier() const {
    if (tierSource_) return tierSource_();
    return TierBudget{performanceTierName(DevicePerformance::tier()), DevicePerformance::maxCacheSizeMB()};
}

std::optional<QDateTime> CacheCleanupService::lastRun() const {
    // Empty until a pass has succeeded in this process, because the time is held in memory only.
    if (!lastRunMs_) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*lastRunMs_);
}

QString CacheCleanupService::appTempFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// The test goes one way: a folder is refused when it equals or contains a shared one, yet may
// itself lie inside one. With documents at "/home/u/Documents", "/home/u" is refused and
// "/home/u/Documents/pdf_cache" is accepted.
bool CacheCleanupService::isOwnedCacheFolder(const QString& path) {
    // An empty path must be refused here, as QDir would take it for the current working folder.
    if (path.trimmed().isEmpty()) return false;
    const QString folder = cleanAbsolute(path);
    if (QDir(folder).isRoot()) return false;
    const QStringList shared{QDir::tempPath(), QDir::homePath(),
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                             QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    for (const QString& other : shared) {
        // Skipped for the same reason: an empty location would turn into the working folder and be
        // compared as if it were shared.
        if (other.isEmpty()) continue;
        if (isWithin(cleanAbsolute(other), folder)) return false;  // the folder is, or holds, a shared one
    }
    return true;
}

QStringList CacheCleanupService::cacheDirs() const {
    QStringList candidates;
    if (dirsOverride_) {
        // Folders set through the override still go through the ownership check below.
        candidates = *dirsOverride_;
    } else {
        candidates << appTempFolder();
        candidates << AppDocumentsFolder::filePath(QStringLiteral("pdf_cache"))
                   << AppDocumentsFolder::filePath(QStringLiteral("Notes_PDFs"));
    }
    QStringList out;
    for (const QString& dir : candidates) {
        if (dir.isEmpty()) continue;
        if (!isOwnedCacheFolder(dir)) {
            qCDebug(lcCleanup).noquote() << "[CacheCleanup] not an app-owned cache folder, left alone: " + dir;
            continue;
        }
        out << cleanAbsolute(dir);
    }
    return out;
}

QCoro::Task<CleanupReport> CacheCleanupService::cleanupIfNeeded() {
    const qint64 now = Clock::nowMs();
    // The cooldown counts from the end of the last successful pass. If that was 2 min 10 s ago,
    // 170,000 ms remain and whole-minute division reports "2m left"; under a minute it reads "0m
    // left".
    if (lastRunMs_ && now - *lastRunMs_ < kCooldownMs) {
        const qint64 leftMinutes = (kCooldownMs - (now - *lastRunMs_)) / 60'000;
        co_return CleanupReport::skippedFor(QStringLiteral("cooldown (%1m left)").arg(leftMinutes));
    }
    if (inFlight_) {
        auto awaiter = SharedOutcome<CleanupReport>::wait(inFlight_);  // named: GCC 12 and co_await temporaries
        const CleanupReport shared = co_await awaiter;
        co_return shared;
    }
    auto shared = std::make_shared<SharedOutcome<CleanupReport>>();
    // Set before the first suspension of this path, so a call that arrives while the worker runs
    // finds it and waits instead of starting a second pass.
    inFlight_ = shared;
    // The walk and the deletions run off the UI thread; a failure there comes back as text.
    struct Outcome {
        CleanupReport report;
        std::optional<QString> error;
    };
    const QStringList dirs = cacheDirs();
    // Widened before multiplying: 2048 MB is 2,147,483,648 bytes, one more than a 32-bit int can
    // hold.
    const qint64 cap = qint64(tier().maxCacheSizeMB) * 1024 * 1024;
    // Copied so that the worker uses nothing of this object, which may be destroyed while the pass
    // runs.
    const AccessTime accessTime = accessTime_;
    auto work = QtConcurrent::run([dirs, cap, accessTime]() -> Outcome {
        try {
            return Outcome{doCleanup(dirs, cap, accessTime), std::nullopt};
        } catch (const std::exception& e) {
            return Outcome{CleanupReport(), QString::fromUtf8(e.what())};
        } catch (...) {
            return Outcome{CleanupReport(), QStringLiteral("unknown error")};
        }
    });
    // Tells after the wait whether the service still exists; members may be touched only if it
    // does. The report and `shared` belong to the coroutine, so waiting callers are answered
    // either way.
    QPointer<CacheCleanupService> self(this);
    const Outcome outcome = co_await std::move(work);
    CleanupReport report = outcome.report;
    const std::optional<QString> error = outcome.error;
    if (error) {
        qCDebug(lcCleanup).noquote() << "[CacheCleanup] failed: " + *error;
        report = CleanupReport::skippedFor(QStringLiteral("error: ") + *error);
    }
    if (self) {
        // A failed pass leaves the time as it was, so it starts no cooldown and the next call may
        // try again.
        if (!error) lastRunMs_ = Clock::nowMs();
        inFlight_.reset();
    }
    // Must come after the members are updated: set() resumes the waiters at once, and one that
    // calls cleanupIfNeeded() again has to see the finished state rather than this pass.
    shared->set(report);
    co_return report;
}

// Runs on a worker thread, so it works from its arguments alone. Example with a cap of 100 MB and
// files of 40, 30 and 50 MB, oldest first: the total is 120, deleting the first leaves 80, and the
// loop stops with the other two kept.
CleanupReport CacheCleanupService::doCleanup(const QStringList& dirs, qint64 capBytes, const AccessTime& accessTime) {
    std::vector<CacheEntry> entries;
    qint64 total = 0;
    for (const QString& dir : dirs) {
        // A cache folder that has not been created yet counts as empty.
        if (!QFileInfo(dir).isDir()) continue;
        if (!QFileInfo(dir).isReadable()) {
            qCDebug(lcCleanup).noquote() << "[CacheCleanup] scan failed for " + dir + ": folder not readable";
            continue;
        }
        for (const QString& path : filesBelow(dir)) {
            const QFileInfo info(path);
            // Links are neither counted nor evicted, and a file that vanished since the listing is
            // passed over.
            if (!info.exists() || info.isSymLink()) continue;
            const QDateTime accessed = accessTime ? accessTime(info) : info.lastRead();
            // Without a valid access time the modification time decides the file's place in the
            // eviction order.
            entries.push_back(CacheEntry{path, info.size(), accessed.isValid() ? accessed : info.lastModified()});
            total += info.size();
        }
    }
    CleanupReport report;
    report.scannedBytes = total;
    // A total exactly at the cap still fits.
    if (total <= capBytes) {
        qCDebug(lcCleanup).noquote() << QStringLiteral("[CacheCleanup] under cap (%1 MB < %2 MB) — no eviction").arg(mb1(total)).arg(capBytes / (1024 * 1024));
        report.reason = QStringLiteral("under cap");
        return report;
    }
    std::sort(entries.begin(), entries.end(), [](const CacheEntry& a, const CacheEntry& b) { return a.accessed < b.accessed; });
    for (const CacheEntry& entry : entries) {
        if (total <= capBytes) break;
        QFile file(entry.file);
        if (!file.remove()) {
            qCDebug(lcCleanup).noquote() << "[CacheCleanup] delete failed for " + entry.file + ": " + file.errorString();
            // The total stays unchanged after a failed delete, so the next oldest file is tried in
            // its place.
            continue;
        }
        report.removedBytes += entry.size;
        ++report.removedFiles;
        total -= entry.size;
    }
    qCDebug(lcCleanup).noquote() << QStringLiteral("[CacheCleanup] evicted %1 files / %2 MB (was %3 MB, cap %4 MB)")
                              .arg(report.removedFiles)
                              .arg(mb1(report.removedBytes), mb1(report.scannedBytes))
                              .arg(capBytes / (1024 * 1024));
    report.reason = QStringLiteral("evicted to cap");
    return report;
}

// Never suspends, so the folder walk runs on the caller's thread. "currentMB" is an unrounded
// number, while the "byDir" values are rounded text.
QCoro::Task<QVariantMap> CacheCleanupService::snapshot() {
    const TierBudget budget = tier();
    QVariantMap byDir;
    qint64 total = 0;
    for (const QString& dir : cacheDirs()) {
        if (!QFileInfo(dir).isDir()) continue;
        qint64 size = 0;
        for (const QString& path : filesBelow(dir)) size += qMax<qint64>(0, QFileInfo(path).size());
        byDir.insert(dir, mb1(size) + QStringLiteral(" MB"));
        total += size;
    }
    const auto last = lastRun();
    co_return QVariantMap{{QStringLiteral("tier"), budget.tier},
                          {QStringLiteral("capMB"), budget.maxCacheSizeMB},
                          {QStringLiteral("currentMB"), static_cast<double>(total) / kMb},
                          {QStringLiteral("byDir"), byDir},
                          {QStringLiteral("lastRun"), last ? QVariant(last->toString(Qt::ISODateWithMs)) : QVariant()}};
}

// Ignores cap and access times, and leaves the cooldown and any running pass as they are.
QCoro::Task<qint64> CacheCleanupService::wipeAll() {
    qint64 total = 0;
    for (const QString& dir : cacheDirs()) {
        if (!QFileInfo(dir).isDir()) continue;
        if (!QFileInfo(dir).isReadable()) {
            qCDebug(lcCleanup).noquote() << "[CacheCleanup] wipe failed for " + dir + ": folder not readable";
            continue;
        }
        for (const QString& path : filesBelow(dir)) {
            const QFileInfo info(path);
            if (info.isSymLink()) {
                QFile::remove(path);  // the link only, never what it points at
                continue;
            }
            total += qMax<qint64>(0, info.size());
            QFile::remove(path);
        }
    }
    qCDebug(lcCleanup).noquote() << "[CacheCleanup] wipeAll: " + mb1(total) + " MB cleared";
    co_return total;
}
