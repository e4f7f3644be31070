#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"

class Preferences;

// The request pieces the attempt-side services share.
namespace attempt_http {

// The API root joined with a path that begins with "/".
APP_EXPORT QUrl apiUrl(const QString& path);
// One path segment from an id, percent-encoded.
APP_EXPORT QString segment(const QString& id);
// The sign-in token as stored under "token" (empty when none).
APP_EXPORT QString token(const Preferences& preferences);
// {"Content-Type": "application/json", "Authorization": token} — the token as stored, empty
// text when there is none.
APP_EXPORT HttpHeaders jsonHeaders(const Preferences& preferences);
APP_EXPORT QByteArray body(const Json& json);

// Through the retrying wrapper (capability headers, three tries), the whole call raced against
// `limitMs`: nothing when the limit passed first; the wrapper's failure is rethrown.
APP_EXPORT QCoro::Task<std::optional<HttpReply>> get(QUrl url, HttpHeaders headers, qint64 limitMs);
APP_EXPORT QCoro::Task<std::optional<HttpReply>> post(QUrl url, HttpHeaders headers, QByteArray body, qint64 limitMs);
// One plain try (no retry, no extra headers) waiting at most `timeoutMs`; throws on a failure
// or the time-out.
APP_EXPORT QCoro::Task<HttpReply> sendOnce(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body, qint64 timeoutMs);

// The reply body as a JSON object, or a discarded/non-object value.
APP_EXPORT Json replyJson(const HttpReply& reply);

}  // namespace attempt_http
