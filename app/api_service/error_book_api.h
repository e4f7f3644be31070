#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The requests of the student's error book, every path under API root + "/student/error-book":
// the URL and query of each call, the token headers, which reads go through the response cache
// (rows keyed by account) and the envelope test. A call gives the reply object only when it is
// a 200 whose "success" is exactly true; anything else (a signed-out student, another status, a
// body that is not a JSON object, a transport failure) gives nothing, never an exception.
class APP_EXPORT ErrorBookApi {
public:
    using Query = QList<QPair<QString, QString>>;

    // How a cached read asks: a fresh stored row when there is one, or the server first.
    enum class CacheMode { cached, refresh };

    // What a retry came to: the updated entry, or nothing and whether it waits in the offline
    // queue for the next connection.
    struct RetryOutcome {
        std::optional<Json> entry;
        bool queued = false;
    };

    explicit ErrorBookApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // The stored sign-in token ("" when signed out).
    QString token() const { return http_.token(); }

    // The full URL of `path` (after "/student/error-book") with the query values percent-encoded
    // in the order given.
    static QUrl url(const QString& path, const Query& query = {});

    // A GET through the response cache with lifetime `ttlMs`.
    QCoro::Task<std::optional<Json>> cachedGet(QString path, Query query, qint64 ttlMs, CacheMode mode = CacheMode::cached) const;
    // A GET straight to the server.
    QCoro::Task<std::optional<Json>> get(QString path, Query query = {}) const;
    // A POST of `body` (no body when null).
    QCoro::Task<std::optional<Json>> post(QString path, Json body = Json()) const;
    // POST "/<entry id>/retry". A 200 with an "entry" object gives it; a transport failure or any
    // 5xx reply (the 502-504 ones after the wrapper gave up) puts the same request in the offline
    // queue under "error_book_retry"; any other reply is dropped. Cached replies go after a
    // success and after queueing, since the streaks they show changed.
    QCoro::Task<RetryOutcome> retry(QString entryId, bool isCorrect, qint64 timeSpentSeconds) const;

    // Whether the whole book holds an active error, from its summary ("/summary" without a
    // scope, through the response cache for 30 minutes as the book itself reads it): the home asks
    // this before it loads the error book's card. False when signed out or on any failure.
    QCoro::Task<bool> hasActiveErrors() const;

    // Forgets every cached error-book reply of every account.
    static void dropCachedReplies();

    static constexpr qint64 kRetryTimeoutMs = 30'000;
    // The summary's lifetime in the response cache, the same as the book's own reads.
    static constexpr qint64 kSummaryTtlMs = 1800'000;

private:
    // `path` and its query after the API root, as PlatformHttp takes it.
    static QString relative(const QString& path, const Query& query);
    HttpHeaders headers() const;
    // The key of one retry, carried by each of its sends.
    static QString retryKey(const QString& entryId);
    void queueRetry(const QUrl& url, const QString& key, const Json& body) const;
    PlatformHttp http_;
};
