/*
 * Stores local annotation changes in a SQLite queue, pushes them to the server and pulls remote
 * changes by version. Timer ticks, connectivity reports and a return to the foreground all lead to
 * flush, which opens the queue if needed and then repeats readBatch, sendBatch and settle until
 * nothing is left to send or a batch reports failure. Coroutines that use members after a wait
 * first check a weak reference to alive_, since the service may be destroyed meanwhile. Pulling
 * does not touch the queue, but shares the last seen version of each content with pushing.
 */
#include "app/services/annotations/annotation_sync_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/core/network/connectivity_monitor.h"
#include "app/helpers/clock.h"
#include "app/services/annotations/annotations_log.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/sqlite_privacy.h"

namespace {

// AUTOINCREMENT keeps the ids of deleted rows from being used again, so ordering by id stays the
// order of queueing.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS annotation_sync_queue ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "content_id TEXT NOT NULL, "
    "annotation_id TEXT NOT NULL, "
    "op TEXT NOT NULL, "
    "payload_json TEXT, "
    "attempts INTEGER DEFAULT 0, "
    "created_at INTEGER NOT NULL, "
    "last_attempt_at INTEGER)";

void log(const QString& line) { qCDebug(lcAnnotations).noquote() << line; }

// NULL reads as a null QString. readBatch still tests the payload column itself, because its
// optional has to tell no payload from an empty one.
QString columnText(const SQLite::Column& column) {
    return column.isNull() ? QString() : QString::fromStdString(column.getString());
}

// "?, ?, …" for n bound values.
std::string placeholders(qsizetype n) {
    // Zero gives an empty text, so settle leaves out the statement for an empty list.
    std::string out;
    for (qsizetype i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

// The version of an applied item: an integer as is, a text parsed as an integer, any other
// value's text form parsed, 0 where that fails.
qint64 versionOf(const Json& item) {
    const Json& v = json_kit::valueAt(item, "version");
    if (v.is_number_integer()) return v.get<qint64>();
    // A value that is neither integer nor text goes through its JSON form: 7.5 becomes "7.5" and a
    // null becomes "null", and both fail the integer parse and count as 0.
    const QString text = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
    bool ok = false;
    const qint64 parsed = text.trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

}  // namespace

// One queue row in memory. An unset payload means SQL NULL, which sendBatch turns into an empty
// object for an upsert.
struct AnnotationSyncService::Row {
    qint64 id = 0;
    QString contentId;
    QString annotationId;
    QString op;
    std::optional<QString> payload;
};

AnnotationSyncService& AnnotationSyncService::instance() {
    // The initialiser runs once, so listening is started a single time. The service is held by a
    // plain static pointer and is not destroyed at exit.
    static AnnotationSyncService* service = [] {
        auto* s = new AnnotationSyncService();
        ConnectivityMonitor::instance().startListening();
        return s;
    }();
    return *service;
}

AnnotationSyncService::AnnotationSyncService(QObject* parent) : QObject(parent) {}

AnnotationSyncService::~AnnotationSyncService() {
    // This expires the weak references held by suspended coroutines, which then return on waking
    // instead of reading members of a destroyed object.
    alive_.reset();
    QObject::disconnect(connectivityConnection_);
    QObject::disconnect(lifecycleConnection_);
}

// ---- initialisation ----------------------------------------------------------------------------

QCoro::Task<void> AnnotationSyncService::init() {
    // initialized_ says that the attempt is over, not that it succeeded. After a failed opening
    // later calls also return here, and isOpen() tells the two cases apart.
    if (initialized_) co_return;
    const std::weak_ptr<bool> alive = alive_;
    if (initializing_) {
        // The loop condition reads a member, so the alive check has to come right after each
        // pause, before the condition is evaluated again.
        while (!initialized_) {
            auto pause = Clock::sleep(kInitPollMs);
            co_await pause;
            if (alive.expired()) co_return;
        }
        co_return;
    }
    initializing_ = true;
    bool ok = true;
    try {
        // The cast gives null in a program without a GUI application object, and the foreground
        // trigger is then left out. Dropping the earlier connection first keeps one state change
        // from starting two flushes.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::disconnect(lifecycleConnection_);
            lifecycleConnection_ = connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) onApplicationResumed();
            });
        }
        openDb();
        wireConnectivity();
        wirePeriodicFlush();
    } catch (const std::exception& e) {
        ok = false;
        log(QStringLiteral("[AnnSync] init failed: ") + QString::fromUtf8(e.what()));
    }
    initialized_ = true;
    initializing_ = false;
    // The flags are settled before this call because flush itself runs init; with initializing_
    // still set it would enter the polling loop above. The flush is started but not awaited, so
    // callers of init do not wait for the network.
    if (ok) flush();
}

