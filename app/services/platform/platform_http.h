#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"

class HttpTransport;
class Preferences;

// One REST call of the platform and engagement services.
struct APP_EXPORT PlatformRequest {
    QByteArray method = "GET";
    QString path;                // after the API root; ids and query values already encoded
    QByteArray body;             // sent as is (JSON text) for every method but GET
    HttpHeaders headers;         // added after the JSON and token headers
    qint64 timeoutMs = 0;        // limit on the whole call, retries included; 0: none
    bool retrying = true;        // through the retry rule of the API calls
    bool withToken = true;       // "Authorization": the stored sign-in token
    bool jsonContentType = true; // "Content-Type: application/json" (some clients' GETs send none)

    static PlatformRequest get(QString path, qint64 timeoutMs = 0) {
        PlatformRequest r;
        r.path = std::move(path);
        r.timeoutMs = timeoutMs;
        return r;
    }
    static PlatformRequest post(QString path, QByteArray body = {}, qint64 timeoutMs = 0) {
        PlatformRequest r;
        r.method = "POST";
        r.path = std::move(path);
        r.body = std::move(body);
        r.timeoutMs = timeoutMs;
        return r;
    }
};

// The transport, the token and the time limit these services share. Every call sends
// "Content-Type: application/json" and, unless told otherwise, "Authorization" set to the
// stored sign-in token exactly as stored (the platform takes it without a scheme word).
class APP_EXPORT PlatformHttp {
public:
    // `transport` and `preferences` are not owned; null means the app's.
    explicit PlatformHttp(HttpTransport* transport = nullptr, Preferences* preferences = nullptr);

    // The stored sign-in token, or the empty text.
    QString token() const;
    Preferences& preferences() const;

    // The reply, or nothing when the time limit passed first. Transport failures throw.
    QCoro::Task<std::optional<HttpReply>> send(PlatformRequest request) const;

    // A GET of the API path with no headers at all, retried as `ResilientHttp::get` retries
    // (15 s for each try, no cap on the whole). Throws after the last failed try.
    QCoro::Task<HttpReply> plainGet(QString path) const;

    // The object of a 200 reply; nothing when signed out (for token calls) or on another
    // status; throws on a time-out and on a body that is not a JSON object.
    QCoro::Task<std::optional<Json>> sendForObject(PlatformRequest request) const;

    // JSON text of a body.
    static QByteArray encode(const Json& body) { return QByteArray::fromStdString(body.dump()); }
    // The reply's object, or its "data" member when that is an object; a discarded value when
    // the body is not a JSON object.
    static Json objectOrData(const HttpReply& reply);
    // A query value, percent-encoded.
    static QString q(const QString& value);
    // A path segment, percent-encoded.
    static QString seg(const QString& value);

private:
    HttpTransport* transport_;
    Preferences* preferences_;
};
