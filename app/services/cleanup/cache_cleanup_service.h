#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/services/cleanup/cleanup_report.h"
#include "app/services/cleanup/shared_outcome.h"

// Keeps the app's cache folders under the size cap of the device's performance tier: once per
// launch (and at most every 5 minutes after a successful pass) the least recently accessed
// files are deleted until the total fits. Only the app's own folders are ever touched: its
// temporary folder (the per-user cache folder of this app, never the system's shared temporary
// folder), "<documents>/pdf_cache" and "<documents>/Notes_PDFs". Downloaded lectures and the
// app database live elsewhere.
class APP_EXPORT CacheCleanupService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCooldownMs = 5 * 60 * 1000;

    // The tier's name ("low", "medium", "high") and its cache cap in MB.
    struct TierBudget {
        QString tier;
        int maxCacheSizeMB = 500;
    };
    using TierSource = std::function<TierBudget()>;
    // The last-access time of a file (file systems mounted without access times make the
    // status value useless, so it can be replaced).
    using AccessTime = std::function<QDateTime(const QFileInfo&)>;

    static CacheCleanupService& instance();
    explicit CacheCleanupService(QObject* parent = nullptr);

    // One pass unless one ended less than 5 minutes ago; callers that arrive during a pass get
    // its report. Never fails: an error becomes a skipped report.
    QCoro::Task<CleanupReport> cleanupIfNeeded();
    // {"tier", "capMB", "currentMB", "byDir": {path: "12.3 MB"}, "lastRun": ISO text or null}.
    QCoro::Task<QVariantMap> snapshot();
    // Deletes every file of the cache folders (the folders stay); gives the bytes cleared.
    QCoro::Task<qint64> wipeAll();

    // The cache folders in order, left out where the platform gives none or where the path is
    // not one the app owns alone.
    QStringList cacheDirs() const;
    // The app's own temporary folder.
    static QString appTempFolder();
    std::optional<QDateTime> lastRun() const;

    // Seams: the folders, the tier (the device's performance tier by default), the access time.
    void setCacheDirs(QStringList dirs) { dirsOverride_ = std::move(dirs); }
    void setTierSource(TierSource source) { tierSource_ = std::move(source); }
    void setAccessTime(AccessTime accessTime) { accessTime_ = std::move(accessTime); }
    TierBudget tier() const;

    // False for folders that others share: the system temporary folder, the home and documents
    // folders, a file-system root, or any folder that holds one of them.
    static bool isOwnedCacheFolder(const QString& path);

private:
    static CleanupReport doCleanup(const QStringList& dirs, qint64 capBytes, const AccessTime& accessTime);

    std::optional<qint64> lastRunMs_;
    std::shared_ptr<SharedOutcome<CleanupReport>> inFlight_;
    std::optional<QStringList> dirsOverride_;
    TierSource tierSource_;
    AccessTime accessTime_;
};
