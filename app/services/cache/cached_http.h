#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

#include "app/helpers/http/http_message.h"

// What every read of the response cache gives.
struct APP_EXPORT CachedHttpResult {
    QString body;
    int statusCode = 0;
    bool fromCache = false;  // the body comes from the "http_cache" table
    bool stale = false;      // the stored body is past its lifetime, or stands in for a failed fetch
};

// A reply outside 2xx when no stored copy exists.
class APP_EXPORT CachedHttpStatusException : public std::exception {
public:
    CachedHttpStatusException(int statusCode, QString body);
    int statusCode() const { return statusCode_; }
    const QString& body() const { return body_; }
    // "CachedHttpStatusException(statusCode=404, body=…)", the body cut to 200 characters + "…".
    QString toString() const;
    const char* what() const noexcept override { return what_.constData(); }

private:
    int statusCode_;
    QString body_;
    QByteArray what_;
};

// The HTTP response cache: GET reply bodies kept in the table "http_cache" of the app database,
// so lists and papers open at once and still open offline. Three ways to read:
//  - getJson: a row within its lifetime is used without a request; otherwise the server is
//    asked and a stored row of any age stands in when it fails;
//  - refresh: the server first, the stored row of any age only as the fallback;
//  - stream: the stored row at once, then the fresh reply (concurrent refreshes of one URI share
//    one request).
// Rows are keyed by the request URI and the signed-in account (derived from the request's
// "Authorization" header, never stored in clear), so one account's replies never answer another.
class APP_EXPORT CachedHttp {
public:
    static constexpr qint64 kDefaultTimeoutMs = 30'000;
    static constexpr qint64 kPurgeAfterMs = 30LL * 24 * 3600 * 1000;

    static QCoro::Task<CachedHttpResult> getJson(QUrl uri, qint64 ttlMs, bool forceRefresh = false,
                                                 HttpHeaders headers = {}, qint64 timeoutMs = kDefaultTimeoutMs);
    static QCoro::Task<CachedHttpResult> refresh(QUrl uri, HttpHeaders headers, qint64 ttlMs);
    // Calls `onEvent` with at most two results; returning false from it stops the stream (a
    // caller that takes only the first event). Failures are thrown from the task.
    using StreamListener = std::function<bool(const CachedHttpResult&)>;
    static QCoro::Task<void> stream(QUrl uri, qint64 ttlMs, HttpHeaders headers, StreamListener onEvent);

    // Removes the rows of one URI (every account's).
    static void invalidate(const QUrl& uri);
    // Removes every row whose URI starts with `prefix` ("_" and "%" match themselves); gives
    // the number removed.
    static int clearByPrefix(const QString& prefix);
    static void clearAll();
    // Removes rows written more than 30 days ago, whatever their lifetime; gives the number.
    static int purgeStale();

    // The row key: the URI text, plus an account tag when the request carries "Authorization".
    static QString keyFor(const QUrl& uri, const HttpHeaders& headers);

private:
    struct Row {
        QString body;
        int statusCode = 200;
        qint64 cachedAt = 0;
        qint64 ttlMs = 0;
        bool expired() const;
    };
    static void ensureTable();
    static std::optional<Row> read(const QString& key);
    static void write(const QString& key, const QUrl& uri, int status, const QString& body, qint64 ttlMs);
    static CachedHttpResult fromRow(const Row& row, bool stale);
};
