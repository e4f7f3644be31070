/*
 * Asks the server for a lock on a mock exam and gives it back, naming the same resource and device
 * in both requests. A readable reply decides whether the lock was acquired, while an exception on
 * the way counts as acquired, so a network fault does not block an attempt. Both coroutines take
 * the id by value, which keeps it alive in their frame while they are suspended.
 */
#include "app/modules/attempt_engine/store/session_lock_service.h"

#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/services/storage/preferences.h"

namespace {
namespace session_lock_detail {

HttpHeaders lockHeaders(const Preferences& preferences) {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    const QString token = attempt_http::token(preferences);
    // Each identity header is left out when its value is empty; the request body still carries the
    // device id, even as an empty string.
    if (!token.isEmpty()) headers.set(QByteArray("Authorization"), token.toUtf8());
    const QString device = preferences.getString(QStringLiteral("device_id_v1")).value_or(QString());
    if (!device.isEmpty()) headers.set(QByteArray("X-Device-Id"), device.toUtf8());
    return headers;
}

}  // namespace session_lock_detail
}  // namespace


QString SessionLockService::deviceId() const {
    return preferences_.getString(QStringLiteral("device_id_v1")).value_or(QString());
}

QCoro::Task<SessionLockOutcome> SessionLockService::acquire(QString resourceId) {
    const Json body{{"kind", "mock_exam"},
                    {"resource_id", resourceId.toStdString()},
                    {"device_id", deviceId().toStdString()},
                    {"device_label", "Windows"}};
    try {
        auto request = resilient_http_shim::post(attempt_http::apiUrl(QStringLiteral("/session-lock/acquire")),
                                                 session_lock_detail::lockHeaders(preferences_), attempt_http::body(body));
        const HttpReply reply = co_await std::move(request);
        const Json json = attempt_http::replyJson(reply);
        // Thrown on purpose: the catch below turns an unreadable reply into an acquired lock,
        // whatever its status code.
        if (json.is_discarded()) throw std::runtime_error("the reply is not JSON");
        SessionLockOutcome outcome;
        // Status 200 alone is not enough; "success" must be the JSON value true, so the text
        // "true" does not count.
        if (reply.statusCode == 200 && json.is_object() && json_kit::valueAt(json, "success") == Json(true)) {
            outcome.acquired = true;
        } else if (reply.statusCode == 409 && json.is_object()) {
            // The holder only marks that the server named one; none of its details are copied.
            if (json_kit::valueAt(json, "holder").is_object()) outcome.holder = SessionLockHolder{};
            outcome.error = QStringLiteral("Already in progress on another device.");
        } else {
            // Any other JSON reply is a refusal, as acquired stays false: a 500 with a null
            // "error" gives "unknown", and so does a 409 whose body is an array.
            const Json& error = json.is_object() ? json_kit::valueAt(json, "error") : Json();
            outcome.error = error.is_null() ? QStringLiteral("unknown") : json_kit::textForm(error);
        }
        co_return outcome;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "SessionLock.acquire failed: " + QString::fromUtf8(e.what());
        // Acquired with no holder and no error, so the caller cannot tell this from a granted
        // lock; only the log shows the failure.
        co_return SessionLockOutcome{true, std::nullopt, std::nullopt};
    }
}

QCoro::Task<void> SessionLockService::release(QString resourceId) {
    const Json body{{"kind", "mock_exam"}, {"resource_id", resourceId.toStdString()}, {"device_id", deviceId().toStdString()}};
    try {
        auto request = resilient_http_shim::post(attempt_http::apiUrl(QStringLiteral("/session-lock/release")),
                                                 session_lock_detail::lockHeaders(preferences_), attempt_http::body(body));
        // Awaited only so that a failure is caught and logged here; an error status in the reply
        // goes unnoticed.
        co_await std::move(request);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "SessionLock.release failed: " + QString::fromUtf8(e.what());
    }
}