void AnnotationSyncService::openDb() {
    const QString path = dbPath_.isEmpty() ? AppSupportFolder::filePath(QString::fromLatin1(kFileName)) : dbPath_;
    // The handle stays local until the schema is in place, so a throw on the way leaves db_ null
    // and the other methods see a queue that is not open.
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SqlitePrivacy::overwriteDeleted(*db);
    // A new file reports version 0. The table, the indexes and the version number are committed
    // together, so an interrupted creation leaves version 0 and is done again at the next opening.
    if (db->execAndGet("PRAGMA user_version").getInt() < 1) {
        SQLite::Transaction create(*db);
        db->exec(kCreateTable);
        db->exec("CREATE INDEX IF NOT EXISTS idx_annsync_content ON annotation_sync_queue(content_id)");
        db->exec("CREATE INDEX IF NOT EXISTS idx_annsync_attempts ON annotation_sync_queue(attempts, id)");
        db->exec("PRAGMA user_version = 1");
        create.commit();
    }
    // This runs for files already at version 1 too: it restores a missing table and does nothing
    // when the table exists.
    db->exec(kCreateTable);
    db_ = std::move(db);
    // The queue is the student's unsent work: a sign-out holds it under its owner.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QDir(AppSupportFolder::path()).absolutePath())) {
        // Only a queue lying directly in the app-support folder is declared; a file placed
        // elsewhere with setDatabasePath is not.
        AccountData data;
        data.store = QStringLiteral("annotation sync queue");
        data.heldTables = {{QFileInfo(path).fileName(), QStringLiteral("annotation_sync_queue")}};
        AccountDataRegistry::declare(data);
    }
}

void AnnotationSyncService::wireConnectivity() {
    QObject::disconnect(connectivityConnection_);
    connectivityConnection_ =
        connect(&ConnectivityMonitor::instance(), &ConnectivityMonitor::changed, this, &AnnotationSyncService::onConnectivityChanged);
}

void AnnotationSyncService::wirePeriodicFlush() {
    tickScope_ = std::make_unique<QObject>();  // drops any earlier tick
    scheduleTick();
}

void AnnotationSyncService::scheduleTick() {
    // Each shot arms the next one without awaiting the flush, so ticks keep their pace during a
    // slow push. A tick that meets a running flush returns at the flushing_ check.
    Clock::singleShot(kFlushIntervalMs, tickScope_.get(), [this] {
        flush();
        scheduleTick();
    });
}

void AnnotationSyncService::onConnectivityChanged(const QStringList& kinds) {
    // This filters out offline reports only; flush asks for the connection kinds again before it
    // sends.
    if (ConnectivityMonitor::isOffline(kinds)) return;
    log(QStringLiteral("[AnnSync] online → flush"));
    flush();
}

void AnnotationSyncService::onApplicationResumed() { flush(); }

// ---- queue -------------------------------------------------------------------------------------

qint64 AnnotationSyncService::enqueue(const QString& contentId, const QString& annotationId, const QString& op,
                                      const std::optional<Json>& payload) {
    // Queueing only writes the row and starts no flush, so the change waits for the next trigger.
    // init must have opened the file before this is called.
    if (!db_) throw std::runtime_error("the annotation queue is not open");
    SQLite::Statement insert(*db_,
                             "INSERT INTO annotation_sync_queue (content_id, annotation_id, op, payload_json, attempts, created_at) "
                             "VALUES (?, ?, ?, ?, 0, ?)");
    insert.bind(1, contentId.toStdString());
    insert.bind(2, annotationId.toStdString());
    insert.bind(3, op.toStdString());
    // A missing payload is stored as NULL, which is what bind with only an index writes.
    if (payload) insert.bind(4, payload->dump());
    else insert.bind(4);
    insert.bind(5, static_cast<int64_t>(Clock::nowMs()));
    insert.exec();
    return db_->getLastInsertRowid();
}

