#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "app/helpers/http/http_headers.h"
#include "app/models/json_kit.h"

#include "engine/event_channel.h"

class QueueSender;

enum class QueuedMethod { post, put, patch, del };

// One row of "offline_queue" as listed by `listAll`.
struct APP_EXPORT OfflineQueueRow {
    qint64 id = 0;
    QString method;
    QString url;
    QString headersJson;
    std::optional<QString> bodyJson;
    QString idempotencyKey;
    QString tag;
    qint64 createdAt = 0;
    std::optional<qint64> lastAttemptAt;
    int retryCount = 0;
    QString status;
    QString ownerId;
};

// The durable write path: a write that could not be delivered is stored in "offline_queue"
// (in "notes.db") and replayed later, oldest first, one at a time, until the server accepts or
// rejects it.
//
// Rows belong to the account that made them: each row keeps the owner's user id (never the
// token); every row goes with the token current when it is replayed (whatever the request
// carried when it was queued, or lacked: a write made before the token was read), and rows of
// another owner are held until that owner signs in again. Nothing is sent while there is no
// token or the sign-in session holds the writes (the server refused the token); a 401 keeps the
// row waiting for the next sign-in instead of failing it for good.
class APP_EXPORT OfflineQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool isFlushing READ isFlushing NOTIFY isFlushingChanged)
public:
    static OfflineQueue& instance();

    static constexpr int kBatchSize = 25;
    static constexpr int kMaxRetries = 50;

    // Stores a request; gives the new row id once it is committed (it then survives a kill or a
    // power loss). A pending row with the same non-empty key is replaced in the same commit.
    // `body`: a JSON text value is stored as it is, any other value as its JSON text, nothing as
    // no body. Headers that carry "X-Idempotency-Key" (the key the write's first send carried)
    // keep it for the replay; without it the replay sends `idempotencyKey`. Throws on a database
    // failure.
    qint64 enqueue(const QString& idempotencyKey, QueuedMethod method, const QString& tag, const QUrl& uri,
                   const std::optional<Json>& body = std::nullopt, const HttpHeaders& headers = {});
    // The headers of a write made for the signed-in user ("Authorization" with the token of the
    // moment, which is not stored: the replay attaches the token current then).
    static HttpHeaders signedHeaders();
    // Replays pending rows of the signed-in owner in batches of 25, each row at most once per
    // flush; gives the number accepted (0 when a flush is already running, or when nothing can be
    // signed: no token, or writes held by the sign-in session). A batch's outcomes are recorded
    // in one commit. A database failure reaches the caller.
    QCoro::Task<int> flush();
    // The signed-in owner's rows as the queue screen lists them, at most 200: the pending ones
    // (what the banner counts) first, then the failed ones, newest first in each.
    QList<OfflineQueueRow> listAll();
    // Deletes the rows that failed for good (50 tries, or rejected by the server).
    void clearFailed();
    // Deletes the pending rows of a tag; 0 on any failure. (Start-up does not use it for
    // "exam_batch_save": those answers were reported saved, so they are replayed.)
    int deleteByTag(const QString& tag);
    // Deletes every row of an owner (for a "remove this account's data" step); 0 on failure.
    int deleteByOwner(const QString& ownerId);
    // Subscribes once to the connectivity events: every event with a connection starts a
    // flush and then the purge hook.
    void startConnectivityListener();
    // One connectivity event (a list of connection kinds); equal events in a row count once.
    void handleConnectivity(const QStringList& kinds);

    int pendingCount() const { return pendingCount_; }
    // The signed-in owner's pending rows whose idempotency key contains `keyPart` (an attempt's
    // answers carry ":<attempt id>:" in their keys); 0 on a database failure.
    int pendingCountMatching(const QString& keyPart);
    // The signed-in owner's pending rows that are the student's own writes: all but the batches
    // of study events the program hands over by itself (`kBackgroundTag`); 0 on a database failure.
    int pendingWritesOfTheStudent();
    static constexpr const char* kBackgroundTag = "offline_analytics";
    bool isFlushing() const { return flushing_; }

    // The hook run after a reconnection flush (the HTTP cache's purge of stale rows).
    static void setPurgeHook(std::function<QCoro::Task<int>()> hook);
    // How rows are sent; the default uses the retrying HTTP helpers.
    void setSender(std::shared_ptr<QueueSender> sender);
    // A write of `tag` was queued because the server refused its token (the sign-in expired while
    // the student worked): the row is kept under its owner, and the screen on top may ask the
    // student to sign in again. Called after the row is stored.
    void reportSignInRefused(const QString& tag) { emit signInRefused(tag); }
    // A write of `tag` with `body` that was not queued was refused for good at once (a 4xx): told
    // as a refused row of a flush is (writeRefused, then writesRefused of 1). A server that refuses
    // one answer refuses the next ones too: writesRefused comes once until the server takes a
    // write again (noteWriteAccepted), so the student gets one notice, not one per answer.
    void reportRefused(const QString& tag, const QString& body);
    // Forgets the per-process state (tests): table check, device id, flags.
    void resetForTesting();

    // Rows that wait while a sign-in can send them are tried again on their own: a few seconds
    // after a write is held, then at doubling intervals up to a minute, so a write the server
    // could not take goes as soon as it can take it again, not only when the link returns. The
    // program switches this on at start; a test may too.
    void setAutoRetry(bool on);
    // A write of the app just went through: the server takes writes again, so the rows held go
    // now instead of at the next retry, and whoever judges the network is told (serverTookAWrite)
    // that it is back.
    void noteWriteAccepted();
    static constexpr qint64 kFirstRetryMs = 4000;
    static constexpr qint64 kLastRetryMs = 60'000;

