/*
 * Supplies the steps endpoint methods are built from. A plain call takes its headers from
 * standardHeaders and its URL from endpointUrl, then passes the reply through expectStatus before
 * a decode function, because decoding does not look at the status. Reads through cachedGet or
 * forcedRefresh come back already decoded. Writes through queuedWrite either return the server's
 * reply or end up in OfflineQueue. The token, the device id and the queue are reached through
 * shared singletons.
 */
#include "app/api_service/api_service.h"

#include <QSysInfo>
#include <QUuid>

#include "app/helpers/http/api_log_category.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_compression.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/helpers/http/resilient_http.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace {

// With another key text the stored id would no longer be found, and an installation using the
// random fallback would get a new one.
const QString kDeviceIdKey = QStringLiteral("device_id_v1");

QByteArray methodName(QueuedMethod method) {
    switch (method) {
    case QueuedMethod::post: return "POST";
    case QueuedMethod::put: return "PUT";
    case QueuedMethod::patch: return "PATCH";
    case QueuedMethod::del: return "DELETE";
    }
    return "POST";
}

}  // namespace

QCoro::Task<std::optional<QString>> ApiService::authToken() const {
    // The token store's memory copy follows every sign-in and sign-out; the credential store is
    // asked only when the copy is not loaded yet.
    if (auto cached = SecureTokenStore::instance().cachedSecret(QStringLiteral("token")); cached && !cached->isEmpty()) {
        co_return cached;
    }
    // A loaded but empty copy also ends up here, so the credential store has the last word on it.
    auto task = SecureTokenStore::instance().readToken();
    co_return co_await std::move(task);
}

QCoro::Task<QString> ApiService::token() const {
    std::optional<QString> stored;
    try {
        auto task = authToken();
        stored = co_await std::move(task);
    } catch (const std::exception& e) {
        // The failure ends here: stored stays unset and the caller gets an empty text, just as
        // when signed out. Code that must tell the two apart calls authToken instead.
        qCDebug(lcApi).noquote() << "[api] token unavailable:" << e.what();
    }
    co_return stored.value_or(QString());
}

QString ApiService::deviceId() {
    auto& prefs = Preferences::instance();
    if (const auto stored = prefs.getString(kDeviceIdKey); stored && !stored->isEmpty()) return *stored;
    // The machine id can be empty, and then a random UUID takes its place. Saving the result is
    // what keeps that UUID from changing on the next call.
    QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (id.isEmpty()) id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    prefs.setString(kDeviceIdKey, id);
    return id;
}

Json ApiService::getDeviceInfo() {
    return Json{{"device_id", deviceId().toStdString()},
                {"device_name", QSysInfo::machineHostName().toStdString()},
                {"platform", "Windows"}};
}

void ApiService::printApiResponse(const QString& name, const HttpReply& reply) {
    if (!lcApi().isDebugEnabled()) return;
    qCDebug(lcApi).noquote() << QStringLiteral("==================== %1 ====================").arg(name);
    qCDebug(lcApi).noquote() << QStringLiteral("Status Code: %1").arg(reply.statusCode);
    qCDebug(lcApi).noquote() << QStringLiteral("Headers: ") + reply.headers.toLogText();
    // A reply may carry no request, so the pointer is tested before its URL is read.
    qCDebug(lcApi).noquote() << QStringLiteral("Request URL: ") +
                              (reply.request ? LogRedactor::url(reply.request->url) : QStringLiteral("null"));
    qCDebug(lcApi).noquote() << QStringLiteral("------------------- Response Body -------------------");
    qCDebug(lcApi).noquote() << LogRedactor::body(reply.body, true);
    qCDebug(lcApi).noquote() << QString(52, QLatin1Char('='));
}

void ApiService::logResponse(const QString& name, const QByteArray& body) {
    // qCDebug does not evaluate the streamed values while the category is off, so the body is
    // masked only when it is printed.
    qCDebug(lcApi).noquote() << QStringLiteral("response ") + name + QLatin1Char(' ') + LogRedactor::body(body);
}

QCoro::Task<HttpReply> ApiService::postJsonCompressed(QString url, Json body) const {
    // Uses authToken rather than token, so an error of the credential store reaches the caller
    // instead of the body going out without "Authorization".
    auto read = authToken();
    const std::optional<QString> stored = co_await std::move(read);
    HttpHeaders headers;
    if (stored) headers.set(QStringLiteral("Authorization"), *stored);
    auto send = HttpCompression::postJson(url, body, headers);
    co_return co_await std::move(send);
}

QCoro::Task<HttpHeaders> ApiService::standardHeaders(TokenMode mode) const {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (mode == TokenMode::None) co_return headers;
    std::optional<QString> stored;
    if (mode == TokenMode::Required) {
        auto read = authToken();
        stored = co_await std::move(read);
        if (!stored) throw MissingTokenError();
    } else {
        auto read = token();
        stored = co_await std::move(read);
    }
    if (mode == TokenMode::WhenPresent && stored->isEmpty()) co_return headers;
    // stored holds a value on every path to this line: Required has thrown otherwise, and token()
    // turns absence into an empty text, which OrEmpty sends as it is.
    headers.set(QStringLiteral("Authorization"), *stored);
    co_return headers;
}

QUrl ApiService::endpointUrl(const QString& constant, const std::optional<QString>& id, const QUrlQuery& query) {
    QUrl url(id ? EndPoints::withId(constant, *id) : constant);
    // setQuery replaces a query already present in the constant, so it runs only when there is
    // something to set.
    if (!query.isEmpty()) url.setQuery(query);
    return url;
}

