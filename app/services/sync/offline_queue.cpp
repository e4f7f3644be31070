#include "app/services/sync/offline_queue.h"

#include <limits>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/queue_sender.h"
#include "app/services/sync/queued_address.h"
#include "app/services/sync/sync_log.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"

namespace {
constexpr auto kCreateTable =
    "CREATE TABLE IF NOT EXISTS offline_queue ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL, url TEXT NOT NULL, headers_json TEXT, "
    "body_json TEXT, idempotency_key TEXT, tag TEXT, created_at INTEGER NOT NULL, last_attempt_at INTEGER, "
    "retry_count INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL DEFAULT 'pending', "
    "owner_id TEXT NOT NULL DEFAULT '', auth_scheme TEXT)";
// The replace-by-key lookup of every enqueue, and the flush's walk (and the pending count) of one
// owner's pending rows in order: without them both scan the whole table, and enqueueing gets
// slower with every row already queued.
constexpr const char* kCreateIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_offline_queue_key ON offline_queue(idempotency_key, owner_id, status)",
    "CREATE INDEX IF NOT EXISTS idx_offline_queue_owner_pending ON offline_queue(owner_id, status, created_at, id)",
    "DROP INDEX IF EXISTS idx_offline_queue_status_created",
};
// An earlier version marked a delivered row "completed" before deleting it; a row a kill left
// between the two is delivered and only waits to be removed.
constexpr auto kDropCompleted = "DELETE FROM offline_queue WHERE status = 'completed'";
constexpr auto kDeletePendingByKey =
    "DELETE FROM offline_queue WHERE idempotency_key = ? AND owner_id = ? AND status = 'pending'";
constexpr auto kInsert =
    "INSERT INTO offline_queue (method, url, headers_json, body_json, idempotency_key, tag, created_at, retry_count, "
    "status, owner_id, auth_scheme) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'pending', ?, ?)";
constexpr auto kCountPending = "SELECT COUNT(*) FROM offline_queue WHERE owner_id = ? AND status = 'pending'";
// One batch of an owner's pending rows after the cursor (created_at, id), oldest first.
constexpr auto kReadBatch =
    "SELECT id, method, url, headers_json, body_json, idempotency_key, auth_scheme, created_at, tag FROM offline_queue "
    "WHERE owner_id = ? AND status = 'pending' "
    "AND (created_at > ? OR (created_at = ? AND id > ?)) ORDER BY created_at ASC, id ASC LIMIT ?";
constexpr auto kDeleteRow = "DELETE FROM offline_queue WHERE id = ?";
constexpr auto kRejectRow = "UPDATE offline_queue SET status = 'failed_permanent', last_attempt_at = ? WHERE id = ?";
constexpr auto kTouchRow = "UPDATE offline_queue SET last_attempt_at = ? WHERE id = ?";
constexpr auto kRetryRow =
    "UPDATE offline_queue SET retry_count = COALESCE(retry_count, 0) + 1, "
    "status = CASE WHEN COALESCE(retry_count, 0) + 1 >= ? THEN 'failed' ELSE 'pending' END, "
    "last_attempt_at = ? WHERE id = ?";
constexpr auto kAuthorization = "Authorization";

std::function<QCoro::Task<int>()>& purgeHook() {
    static std::function<QCoro::Task<int>()> hook = []() -> QCoro::Task<int> { co_return 0; };
    return hook;
}

QString methodWord(QueuedMethod method) {
    switch (method) {
    case QueuedMethod::put: return QStringLiteral("PUT");
    case QueuedMethod::patch: return QStringLiteral("PATCH");
    case QueuedMethod::del: return QStringLiteral("DELETE");
    case QueuedMethod::post: break;
    }
    return QStringLiteral("POST");
}

QByteArray methodFromString(const QString& stored) {
    const QString upper = stored.toUpper();
    if (upper == QLatin1String("PUT") || upper == QLatin1String("PATCH") || upper == QLatin1String("DELETE"))
        return upper.toLatin1();
    return "POST";
}

// The stored headers: a JSON object whose keys and values become text; anything else gives none.
HttpHeaders headersFromJson(const QString& text) {
    HttpHeaders headers;
    const Json parsed = json_kit::parse(text.toStdString());
    if (parsed.is_discarded() || !parsed.is_object()) return headers;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const std::string value = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        headers.set(QByteArray::fromStdString(it.key()), QByteArray::fromStdString(value));
    }
    return headers;
}

