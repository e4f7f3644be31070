#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/services/downloads/download_client.h"
#include "app/services/downloads/download_task.h"

class QFile;

// Downloads lecture videos for offline viewing: one task per lecture, run strictly one after
// another in queue order, resumed from the partial file with a Range request, retried twice
// with waits of 2 s and 4 s, optionally held back until the machine is on Wi-Fi or ethernet,
// and recorded as a "video_table" row of the app database once complete.
//
// The download file of a task is "<documents>/video_<titleId>_<quality>.tmp.mp4", in the
// program's own documents folder (AppDocumentsFolder); the id and the label are reduced to plain
// name parts first, so no server text leads outside the folder.
class APP_EXPORT DownloadService : public QObject {
    Q_OBJECT
public:
    static constexpr int kAttempts = 3;
    static constexpr qint64 kConnectTimeoutMs = 20'000;
    static constexpr qint64 kIdleTimeoutMs = 30'000;  // _idleTimeout
    static constexpr qint64 kProgressIntervalMs = 500;
    static constexpr qint64 kPumpDelayMs = 50;
    static constexpr const char* kWifiOnlyKey = "download_wifi_only";
    static constexpr const char* kUserAgent = "PelskoraLMS/1.0 (Mobile; like Mozilla/5.0)";

    using ConnectivityQuery = std::function<QCoro::Task<QStringList>()>;

    static DownloadService& instance();
    // Tests build their own; production uses `instance()`. Reads "download_wifi_only".
    explicit DownloadService(QObject* parent = nullptr);
    ~DownloadService() override;

    // The task of `titleId`, queued when it is new or failed/paused/cancelled.
    DownloadTask enqueue(const QString& titleId, const QString& url, const QString& quality, const QString& title,
                         const QString& topicId, const QString& categoryId, const QString& subCategoryId);
    // One `enqueue` per map ("titleId", "url", "quality" (default "540p"), "title", "topicId",
    // "categoryId", "subCategoryId"), in list order.
    QList<DownloadTask> enqueueMultiple(const QList<QVariantMap>& items);

    bool isInQueue(const QString& titleId) const;
    std::optional<DownloadTask> getTask(const QString& titleId) const;
    // Every task in order of first insertion.
    QList<DownloadTask> allTasks() const;
    QList<DownloadTask> queuedTasks() const;
    bool wifiOnly() const { return wifiOnly_; }
    // The lecture being transferred, if any.
    std::optional<QString> activeTitleId() const;

    // Stops the task. Only the active transfer's partial file is deleted; a queued, paused or
    // failed task keeps its partial file for resuming, and a finished lecture keeps its file and
    // its offline row.
    void cancel(const QString& titleId);
    void pauseActive();
    // Stores the flag; switching it on without Wi-Fi pauses the active task, switching it off
    // starts tasks that were held back.
    QCoro::Task<void> setWifiOnly(bool value);
    // {"totalBytes", "totalMB", "totalGB", "fileCount", "formatted"} over the ".mp4" files of
    // the program's documents folder.
    QCoro::Task<QVariantMap> getStorageInfo();
    QCoro::Task<void> deleteAllDownloads();

    // The download file of a task (see the class comment); nothing when the id and label leave
    // no usable name.
    std::optional<QString> downloadFilePath(const QString& titleId, const QString& quality) const;
    QString documentsFolder() const;

    // Seams: the client (production's by default), the platform's connection list, the
    // documents folder, and the site origin sent as "Referer".
    void setClient(DownloadClient* client) { client_ = client; }
    void setConnectivityQuery(ConnectivityQuery query) { connectivity_ = std::move(query); }
    void setDocumentsFolder(const QString& folder) { documentsFolder_ = folder; }
    static QString webOrigin();

public slots:
    // A connectivity report: with Wi-Fi-only set, a queue that was held back starts again as
    // soon as Wi-Fi or ethernet is there.
    void onConnectivityChanged(const QStringList& kinds);

signals:
    void updates(const DownloadTask& task);
    void completed(const DownloadTask& task);
    void failed(const DownloadTask& task);
    void queueChanges();
    // The active task's progress, at most every 500 ms (and at its first chunk and at 100 %).
    void progressChanged(const QString& titleId, int percent, qint64 downloadedBytes, qint64 totalBytes);

private:
    struct Live;

    void pump();
    QCoro::Task<void> runNext();
    QCoro::Task<void> downloadWithRetry(QString titleId);
    QCoro::Task<void> downloadOnce(QString titleId);
    QCoro::Task<bool> currentlyHasWifi();
    void writeOfflineRow(const DownloadTask& task, const QString& path);
    void emitUpdate(const QString& titleId);
    void emitCompleted(const QString& titleId);
    void emitFailed(const QString& titleId);
    void emitQueueChanged();
    void tearDownActive();
    void cleanupTaskFiles(const QString& titleId);
    bool isOfflineCopy(const QString& titleId, const QString& path) const;
    bool isStopped(const QString& titleId) const;
    DownloadClient& client();

    QHash<QString, DownloadTask> tasks_;
    QStringList order_;  // first-insertion order of the task map
    QStringList queue_;
    std::optional<QString> active_;
    bool running_ = false;
    bool cancelRequested_ = false;
    bool wifiOnly_ = false;
    std::unique_ptr<Live> live_;
    DownloadClient* client_ = nullptr;
    ConnectivityQuery connectivity_;
    QString documentsFolder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
