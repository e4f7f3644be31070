#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QCoroTask>
#include <memory>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/sync/sync_queue_entry.h"
#include "engine/event_channel.h"

class Box;
class QueueSender;

// The replay queue of practice-session answer saves, kept in the sealed box "sync_queue".
// Pending entries go out in priority and age order whenever the device is online: after
// `init`, on every reconnection, every 30 seconds and after each enqueue. A 409 is taken as
// accepted and both versions go to the conflict log.
//
// Entries belong to the user who made them and are held while another account is signed in.
// Each goes with the token current when it is sent; nothing goes without a token or while the
// sign-in session holds the writes. A 401 (the server refused the token, which ends the
// session) ends the run: the entries wait, neither deleted nor counted against their retry
// limit, until a sign-in is confirmed as their student's.
class APP_EXPORT SyncEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
public:
    static SyncEngine& instance();

    static constexpr int kFlushIntervalMs = 30'000;
    static constexpr qint64 kSyncedKeepMs = 86'400'000;

    // Once per process: opens the shared boxes, reads the connection state, listens for
    // changes, starts the 30-second timer and a first flush when online.
    QCoro::Task<void> init();
    // Stores a POST of `payload` to `endpoint`; gives the entry id (also when the store failed,
    // which is logged).
    QCoro::Task<QString> enqueue(QString endpoint, QString idempotencyKey, Json payload);
    // One replay run; gives the number accepted (0 while another run is going).
    QCoro::Task<int> flush();
    // A connectivity event (list of connection kinds); an event equal to the last is dropped.
    void handleConnectivity(const QStringList& kinds);

    int pendingCount() const { return pendingCount_; }
    bool isSyncing() const { return flushing_; }
    bool isOnline() const { return online_; }

    // "/practice-session/" + the session id (percent-encoded) + "/save".
    static QString practiceSessionSavePath(const QString& sessionId);
    // The entity type recorded with a conflict, from the endpoint.
    static QString entityTypeFromEndpoint(const QString& endpoint);
    // An absolute URL as it is; otherwise the API root + the path (a leading "/api/" dropped).
    static QString absoluteUrl(const QString& endpoint);

    void setSender(std::shared_ptr<QueueSender> sender);
    void resetForTesting();

signals:
    void pendingCountChanged(int count);
    void isSyncingChanged(bool syncing);
    void initialized();

private:
    SyncEngine();
    enum class Result { Accepted, Failed, Unauthorized };

    Box* queueBox() const;
    QString currentOwner() const;
    QList<SyncQueueEntry> pendingSorted() const;
    void refreshPendingCount();
    void write(const SyncQueueEntry& entry, const char* failureText);
    void gcSynced();
    QCoro::Task<Result> replay(SyncQueueEntry entry);
    void resolve409(const SyncQueueEntry& entry, const QByteArray& body);
    void startFlush();
    // A token to send with, and no hold of the sign-in session.
    bool canSend() const;
    void setSyncing(bool on);
    void onResumed();

    int pendingCount_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    bool online_ = true;
    bool flushing_ = false;
    std::optional<QStringList> lastKinds_;
    std::unique_ptr<engine::EventChannel> connectivity_;
    QTimer timer_;
    std::shared_ptr<QueueSender> sender_;
};