std::string headersToJson(const HttpHeaders& headers) {
    Json object = Json::object();
    for (const auto& [name, value] : headers.entries()) object[name.toStdString()] = value.toStdString();
    return object.dump();
}

// The scheme word in front of the token ("Bearer"), the empty text for a bare token.
QString authSchemeOf(const QByteArray& value) {
    const int space = value.indexOf(' ');
    if (space > 0 && value.left(space).compare("Bearer", Qt::CaseInsensitive) == 0) return QStringLiteral("Bearer");
    return QString();
}

QString currentToken() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// The server took the write: a success, or a conflict with what it already holds.
bool isAcceptance(int status) { return (status >= 200 && status <= 299) || status == 409; }
}  // namespace

struct OfflineQueue::Row {
    qint64 id = 0;
    QString method;
    QString url;
    QString headersJson;
    std::optional<QString> body;
    QString idempotencyKey;
    std::optional<QString> authScheme;
    qint64 createdAt = 0;
    QString tag;
};

// Where a flush is in the owner's rows: batches start after the last row read.
struct OfflineQueue::Cursor {
    qint64 createdAt = std::numeric_limits<qint64>::min();
    qint64 id = std::numeric_limits<qint64>::min();
};

OfflineQueue& OfflineQueue::instance() {
    static OfflineQueue* queue = new OfflineQueue();
    return *queue;
}

OfflineQueue::OfflineQueue() : sender_(std::make_shared<ResilientQueueSender>(false)) {
    // Rows held while the server refused the sign-in go once a new one is confirmed.
    connect(&SignInSession::instance(), &SignInSession::resumed, this, [this] { startFlush(); });
    connect(&Preferences::instance(), &Preferences::changed, this, [this](const QString& key) {
        // Another account's rows are not this user's pending writes.
        if (key == QLatin1String("user_id") && tableReady_) refreshPendingCount();
    });
}

void OfflineQueue::setPurgeHook(std::function<QCoro::Task<int>()> hook) { purgeHook() = std::move(hook); }

void OfflineQueue::setSender(std::shared_ptr<QueueSender> sender) { sender_ = std::move(sender); }

void OfflineQueue::resetForTesting() {
    tableReady_ = false;
    deviceId_.reset();
    lastKinds_.reset();
    connectivity_.reset();
    pendingCount_ = 0;
    flushing_ = false;
    autoRetry_ = false;
    refusalTold_ = false;
    retryMs_ = kFirstRetryMs;
    if (retry_) retry_->stop();
}

bool OfflineQueue::ensureTable() {
    if (tableReady_) return true;
    try {
        SQLite::Database& db = AppDatabase::instance().database();
        db.exec(kCreateTable);
        for (const char* sql : kCreateIndexes) db.exec(sql);
        db.exec(kDropCompleted);
        tableReady_ = true;
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[OfflineQueue] table check failed:" << e.what();
        return false;
    }
    refreshPendingCount();
    return true;
}

QString OfflineQueue::currentOwner() const {
    return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString());
}

QString OfflineQueue::deviceId() {
    if (!deviceId_) deviceId_ = Preferences::instance().getString(QStringLiteral("device_id_v1")).value_or(QString());
    return *deviceId_;
}

void OfflineQueue::refreshPendingCount() {
    try {
        SQLite::Statement& count = AppDatabase::instance().statement(kCountPending);
        count.bind(1, currentOwner().toStdString());
        count.executeStep();
        const int value = count.getColumn(0).getInt();
        count.reset();  // a statement left on a row keeps a read open, and the log could not be folded back
        setPendingCount(value);
    } catch (const std::exception&) {
        // The count is a display value; the next change refreshes it.
    }
}