signals:
    void pendingCountChanged(int count);
    void isFlushingChanged(bool flushing);
    void signInRefused(const QString& tag);
    void serverTookAWrite();
    // A flush ended with `count` rows the server refused for good (a 4xx): they will not be
    // sent again, so the student is told rather than left to think them saved.
    void writesRefused(int count);
    // One of those rows, with the tag and body it was queued with: whoever kept a copy of what it
    // carried on the device (a paused attempt's answers) takes that copy back. Before writesRefused.
    void writeRefused(const QString& tag, const QString& body);

private:
    OfflineQueue();
    enum class Outcome { Accepted, Rejected, Retry, AuthHold, Skipped };
    struct Row;
    struct Cursor;

    bool ensureTable();
    void refreshPendingCount();
    void setPendingCount(int value);
    void startFlush();
    // Runs one DELETE with `value` bound to its one parameter; the rows removed, 0 on any error.
    int deleteWhere(const char* sql, const QString& value);
    QString currentOwner() const;
    // Whether rows may go now: a token to sign them with, and no hold of the sign-in session.
    bool canSign() const;
    QString deviceId();
    QList<Row> readBatch(const Cursor& after);
    QCoro::Task<Outcome> replayRow(Row row);
    void recordOutcomes(const QList<std::pair<qint64, Outcome>>& outcomes);
    void setFlushing(bool on);
    // Arms the retry when rows wait (the next interval doubles unless `afresh`).
    void scheduleRetry(bool afresh);
    QCoro::Task<void> flushThenPurge();

    int pendingCount_ = 0;
    bool flushing_ = false;
    bool tableReady_ = false;
    std::optional<QString> deviceId_;
    std::unique_ptr<engine::EventChannel> connectivity_;
    std::optional<QStringList> lastKinds_;
    std::shared_ptr<QueueSender> sender_;
    bool autoRetry_ = false;
    bool refusalTold_ = false;  // the student was told of a refusal since the server last took a write
    qint64 retryMs_ = kFirstRetryMs;
    QPointer<QTimer> retry_;
};