int AnnotationSyncService::pendingCount() const {
    if (!db_) return 0;
    // The attempts column may hold NULL, and NULL compared with a number is neither true nor
    // false. COALESCE counts such a row as 0 attempts, so that it is pending here and pendingCount
    // and setAsideCount together cover the whole table.
    SQLite::Statement q(*db_, "SELECT COUNT(*) FROM annotation_sync_queue WHERE COALESCE(attempts, 0) < ?");
    q.bind(1, kMaxAttempts);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

int AnnotationSyncService::setAsideCount() const {
    if (!db_) return 0;
    SQLite::Statement q(*db_, "SELECT COUNT(*) FROM annotation_sync_queue WHERE COALESCE(attempts, 0) >= ?");
    q.bind(1, kMaxAttempts);
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

QList<AnnotationSyncService::Row> AnnotationSyncService::readBatch() const {
    // Oldest rows come first. No offset is needed between batches: settled rows are deleted, so
    // the same query moves on to the following ones.
    SQLite::Statement q(*db_,
                        "SELECT id, content_id, annotation_id, op, payload_json FROM annotation_sync_queue "
                        "WHERE COALESCE(attempts, 0) < ? ORDER BY id ASC LIMIT ?");
    q.bind(1, kMaxAttempts);
    q.bind(2, kBatchSize);
    QList<Row> rows;
    while (q.executeStep()) {
        Row row;
        row.id = q.getColumn(0).getInt64();
        row.contentId = columnText(q.getColumn(1));
        row.annotationId = columnText(q.getColumn(2));
        row.op = columnText(q.getColumn(3));
        if (!q.getColumn(4).isNull()) row.payload = columnText(q.getColumn(4));
        rows.append(row);
    }
    return rows;
}

QCoro::Task<QStringList> AnnotationSyncService::connectionKinds() {
    auto query = connectivity_ ? connectivity_() : ConnectivityMonitor::instance().checkConnectivity();
    QStringList kinds = co_await std::move(query);
    co_return kinds;
}

QCoro::Task<void> AnnotationSyncService::flush() {
    // The weak reference is taken before the first wait, while the service surely exists.
    const std::weak_ptr<bool> alive = alive_;
    auto initTask = init();
    co_await std::move(initTask);
    // The server refused the sign-in and no sign-in has been confirmed since: the changes wait
    // (another student's token must never carry them).
    if (alive.expired() || flushing_ || !db_ || SignInSession::instance().holdsWrites()) co_return;
    // Nothing suspends between the check above and this line, so two overlapping flushes on one
    // thread cannot both get through. The second one returns without waiting for the first.
    flushing_ = true;
    try {
        auto kindsTask = connectionKinds();
        const QStringList kinds = co_await std::move(kindsTask);
        // The early returns leave flushing_ as it is, because the object it belongs to is gone.
        if (alive.expired()) co_return;
        if (ConnectivityMonitor::isOffline(kinds)) {
            log(QStringLiteral("[AnnSync] flush skipped (offline)"));
        } else {
            // With 120 rows pending and no failure the batches hold 50, 50 and 20 rows, and a
            // fourth read comes back empty. A failure ends the loop, so a row gains at most one
            // attempt per flush and kMaxAttempts counts flushes, not quick retries.
            for (;;) {
                const QList<Row> rows = readBatch();
                if (rows.isEmpty()) break;
                auto batch = sendBatch(rows);
                const bool goOn = co_await std::move(batch);
                if (alive.expired()) co_return;
                if (!goOn) break;
            }
        }
    } catch (const std::exception& e) {
        // The exception may arrive after the service was destroyed, so this check has to precede
        // the write to flushing_ below.
        if (alive.expired()) co_return;
        log(QStringLiteral("[AnnSync] flush failed: ") + QString::fromUtf8(e.what()));
    }
    flushing_ = false;
}

QCoro::Task<bool> AnnotationSyncService::sendBatch(QList<Row> rows) {
    // The rows of one content that go out in one request. Upserts fill payloads and deletes fill
    // annotationIds, while rowIds lets the outcome be written back to the queue.
    struct Group {
        QList<Json> payloads;
        QStringList annotationIds;
        QList<qint64> rowIds;
    };
    const std::weak_ptr<bool> alive = alive_;
    // QHash has no defined iteration order, so these lists remember the order in which contents
    // first appeared.
    QStringList upsertOrder, deleteOrder;
    QHash<QString, Group> upserts, deletes;
    QList<qint64> applied;  // rows that are done: sent and accepted, or with nothing to send
    QList<qint64> failed;
    for (const Row& row : rows) {
        if (row.op == QLatin1String("upsert")) {
            // An upsert without a payload is still sent, as an empty object. A payload that is not
            // an object cannot be sent and leaves the queue as done.
            const Json payload = row.payload ? json_kit::parse(row.payload->toUtf8()) : Json::object();
            if (!payload.is_object()) {
                applied.append(row.id);
                continue;
            }
            if (!upserts.contains(row.contentId)) upsertOrder.append(row.contentId);
            Group& group = upserts[row.contentId];
            group.payloads.append(payload);
            group.rowIds.append(row.id);
        } else if (row.op == QLatin1String("delete")) {
            if (!deletes.contains(row.contentId)) deleteOrder.append(row.contentId);
            Group& group = deletes[row.contentId];
            group.annotationIds.append(row.annotationId);
            group.rowIds.append(row.id);
        } else {
            // A row with another op must be settled too: left untouched, it would come back with
            // each read and flush would never reach an empty batch.
            applied.append(row.id);
        }
    }

    auto& v2 = NotesAnnotationsV2Service::instance();
    QSet<QString> upsertFailed;
    for (const QString& contentId : upsertOrder) {
        // The reference stays valid across the wait because the hash lives in the coroutine frame
        // and gains no keys after the grouping loop.
        const Group& group = upserts[contentId];
        auto request = v2.upsertBatch(group.payloads, contentId);
        const std::optional<QList<Json>> result = co_await std::move(request);
        // Leaving before settle changes nothing in the file, so the rows of this batch remain
        // queued for a later flush.
        if (alive.expired()) co_return false;
        // No value means the request failed; an empty list still counts as accepted.
        if (!result) {
            log(QStringLiteral("[AnnSync] upsertBatch failed contentId=%1 n=%2").arg(contentId).arg(group.payloads.size()));
            failed += group.rowIds;
            upsertFailed.insert(contentId);
            continue;
        }
        applied += group.rowIds;
        const qint64 top = maxVersion(*result);
        // top is 0 when no item carries a usable version. The stored version only rises here: with
        // 40 stored and 38 returned, nothing is written.
        if (top >= 1 && top > v2.getLastSeenVersion(contentId)) v2.setLastSeenVersion(contentId, top);
    }
    bool heldBack = false;
    for (const QString& contentId : deleteOrder) {
        const Group& group = deletes[contentId];
        if (upsertFailed.contains(contentId)) {
            // Held rows enter neither list, so they keep their attempt count. Once the failing
            // upserts reach kMaxAttempts, readBatch no longer returns them and they stop holding
            // these deletes back.
            heldBack = true;  // sent after the upserts they follow
            continue;
        }
        auto request = v2.deleteBatch(group.annotationIds, contentId);
        const std::optional<QList<Json>> result = co_await std::move(request);
        if (alive.expired()) co_return false;
        if (!result) {
            log(QStringLiteral("[AnnSync] deleteBatch failed contentId=%1 n=%2").arg(contentId).arg(group.annotationIds.size()));
            failed += group.rowIds;
            continue;
        }
        applied += group.rowIds;
    }
    // Both lists are written after all requests of the batch, so one content's failure does not
    // keep another's accepted rows in the queue.
    settle(applied, failed);
    co_return failed.isEmpty() && !heldBack;
}

void AnnotationSyncService::settle(const QList<qint64>& applied, const QList<qint64>& failed) {
    if (!db_) return;
    // Deletions and attempt counts commit together. A throw rolls both back and ends up in the
    // catch of flush.
    SQLite::Transaction transaction(*db_);
    if (!applied.isEmpty()) {
        SQLite::Statement remove(*db_, "DELETE FROM annotation_sync_queue WHERE id IN (" + placeholders(applied.size()) + ")");
        // SQLite numbers parameters from 1, so applied[0] goes to 1. In the update below the time
        // takes 1 and failed[0] goes to 2.
        for (qsizetype i = 0; i < applied.size(); ++i) remove.bind(int(i + 1), static_cast<int64_t>(applied[i]));
        remove.exec();
    }
    if (!failed.isEmpty()) {
        // A row at 4 attempts becomes 5 here and no longer passes the "less than 5" filter of
        // readBatch, which is all that setting it aside means.
        SQLite::Statement bump(*db_, "UPDATE annotation_sync_queue SET attempts = COALESCE(attempts, 0) + 1, last_attempt_at = ? "
                                     "WHERE id IN (" + placeholders(failed.size()) + ")");
        bump.bind(1, static_cast<int64_t>(Clock::nowMs()));
        for (qsizetype i = 0; i < failed.size(); ++i) bump.bind(int(i + 2), static_cast<int64_t>(failed[i]));
        bump.exec();
    }
    transaction.commit();
}

qint64 AnnotationSyncService::maxVersion(const QList<Json>& applied) {
    // Starting from 0 makes an empty list, or one without readable versions, give 0.
    qint64 top = 0;
    for (const Json& item : applied) top = qMax(top, versionOf(item));
    return top;
}

// ---- pull --------------------------------------------------------------------------------------

QCoro::Task<QList<AnnotationV2>> AnnotationSyncService::pullChanges(QString contentId) {
    if (contentId.isEmpty()) co_return {};
    auto& v2 = NotesAnnotationsV2Service::instance();
    const qint64 start = v2.getLastSeenVersion(contentId);
    qint64 cursor = start;
    QList<AnnotationV2> result;
    // Each page asks for what follows the cursor: from 10, a full page reaching version 510 makes
    // the next request start at 510, and a page that is not full ends the loop. The page limit
    // bounds one call; a later pull continues from the saved cursor.
    for (int page = 0; page < kMaxPullPages; ++page) {
        auto request = v2.changesSince(contentId, cursor);
        const std::optional<AnnotationChanges> changes = co_await std::move(request);
        // A failed page ends the pull but keeps the earlier pages, whose items are returned and
        // whose cursor is saved below.
        if (!changes) break;
        result += changes->items;
        cursor = qMax(cursor, changes->maxVersion);  // a cursor never moves back
        if (changes->items.size() < NotesAnnotationsV2Service::kChangesPageSize) break;
    }
    if (cursor > start) v2.setLastSeenVersion(contentId, cursor);
    co_return result;
}

QCoro::Task<QList<AnnotationV2>> AnnotationSyncService::pullAndNotify(QString contentId) {
    const std::weak_ptr<bool> alive = alive_;
    auto pull = pullChanges(contentId);
    const QList<AnnotationV2> result = co_await std::move(pull);
    if (alive.expired() || result.isEmpty()) co_return result;
    // A listener may add or remove listeners while it runs, which would disturb a loop over the
    // live list. With the copy, a listener removed during the round is still called in it.
    const auto copy = listeners_.value(contentId);
    for (const auto& [id, listener] : copy) {
        // An exception from one listener is logged, and the others still get the changes.
        try {
            listener(result);
        } catch (const std::exception& e) {
            log(QStringLiteral("[AnnSync] change listener threw: ") + QString::fromUtf8(e.what()));
        }
    }
    co_return result;
}

AnnotationSyncService::ListenerId AnnotationSyncService::addChangeListener(const QString& contentId, Listener listener) {
    // One counter serves all contents, so an id is not shared between two of them.
    const ListenerId id = nextListenerId_++;
    listeners_[contentId].append({id, std::move(listener)});
    return id;
}

void AnnotationSyncService::removeChangeListener(const QString& contentId, ListenerId id) {
    // find adds no entry for an unknown content, as the index operator would.
    auto it = listeners_.find(contentId);
    if (it == listeners_.end()) return;
    for (qsizetype i = 0; i < it->size(); ++i) {
        if (it->at(i).first == id) {
            it->removeAt(i);
            break;
        }
    }
    // The last removal drops the content's entry, so the hash does not fill up with empty lists.
    if (it->isEmpty()) listeners_.erase(it);
}

int AnnotationSyncService::listenerCount(const QString& contentId) const { return int(listeners_.value(contentId).size()); }