int OfflineQueue::pendingWritesOfTheStudent() {
    if (!ensureTable()) return 0;
    try {
        SQLite::Statement count(AppDatabase::instance().database(),
                                "SELECT COUNT(*) FROM offline_queue WHERE owner_id = ? AND status = 'pending' "
                                "AND COALESCE(tag, '') <> ?");
        count.bind(1, currentOwner().toStdString());
        count.bind(2, std::string(kBackgroundTag));
        return count.executeStep() ? count.getColumn(0).getInt() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int OfflineQueue::pendingCountMatching(const QString& keyPart) {
    if (!ensureTable()) return 0;
    try {
        SQLite::Statement count(AppDatabase::instance().database(),
                                "SELECT COUNT(*) FROM offline_queue WHERE owner_id = ? AND status = 'pending' "
                                "AND instr(idempotency_key, ?) > 0");
        count.bind(1, currentOwner().toStdString());
        count.bind(2, keyPart.toStdString());
        return count.executeStep() ? count.getColumn(0).getInt() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void OfflineQueue::setPendingCount(int value) {
    if (value == pendingCount_) return;
    pendingCount_ = value;
    emit pendingCountChanged(value);
}

qint64 OfflineQueue::enqueue(const QString& idempotencyKey, QueuedMethod method, const QString& tag, const QUrl& uri,
                             const std::optional<Json>& body, const HttpHeaders& headers) {
    ensureTable();
    AppDatabase& appDb = AppDatabase::instance();
    SQLite::Database& db = appDb.database();
    const QString owner = currentOwner();
    // The token is never stored: only whether (and with which scheme word) the request
    // carried one, so that the token of the moment is attached at replay.
    HttpHeaders stored = headers;
    std::optional<QString> authScheme;
    if (stored.contains(kAuthorization)) {
        authScheme = authSchemeOf(stored.value(kAuthorization));
        stored.remove(kAuthorization);
    }
    const qint64 now = Clock::nowMs();
    stored.set(QByteArray("X-Client-Timestamp"), QByteArray::number(now));
    if (!deviceId().isEmpty()) stored.set(QByteArray("X-Device-Id"), deviceId().toUtf8());

    // The row it replaces and the new row are one commit: a kill between two commits would lose
    // both, and the commit (a sync of the log) is most of an enqueue's cost. The commit is done
    // when this returns, so the write survives a kill or a power loss from then on.
    SQLite::Transaction transaction(db);
    int replaced = 0;
    if (!idempotencyKey.isEmpty()) {
        SQLite::Statement& del = appDb.statement(kDeletePendingByKey);
        del.bind(1, idempotencyKey.toStdString());
        del.bind(2, owner.toStdString());
        replaced = del.exec();
    }
    SQLite::Statement& insert = appDb.statement(kInsert);
    insert.bind(1, methodWord(method).toStdString());
    insert.bind(2, QueuedAddress::stored(uri).toStdString());
    insert.bind(3, headersToJson(stored));
    if (!body) insert.bind(4);
    else insert.bind(4, body->is_string() ? body->get<std::string>() : body->dump());
    insert.bind(5, idempotencyKey.toStdString());
    insert.bind(6, tag.toStdString());
    insert.bind(7, static_cast<int64_t>(now));
    insert.bind(8, owner.toStdString());
    if (authScheme) insert.bind(9, authScheme->toStdString());
    else insert.bind(9);
    insert.exec();
    const qint64 id = db.getLastInsertRowid();
    transaction.commit();
    setPendingCount(pendingCount_ + 1 - replaced);
    scheduleRetry(true);
    return id;
}

void OfflineQueue::setAutoRetry(bool on) {
    autoRetry_ = on;
    if (!on && retry_) retry_->stop();
    if (on) scheduleRetry(true);
}

void OfflineQueue::scheduleRetry(bool afresh) {
    if (!autoRetry_) return;
    if (!retry_) {
        retry_ = new QTimer(this);
        retry_->setSingleShot(true);
        connect(retry_, &QTimer::timeout, this, [this] {
            if (pendingCount_ > 0 && canSign()) startFlush();
        });
    }
    if (afresh) retryMs_ = kFirstRetryMs;
    else retryMs_ = std::min(retryMs_ * 2, kLastRetryMs);
    if (pendingCount_ <= 0) {
        retry_->stop();
        return;
    }
    // A running countdown to a sooner retry is kept.
    if (retry_->isActive() && retry_->remainingTime() <= retryMs_) return;
    retry_->start(int(retryMs_));
}

HttpHeaders OfflineQueue::signedHeaders() {
    HttpHeaders headers;
    headers.set(QString::fromLatin1(kAuthorization), currentToken());
    headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return headers;
}

QList<OfflineQueue::Row> OfflineQueue::readBatch(const Cursor& after) {
    SQLite::Statement& query = AppDatabase::instance().statement(kReadBatch);
    query.bind(1, currentOwner().toStdString());
    query.bind(2, static_cast<int64_t>(after.createdAt));
    query.bind(3, static_cast<int64_t>(after.createdAt));
    query.bind(4, static_cast<int64_t>(after.id));
    query.bind(5, kBatchSize);
    QList<Row> batch;
    while (query.executeStep()) {
        Row row;
        row.id = query.getColumn(0).getInt64();
        row.method = QString::fromStdString(query.getColumn(1).getString());
        row.url = QString::fromStdString(query.getColumn(2).getString());
        row.headersJson = QString::fromStdString(query.getColumn(3).getString());
        if (!query.getColumn(4).isNull()) row.body = QString::fromStdString(query.getColumn(4).getString());
        row.idempotencyKey = QString::fromStdString(query.getColumn(5).getString());
        if (!query.getColumn(6).isNull()) row.authScheme = QString::fromStdString(query.getColumn(6).getString());
        row.createdAt = query.getColumn(7).getInt64();
        if (!query.getColumn(8).isNull()) row.tag = QString::fromStdString(query.getColumn(8).getString());
        batch.append(std::move(row));
    }
    return batch;
}

QCoro::Task<OfflineQueue::Outcome> OfflineQueue::replayRow(Row row) {
    HttpRequest request;
    request.method = methodFromString(row.method);
    request.url = QueuedAddress::replay(row.url);
    request.headers = headersFromJson(row.headersJson);
    if (request.headers.contains(kAuthorization) && !row.authScheme) {
        // A row an earlier version stored with its token: the stored token is not used.
        row.authScheme = authSchemeOf(request.headers.value(kAuthorization));
        request.headers.remove(kAuthorization);
    }
    // Every row goes with the token of now: one stored without a token (queued before the token
    // was read) would only earn a 401, and the token it was queued with may have been replaced.
    if (!canSign()) co_return Outcome::Skipped;
    const QString token = currentToken();
    const QString scheme = row.authScheme.value_or(QString());
    request.headers.set(QString::fromLatin1(kAuthorization), scheme.isEmpty() ? token : scheme + QLatin1Char(' ') + token);
    // The key the write was first sent with goes again, so the server recognises a write its
    // first send already delivered (the client gave up waiting). The row's own key, which only
    // decides which pending row a newer write replaces, is sent when the write was queued
    // without one.
    if (request.headers.value(IdempotencyKey::kHeader).isEmpty() && !row.idempotencyKey.isEmpty())
        request.headers.set(QString::fromLatin1(IdempotencyKey::kHeader), row.idempotencyKey);
    request.headers.set("X-App-Shuffle-Capable", "true");
    if (row.body && !row.body->isEmpty() && request.method != "DELETE") request.body = row.body->toUtf8();
    // The row is marked sent in the step that reads the server's acceptance, as its status
    // arrives: waiting for the rest of the reply (and the way back through the retry wrappers)
    // would widen the moment in which a kill leaves an accepted write pending, to be sent again.
    const auto recorded = std::make_shared<bool>(false);
    request.onStatus = [this, id = row.id, recorded](int status) {
        if (*recorded || !isAcceptance(status)) return;
        *recorded = true;
        recordOutcomes({{id, Outcome::Accepted}});
    };

    try {
        std::shared_ptr<QueueSender> sender = sender_;
        auto task = sender->send(request);
        const HttpReply reply = co_await std::move(task);
        const int status = reply.statusCode;
        if (isAcceptance(status)) {
            // A sender that does not report the status early (a test's) is recorded here.
            if (!*recorded) recordOutcomes({{row.id, Outcome::Accepted}});
            co_return Outcome::Accepted;
        }
        if (status == 401) {
            // The token was refused (the sign-in session has ended, and holds every write): the
            // row waits for the next sign-in, rather than failing a write the student was told
            // was saved.
            qCDebug(lcSync).noquote() << "[OfflineQueue] 401 on replay; the row waits for the next sign-in";
            SignInSession::instance().noteRefused(request.headers.value(kAuthorization));
            co_return Outcome::AuthHold;
        }
        if (status >= 400 && status <= 499) co_return Outcome::Rejected;
        co_return Outcome::Retry;
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[OfflineQueue] replay of row" << row.id << "failed:" << e.what();
        co_return Outcome::Retry;
    }
}

// One commit for outcomes: an accepted row's at once (removed by one statement, so no kill can
// leave it half-recorded), the other outcomes of a batch together. A batch cut short by a kill
// charges no tries to the rows it had sent.
void OfflineQueue::recordOutcomes(const QList<std::pair<qint64, Outcome>>& outcomes) {
    try {
        AppDatabase& appDb = AppDatabase::instance();
        SQLite::Transaction transaction(appDb.database());
        const int64_t now = Clock::nowMs();
        for (const auto& [id, outcome] : outcomes) {
            const auto rowId = static_cast<int64_t>(id);
            switch (outcome) {
            case Outcome::Accepted: {
                SQLite::Statement& del = appDb.statement(kDeleteRow);
                del.bind(1, rowId);
                del.exec();
                break;
            }
            case Outcome::Rejected:
            case Outcome::AuthHold: {
                SQLite::Statement& update = appDb.statement(outcome == Outcome::Rejected ? kRejectRow : kTouchRow);
                update.bind(1, now);
                update.bind(2, rowId);
                update.exec();
                break;
            }
            case Outcome::Retry: {
                SQLite::Statement& update = appDb.statement(kRetryRow);
                update.bind(1, kMaxRetries);
                update.bind(2, now);
                update.bind(3, rowId);
                update.exec();
                break;
            }
            case Outcome::Skipped: break;
            }
        }
        transaction.commit();
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[OfflineQueue] recording the outcomes of" << outcomes.size() << "rows failed:" << e.what();
    }
}

void OfflineQueue::setFlushing(bool on) {
    if (flushing_ == on) return;
    flushing_ = on;
    emit isFlushingChanged(on);
}

void OfflineQueue::reportRefused(const QString& tag, const QString& body) {
    emit writeRefused(tag, body);
    if (refusalTold_) return;
    refusalTold_ = true;
    emit writesRefused(1);
}

QCoro::Task<int> OfflineQueue::flush() {
    if (flushing_ || !canSign()) co_return 0;
    setFlushing(true);
    int total = 0;
    QList<std::pair<QString, QString>> refused;  // tag and body of each row refused for good
    std::exception_ptr error;
    try {
        ensureTable();
        AppDatabase::instance().database();
        // Each row is tried at most once per flush: the next batch starts after the last row
        // read, so a failing row is not read again (and charged a try again) by later batches.
        Cursor after;
        for (;;) {
            const QList<Row> batch = readBatch(after);
            if (batch.isEmpty()) break;
            after = Cursor{batch.last().createdAt, batch.last().id};
            QList<std::pair<qint64, Outcome>> outcomes;
            int accepted = 0;
            for (const Row& row : batch) {
                if (!canSign()) break;  // the server refused the token on the way
                auto task = replayRow(row);
                const Outcome outcome = co_await std::move(task);
                if (outcome != Outcome::Accepted) {
                    outcomes.append({row.id, outcome});
                    if (outcome == Outcome::Rejected) refused.append({row.tag, row.body.value_or(QString())});
                    continue;
                }
                // What the server accepted was recorded as its answer came (replayRow), before
                // the next row goes.
                refreshPendingCount();
                ++accepted;
            }
            recordOutcomes(outcomes);
            refreshPendingCount();
            total += accepted;
            if (batch.size() < kBatchSize || accepted == 0 || !canSign()) break;
        }
    } catch (...) {
        error = std::current_exception();
    }
    setFlushing(false);
    refreshPendingCount();
    for (const auto& [tag, body] : std::as_const(refused)) emit writeRefused(tag, body);
    if (!refused.isEmpty()) {
        refusalTold_ = true;
        emit writesRefused(int(refused.size()));
    }
    // What is left waits for the next try: sooner after a flush that got rows through.
    scheduleRetry(total > 0);
    if (error) std::rethrow_exception(error);
    co_return total;
}

// Another student's rows are not this one's to see (their addresses and keys name that
// student's work). The pending rows come first so that what the banner counts is always listed,
// however many failed rows are newer.
QList<OfflineQueueRow> OfflineQueue::listAll() {
    ensureTable();
    SQLite::Statement query(AppDatabase::instance().database(),
                            "SELECT id, method, url, headers_json, body_json, idempotency_key, tag, created_at, "
                            "last_attempt_at, retry_count, status, owner_id FROM offline_queue WHERE owner_id = ? "
                            "ORDER BY status = 'pending' DESC, created_at DESC, id DESC LIMIT 200");
    query.bind(1, currentOwner().toStdString());
    QList<OfflineQueueRow> rows;
    auto text = [&](int i) { return QString::fromStdString(query.getColumn(i).getString()); };
    while (query.executeStep()) {
        OfflineQueueRow row;
        row.id = query.getColumn(0).getInt64();
        row.method = text(1);
        row.url = QueuedAddress::replay(text(2)).toString(QUrl::FullyEncoded);
        row.headersJson = text(3);
        if (!query.getColumn(4).isNull()) row.bodyJson = text(4);
        row.idempotencyKey = text(5);
        row.tag = text(6);
        row.createdAt = query.getColumn(7).getInt64();
        if (!query.getColumn(8).isNull()) row.lastAttemptAt = query.getColumn(8).getInt64();
        row.retryCount = query.getColumn(9).getInt();
        row.status = text(10);
        row.ownerId = text(11);
        rows.append(std::move(row));
    }
    return rows;
}

void OfflineQueue::clearFailed() {
    ensureTable();
    AppDatabase::instance().database().exec("DELETE FROM offline_queue WHERE status IN ('failed', 'failed_permanent')");
    refreshPendingCount();
}

int OfflineQueue::deleteByTag(const QString& tag) {
    return deleteWhere("DELETE FROM offline_queue WHERE tag = ? AND status = 'pending'", tag);
}

int OfflineQueue::deleteByOwner(const QString& ownerId) {
    return deleteWhere("DELETE FROM offline_queue WHERE owner_id = ?", ownerId);
}

int OfflineQueue::deleteWhere(const char* sql, const QString& value) {
    try {
        ensureTable();
        SQLite::Statement del(AppDatabase::instance().database(), sql);
        del.bind(1, value.toStdString());
        const int count = del.exec();
        refreshPendingCount();
        return count;
    } catch (const std::exception&) {
        return 0;
    }
}

void OfflineQueue::startConnectivityListener() {
    if (connectivity_) return;
    connectivity_ = std::make_unique<engine::EventChannel>(QString::fromLatin1(engine::channels::kConnectivityEvents));
    connect(connectivity_.get(), &engine::EventChannel::event, this,
            [this](const QVariant& value) { handleConnectivity(value.toStringList()); });
}

void OfflineQueue::handleConnectivity(const QStringList& kinds) {
    if (lastKinds_ == kinds) return;
    lastKinds_ = kinds;
    const bool online = std::any_of(kinds.begin(), kinds.end(), [](const QString& k) { return k != QLatin1String("none"); });
    if (online) flushThenPurge();
}

void OfflineQueue::noteWriteAccepted() {
    refusalTold_ = false;
    emit serverTookAWrite();
    if (pendingCount_ > 0 && !flushing_ && canSign()) startFlush();
}

// Starts a flush without waiting for it; its failure is logged.
void OfflineQueue::startFlush() {
    [](OfflineQueue* queue) -> QCoro::Task<void> {
        try {
            auto task = queue->flush();
            co_await std::move(task);
        } catch (const std::exception& e) {
            qCDebug(lcSync).noquote() << "[OfflineQueue] flush failed:" << e.what();
        }
    }(this);
}

// Starts the flush and then the purge hook, waiting for neither.
QCoro::Task<void> OfflineQueue::flushThenPurge() {
    startFlush();
    try {
        auto task = purgeHook()();
        co_await std::move(task);
    } catch (...) {
        // The purge is housekeeping; its failure changes nothing here.
    }
}

bool OfflineQueue::canSign() const { return !currentToken().isEmpty() && !SignInSession::instance().holdsWrites(); }
