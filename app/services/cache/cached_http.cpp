/*
 * Keeps successful GET replies in the SQLite table "http_cache" and decides when a stored row may
 * answer instead of the network. Each operation first makes sure the table exists, and the
 * fetching ones then derive a key from the address and the Authorization header. A success
 * replaces the row, while a failure leaves it alone and falls back to it, so an error is thrown
 * only when nothing is stored. getJson() asks the network only when it needs to, refresh() asks it
 * first, and stream() delivers the stored row and then the new reply.
 */
#include "app/services/cache/cached_http.h"

#include <QCryptographicHash>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/request_deduplicator.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/cache/cache_log.h"
#include "app/services/storage/app_database.h"

namespace {

// The database file the table was made in during this process (tests reopen other files).
QString& tableReadyFor() {
    static QString path;
    return path;
}

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

// toString() reads statusCode_ and body_, so the class must declare both before what_: members are
// initialised in declaration order, not in the order written here.
CachedHttpStatusException::CachedHttpStatusException(int statusCode, QString body)
    : statusCode_(statusCode), body_(std::move(body)), what_(toString().toUtf8()) {}

QString CachedHttpStatusException::toString() const {
    // Only the message is shortened: a body of 250 characters shows its first 200 and an ellipsis,
    // while body_ keeps all of it.
    const QString shown = body_.size() > 200 ? body_.left(200) + QStringLiteral("…") : body_;
    return QStringLiteral("CachedHttpStatusException(statusCode=%1, body=%2)").arg(statusCode_).arg(shown);
}

// A row is still fresh at the exact end of its lifetime: stored at 1000 with a ttl of 500, it is
// fresh at 1500 and expired at 1501.
bool CachedHttp::Row::expired() const { return Clock::nowMs() > cachedAt + ttlMs; }

void CachedHttp::ensureTable() {
    auto& app = AppDatabase::instance();
    try {
        SQLite::Database& db = app.database();
        // A different database path fails this test, so the table is made in the newly opened file
        // too.
        if (tableReadyFor() == app.path() && !tableReadyFor().isEmpty()) return;
        db.exec("CREATE TABLE IF NOT EXISTS http_cache (cache_key TEXT PRIMARY KEY, url TEXT NOT NULL, "
                "status_code INTEGER NOT NULL, body TEXT NOT NULL, cached_at INTEGER NOT NULL, ttl_ms INTEGER NOT NULL)");
        db.exec("CREATE INDEX IF NOT EXISTS idx_http_cache_cached_at ON http_cache(cached_at)");
        // Recorded only after both statements succeeded, so a failure is tried again on the next
        // call.
        tableReadyFor() = app.path();
    } catch (const std::exception& e) {
        // Swallowed: the next operation tries again and reports the missing table itself.
        qCWarning(lcCache).noquote() << "[DB] http_cache table not ready:" << e.what();
    }
}

// The tag keeps the replies of two accounts for one address in separate rows without storing the
// token. Other headers do not enter the key, so requests that differ only in those share a row.
QString CachedHttp::keyFor(const QUrl& uri, const HttpHeaders& headers) {
    const QString text = uri.toString(QUrl::FullyEncoded);
    const QByteArray auth = headers.value("Authorization");
    if (auth.isEmpty()) return text;
    const QByteArray tag = QCryptographicHash::hash(auth, QCryptographicHash::Sha256).toHex().left(16);
    return text + QStringLiteral(" #account=") + QString::fromLatin1(tag);
}

// Returns the row whatever its age, because the callers also need expired rows as a fallback.
std::optional<CachedHttp::Row> CachedHttp::read(const QString& key) {
    SQLite::Statement q(AppDatabase::instance().database(),
                        "SELECT body, status_code, cached_at, ttl_ms FROM http_cache WHERE cache_key = ? LIMIT 1");
    q.bind(1, utf8(key));
    if (!q.executeStep()) return std::nullopt;
    Row row;
    const auto body = q.getColumn(0);
    row.body = body.isNull() ? QString() : QString::fromStdString(body.getString());
    const auto status = q.getColumn(1);
    row.statusCode = status.isInteger() ? status.getInt() : 200;
    const auto at = q.getColumn(2);
    // A time or lifetime that is not an integer becomes 0. With both at 0 the row counts as
    // expired and serves only as a fallback.
    row.cachedAt = at.isInteger() ? at.getInt64() : 0;
    const auto ttl = q.getColumn(3);
    row.ttlMs = ttl.isInteger() ? ttl.getInt64() : 0;
    return row;
}

// Replacing the row restarts its age and takes over the new lifetime. The address is stored apart
// from the key so that invalidate() can find it without knowing the account.
void CachedHttp::write(const QString& key, const QUrl& uri, int status, const QString& body, qint64 ttlMs) {
    SQLite::Statement q(AppDatabase::instance().database(),
                        "INSERT OR REPLACE INTO http_cache (cache_key, url, status_code, body, cached_at, ttl_ms) "
                        "VALUES (?, ?, ?, ?, ?, ?)");
    q.bind(1, utf8(key));
    q.bind(2, utf8(uri.toString(QUrl::FullyEncoded)));
    q.bind(3, status);
    q.bind(4, utf8(body));
    q.bind(5, static_cast<int64_t>(Clock::nowMs()));
    q.bind(6, static_cast<int64_t>(ttlMs));
    q.exec();
}

CachedHttpResult CachedHttp::fromRow(const Row& row, bool stale) { return {row.body, row.statusCode, true, stale}; }

QCoro::Task<CachedHttpResult> CachedHttp::getJson(QUrl uri, qint64 ttlMs, bool forceRefresh, HttpHeaders headers,
                                                  qint64 timeoutMs) {
    ensureTable();
    const QString key = keyFor(uri, headers);
    const std::optional<Row> row = read(key);
    // forceRefresh skips only this shortcut; the row read above still serves as the fallback if
    // the request fails.
    if (!forceRefresh && row && !row->expired()) co_return fromRow(*row, false);

    std::exception_ptr transportError;
    std::optional<HttpReply> reply;
    try {
        auto fetch = resilient_http_shim::send("GET", uri, headers, {}, timeoutMs);
        reply = co_await std::move(fetch);
    } catch (const TransportFailure&) {
        transportError = std::current_exception();
    }
    if (transportError) {
        if (row) co_return fromRow(*row, true);
        std::rethrow_exception(transportError);
    }
    if (reply->isSuccess()) {
        write(key, uri, reply->statusCode, reply->bodyText(), ttlMs);
        co_return CachedHttpResult{reply->bodyText(), reply->statusCode, false, false};
    }
    // Any status that is not a success is hidden behind the stored row, which is marked stale.
    if (row) co_return fromRow(*row, true);
    throw CachedHttpStatusException(reply->statusCode, reply->bodyText());
}

QCoro::Task<CachedHttpResult> CachedHttp::refresh(QUrl uri, HttpHeaders headers, qint64 ttlMs) {
    ensureTable();
    const QString key = keyFor(uri, headers);
    std::exception_ptr failure;
    try {
        auto fetch = resilient_http_shim::get(uri, headers);
        HttpReply reply = co_await std::move(fetch);
        if (!reply.isSuccess()) throw CachedHttpStatusException(reply.statusCode, reply.bodyText());
        write(key, uri, reply.statusCode, reply.bodyText(), ttlMs);
        co_return CachedHttpResult{reply.bodyText(), reply.statusCode, false, false};
    } catch (...) {
        // Catches the status exception thrown above as well, so a refused request and a broken
        // connection take the same path to the stored row.
        failure = std::current_exception();
    }
    const std::optional<Row> row = read(key);
    if (!row) std::rethrow_exception(failure);
    // Marked stale even when its lifetime has not passed, which tells the caller that the refresh
    // did not succeed.
    co_return fromRow(*row, true);
}

QCoro::Task<void> CachedHttp::stream(QUrl uri, qint64 ttlMs, HttpHeaders headers, StreamListener onEvent) {
    ensureTable();
    const QString key = keyFor(uri, headers);
    const std::optional<Row> row = read(key);
    // A listener that returns false for the stored row ends the call before any request is made.
    if (row && !onEvent(fromRow(*row, row->expired()))) co_return;

    auto operation = [uri, headers]() {
        HttpRequest request{"GET", uri, headers, {}};
        return ResilientFuture::withResilience([request] { return HttpTransport::current().start(request); },
                                               CachedHttp::kDefaultTimeoutMs);
    };
    std::exception_ptr transportError;
    std::optional<HttpReply> reply;
    try {
        // The key contains the account tag, so callers share a reply only within one account. The
        // "swr " prefix separates these requests from others whose key is the bare address.
        auto shared = RequestDeduplicator::run(QStringLiteral("swr ") + key, operation);
        reply = co_await std::move(shared);
    } catch (const TransportFailure&) {
        transportError = std::current_exception();
    }
    if (transportError) {
        // The listener already has the stored row, so the failure is not reported.
        if (row) co_return;
        std::rethrow_exception(transportError);
    }
    if (reply->isSuccess()) {
        write(key, uri, reply->statusCode, reply->bodyText(), ttlMs);
        onEvent(CachedHttpResult{reply->bodyText(), reply->statusCode, false, false});
        co_return;
    }
    if (row) co_return;
    throw CachedHttpStatusException(reply->statusCode, reply->bodyText());
}

// Matches the address column instead of the key, which removes the rows of every account for this
// address.
void CachedHttp::invalidate(const QUrl& uri) {
    ensureTable();
    SQLite::Statement q(AppDatabase::instance().database(), "DELETE FROM http_cache WHERE url = ?");
    q.bind(1, utf8(uri.toString(QUrl::FullyEncoded)));
    q.exec();
}

// Returns the number of rows deleted. Addresses often contain "%" and "_", which LIKE reads as
// wildcards, hence the escaped pattern.
int CachedHttp::clearByPrefix(const QString& prefix) {
    ensureTable();
    SQLite::Statement q(AppDatabase::instance().database(), "DELETE FROM http_cache WHERE cache_key LIKE ? ESCAPE '\\'");
    q.bind(1, utf8(AppDatabase::likePrefixPattern(prefix)));
    return q.exec();
}

void CachedHttp::clearAll() {
    ensureTable();
    AppDatabase::instance().database().exec("DELETE FROM http_cache");
}

// Goes by age alone and ignores each row's own lifetime: expired rows younger than kPurgeAfterMs
// stay, since they can still stand in when a request fails.
int CachedHttp::purgeStale() {
    ensureTable();
    SQLite::Statement q(AppDatabase::instance().database(), "DELETE FROM http_cache WHERE cached_at < ?");
    q.bind(1, static_cast<int64_t>(Clock::nowMs() - kPurgeAfterMs));
    return q.exec();
}