void ApiService::expectStatus(const HttpReply& reply, std::initializer_list<int> accepted, const QString& message) {
    // Tested before the accepted list, so a 5xx fails even if a caller lists it: status 500 with
    // {200, 500} still throws.
    if (isServerError(reply.statusCode)) throw ApiFailure(message);
    for (int status : accepted) {
        if (reply.statusCode == status) return;
    }
    throw ApiFailure(message);
}

Json ApiService::decode(const QByteArray& body) {
    // The depth-limited reader: a reply nested past any real one is refused here, before a model
    // or a cache copies it level by level.
    Json value = json_kit::parse(body);
    // A failed parse arrives as a discarded value and must become an error before anyone reads
    // fields from it.
    if (value.is_discarded()) throw ApiDecodingError(QStringLiteral("not JSON, or nested too deeply"));
    return value;
}

Json ApiService::decodeObject(const QByteArray& body) {
    Json value = decode(body);
    // Valid JSON of another kind stops here rather than at the first field lookup: "[]" parses but
    // is refused.
    if (!value.is_object()) throw ApiDecodingError(QStringLiteral("expected a JSON object"));
    return value;
}

Json ApiService::decodeArray(const QByteArray& body) {
    Json value = decode(body);
    if (!value.is_array()) throw ApiDecodingError(QStringLiteral("expected a JSON array"));
    return value;
}

QCoro::Task<Json> ApiService::cachedGet(QUrl url, HttpHeaders headers, qint64 ttlMs, bool forceRefresh) const {
    auto task = CachedHttp::getJson(url, ttlMs, forceRefresh, headers);
    const CachedHttpResult result = co_await std::move(task);
    // Decoding runs for cached and fresh bodies alike, so a cached text that does not parse also
    // throws ApiDecodingError.
    co_return decode(result.body.toUtf8());
}

QCoro::Task<Json> ApiService::forcedRefresh(QUrl url, HttpHeaders headers, qint64 ttlMs) const {
    // refresh takes the headers before the lifetime, the reverse of getJson above.
    auto task = CachedHttp::refresh(url, headers, ttlMs);
    const CachedHttpResult result = co_await std::move(task);
    co_return decode(result.body.toUtf8());
}

QCoro::Task<std::optional<HttpReply>> ApiService::queuedWrite(QueuedWrite write) const {
    // This copy gathers the added headers and is also what the queue receives, so the queued row
    // carries the same key, timestamp and device id as the first send.
    HttpHeaders headers = write.headers;
    // The write's own key for every send of it (retries, the queue's replay). The row key only
    // names what the write is about: a later write about the same thing (a bookmark set again
    // after its removal) is a new write, which a server must not take for a repeat.
    headers.set(QString::fromLatin1(IdempotencyKey::kHeader), IdempotencyKey::fresh(write.idempotencyKey));
    headers.set(QByteArray("X-Client-Timestamp"), QByteArray::number(Clock::nowMs()));
    headers.set(QStringLiteral("X-Device-Id"), deviceId());
    // No body sends zero bytes, unlike a JSON null, which would be sent as the text "null".
    const QByteArray body = write.body ? QByteArray::fromStdString(write.body->dump()) : QByteArray();
    QString failure;
    try {
        auto send = ResilientHttp::send(methodName(write.method), write.url, body, headers);
        HttpReply reply = co_await std::move(send);
        if (!isQueuedOnReply(reply.statusCode, headers)) {
            // Only a 2xx is reported to the queue as accepted. Other returned replies, such as a
            // 422, are refusals the caller has to check for.
            if (reply.statusCode >= 200 && reply.statusCode < 300) OfflineQueue::instance().noteWriteAccepted();
            co_return reply;
        }
        failure = QStringLiteral("HTTP %1").arg(reply.statusCode);
    } catch (const TransportFailure& e) {
        // Only a transport failure leads to queueing; any other exception leaves the method with
        // nothing stored.
        failure = QString::fromUtf8(e.what());
    }
    // Not kept by the server: keep it for the queue's replay (which holds a refused token's rows
    // until the next sign-in). A database failure here is passed on, since the write would
    // otherwise be lost while the caller believes it saved.
    OfflineQueue::instance().enqueue(write.idempotencyKey, write.method, write.tag, write.url, write.body, headers);
    qCDebug(lcApi).noquote() << "[api] queued" << write.tag << "after:" << failure;
    // Reached only once enqueue has returned without throwing, so an empty result means the write
    // is in the queue.
    co_return std::nullopt;
}

bool ApiService::isServerError(int status) { return status >= 500 && status <= 599; }

bool ApiService::isQueuedOnReply(int status) { return isServerError(status) || status == 401; }

bool ApiService::isQueuedOnReply(int status, const HttpHeaders& sent) {
    // The headers matter for a 401 alone; a 503 is queued and a 404 is not, whatever was sent.
    if (status != 401) return isQueuedOnReply(status);
    QString token = QString::fromUtf8(sent.value("Authorization")).trimmed();
    // "Bearer" is six characters long, hence mid(6): "Bearer abc" leaves "abc" and the 401 is
    // queued, while "bearer " leaves nothing and the reply goes back to the caller. A token
    // without that word is kept whole.
    if (token.startsWith(QLatin1String("Bearer"), Qt::CaseInsensitive)) token = token.mid(6).trimmed();
    return !token.isEmpty();
}
