#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/services/annotations/annotation_records.h"

namespace SQLite {
class Database;
}

// Carries notes-PDF annotation changes between this device and the server. Local changes wait
// in "annotation_sync.db" (a SQLite file of its own in the app-support folder, apart from
// "notes.db") and are pushed in batches of 50 rows, grouped by notes content; changes made on
// other devices are pulled per content, 500 per page, and handed to the listeners of that
// content.
//
// Rows a content's requests applied are deleted at once, even when another content of the same
// batch failed, so they are never sent twice. A content whose upsert failed keeps its deletes
// back until the upserts go through (a delete must not overtake the upsert it follows). Rows
// whose requests failed in 5 flushes are set aside (kept, no longer sent), so one change the
// server keeps refusing cannot hold back the rows queued after it.
class APP_EXPORT AnnotationSyncService : public QObject {
    Q_OBJECT
public:
    static constexpr int kBatchSize = 50;
    static constexpr int kMaxPullPages = 20;
    static constexpr int kMaxAttempts = 5;
    static constexpr qint64 kFlushIntervalMs = 60'000;
    static constexpr qint64 kInitPollMs = 50;
    static constexpr const char* kFileName = "annotation_sync.db";

    using Listener = std::function<void(const QList<AnnotationV2>&)>;
    using ListenerId = quint64;
    using ConnectivityQuery = std::function<QCoro::Task<QStringList>()>;

    static AnnotationSyncService& instance();
    // Tests build their own; production uses `instance()`.
    explicit AnnotationSyncService(QObject* parent = nullptr);
    ~AnnotationSyncService() override;

    // Opens the queue and wires the flush triggers once; overlapping callers wait for it.
    QCoro::Task<void> init();
    // Pushes the queue; never throws.
    QCoro::Task<void> flush();
    // The content's changes since its last seen version (which moves forward).
    QCoro::Task<QList<AnnotationV2>> pullChanges(QString contentId);
    // `pullChanges`, then every listener of the content with a non-empty result.
    QCoro::Task<QList<AnnotationV2>> pullAndNotify(QString contentId);

    ListenerId addChangeListener(const QString& contentId, Listener listener);
    void removeChangeListener(const QString& contentId, ListenerId id);
    int listenerCount(const QString& contentId) const;

    // Queues one change: "upsert" with the annotation's JSON object, or "delete". Gives the
    // row id; throws when the queue is not open or the write fails.
    qint64 enqueue(const QString& contentId, const QString& annotationId, const QString& op,
                   const std::optional<Json>& payload = std::nullopt);
    // Rows waiting to be sent, and rows set aside after too many failed flushes.
    int pendingCount() const;
    int setAsideCount() const;
    bool isInitialized() const { return initialized_; }
    bool isOpen() const { return db_ != nullptr; }

    // Seams: the platform's connection list, and the file (defaults to the app-support folder).
    void setConnectivityQuery(ConnectivityQuery query) { connectivity_ = std::move(query); }
    void setDatabasePath(const QString& path) { dbPath_ = path; }

    // The application came back to the foreground.
    void onApplicationResumed();
    // A connectivity report: any kind other than "none" starts a flush.
    void onConnectivityChanged(const QStringList& kinds);

private:
    struct Row;
    void openDb();
    void wireConnectivity();
    void wirePeriodicFlush();
    void scheduleTick();
    QCoro::Task<QStringList> connectionKinds();
    QList<Row> readBatch() const;
    // Sends one batch; false when the flush must stop.
    QCoro::Task<bool> sendBatch(QList<Row> rows);
    void settle(const QList<qint64>& applied, const QList<qint64>& failed);
    static qint64 maxVersion(const QList<Json>& applied);

    std::unique_ptr<SQLite::Database> db_;
    QString dbPath_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool flushing_ = false;
    std::unique_ptr<QObject> tickScope_;
    QMetaObject::Connection connectivityConnection_;
    QMetaObject::Connection lifecycleConnection_;
    ConnectivityQuery connectivity_;
    QHash<QString, QList<QPair<ListenerId, Listener>>> listeners_;
    ListenerId nextListenerId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
