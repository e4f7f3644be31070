/*
 * Turns each call on the student's error book into one request below a single base path and hands
 * back the parsed reply object or nothing. Cached reads build a full address and their own headers
 * for CachedHttp, while the other calls give http_ a path relative to the API root. With no stored
 * token they stop before any request is made. A retry that the server accepts clears the cached
 * replies and announces activity; one that fails in transport or with a 5xx goes to the offline
 * queue instead, under the key its first send carried.
 */
#include "app/api_service/error_book_api.h"
#include "app/services/progress/student_activity.h"

#include <atomic>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/cache/cached_http.h"
#include "app/services/sync/offline_queue.h"

namespace {

// Both the requests and the cache clearing build on this text, so a read kept under another base
// would survive dropCachedReplies.
const QString kErrorBookBase = QStringLiteral("/student/error-book");

// The reply object when the body is one and its "success" is the literal true.
std::optional<Json> errorBookSuccess(const QByteArray& body) {
    Json json = json_kit::parse(body);
    if (!json.is_object() || json_kit::valueAt(json, "success") != true) return std::nullopt;
    return json;
}

}  // namespace

QString ErrorBookApi::relative(const QString& path, const Query& query) {
    QString text = kErrorBookBase + path;
    QStringList pairs;
    // Pairs keep their given order: path "/summary" with (a, 1) and (b, 2) ends in
    // "/summary?a=1&b=2", and no pairs leave out the question mark. The text is part of the cached
    // address, so the same pairs in another order make a different address.
    for (const auto& [key, value] : query) pairs << PlatformHttp::q(key) + QLatin1Char('=') + PlatformHttp::q(value);
    if (!pairs.isEmpty()) text += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return text;
}

QUrl ErrorBookApi::url(const QString& path, const Query& query) { return QUrl(EndPoints::api(relative(path, query)), QUrl::StrictMode); }

HttpHeaders ErrorBookApi::headers() const {
    HttpHeaders out{{"Content-Type", "application/json"}};
    out.set(QStringLiteral("Authorization"), token());
    return out;
}

void ErrorBookApi::dropCachedReplies() { CachedHttp::clearByPrefix(EndPoints::api(kErrorBookBase)); }

QCoro::Task<bool> ErrorBookApi::hasActiveErrors() const {
    auto fetch = cachedGet(QStringLiteral("/summary"), {}, kSummaryTtlMs);
    const std::optional<Json> reply = co_await std::move(fetch);
    if (!reply) co_return false;
    // Only a JSON number counts: 3 gives true, 0 gives false, and a missing value or the text "3"
    // gives false as well.
    const Json& active = json_kit::valueAt(json_kit::valueAt(*reply, "summary"), "active");
    co_return active.is_number() && active.get<double>() >= 1;
}

QCoro::Task<std::optional<Json>> ErrorBookApi::cachedGet(QString path, Query query, qint64 ttlMs, CacheMode mode) const {
    if (token().isEmpty()) co_return std::nullopt;
    const QUrl address = url(path, query);
    const HttpHeaders sent = headers();
    try {
        if (mode == CacheMode::refresh) {
            auto fetch = CachedHttp::refresh(address, sent, ttlMs);
            const CachedHttpResult result = co_await std::move(fetch);
            co_return errorBookSuccess(result.body.toUtf8());
        }
        auto fetch = CachedHttp::getJson(address, ttlMs, false, sent);
        const CachedHttpResult result = co_await std::move(fetch);
        co_return errorBookSuccess(result.body.toUtf8());
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> ErrorBookApi::get(QString path, Query query) const {
    if (token().isEmpty()) co_return std::nullopt;
    PlatformRequest request = PlatformRequest::get(relative(path, query));
    try {
        auto send = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (reply && reply->statusCode == 200) co_return errorBookSuccess(reply->body);
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> ErrorBookApi::post(QString path, Json body) const {
    if (token().isEmpty()) co_return std::nullopt;
    // A null body must become empty bytes here, since JSON writes a null value as the text null.
    PlatformRequest request = PlatformRequest::post(kErrorBookBase + path, body.is_null() ? QByteArray() : PlatformHttp::encode(body));
    try {
        auto send = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (reply && reply->statusCode == 200) co_return errorBookSuccess(reply->body);
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<ErrorBookApi::RetryOutcome> ErrorBookApi::retry(QString entryId, bool isCorrect, qint64 timeSpentSeconds) const {
    if (token().isEmpty() || entryId.isEmpty()) co_return RetryOutcome{};
    // The id is encoded as one segment so that a slash inside it cannot change the path.
    const QString path = kErrorBookBase + QLatin1Char('/') + EndPoints::encodeSegment(entryId) + QStringLiteral("/retry");
    const Json body{{"is_correct", isCorrect}, {"time_spent_seconds", timeSpentSeconds}};
    const QUrl address(EndPoints::api(path), QUrl::StrictMode);
    const QString key = retryKey(entryId);
    bool queue = false;
    try {
        // Every send of this retry (its tries, the queue's replay) carries its key.
        PlatformRequest request = PlatformRequest::post(path, PlatformHttp::encode(body));
        request.headers = IdempotencyKey::on({}, key);
        auto send = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(send);
        // A missing reply or a 503 is queued, a 200 is read, and a 404 falls through to an empty
        // outcome with nothing queued.
        if (!reply || reply->statusCode >= 500) {
            queue = true;  // a server that failed, or never answered, may take the retry later
        } else if (reply->statusCode == 200) {
            const std::optional<Json> object = errorBookSuccess(reply->body);
            // The conditional yields a temporary, and binding it to a const reference keeps it
            // alive until the end of this block.
            const Json& entry = object ? json_kit::valueAt(*object, "entry") : Json();
            if (entry.is_object()) {
                // Cleared before the activity is announced, so a page that reloads on it cannot
                // pick up the old counts.
                dropCachedReplies();
                // The book's counts moved: pages kept under this one (the home's card) reload.
                StudentActivity::instance().recordActivity();
                co_return RetryOutcome{entry, false};
            }
        }
    } catch (const TransportFailure&) {
        queue = true;
    } catch (const std::exception&) {
    }
    if (!queue) co_return RetryOutcome{};
    queueRetry(address, key, body);
    co_return RetryOutcome{std::nullopt, true};
}

QString ErrorBookApi::retryKey(const QString& entryId) {
    // Unique per retry so that two offline retries of one entry are both replayed, in order: two
    // in the same microsecond (a fast clock tick) still differ by the sequence number.
    static std::atomic<qint64> sequence{0};
    // A clock of 5000 ms and a sequence value of 1002 give 5000002; the remainder keeps the
    // addition below one millisecond, so keys of a later millisecond stay larger.
    const qint64 micros = Clock::nowMs() * 1000 + (sequence++ % 1000);
    return QStringLiteral("eb_retry:%1:%2").arg(entryId).arg(micros);
}

void ErrorBookApi::queueRetry(const QUrl& address, const QString& key, const Json& body) const {
    try {
        OfflineQueue::instance().enqueue(key, QueuedMethod::post, QStringLiteral("error_book_retry"), address, body,
                                         IdempotencyKey::on(OfflineQueue::signedHeaders(), key));
    } catch (const std::exception&) {
    }
    dropCachedReplies();
}
