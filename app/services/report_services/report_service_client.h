#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/cache/account_http.h"

// How the report's analytics and AI services talk to the platform. Their replies are loosely
// typed and sometimes wrapped in {"data": …}; a reply counts only when, unwrapped, it is an
// object whose "ok" is not the boolean false. Every call gives an empty result instead of
// failing, so a card shows its own empty state and never an exception.
//
// Calls go through the platform client with its retry rule and a time limit, so a report card
// never waits forever on a server that does not answer. Without a usable sign-in token nothing
// is sent (an empty "Authorization" would only earn a 401).
class APP_EXPORT ReportServiceClient {
public:
    // Limit on one call, retries included.
    static constexpr qint64 kTimeoutMs = 20'000;
    // The AI generators take longer than a plain read.
    static constexpr qint64 kAiTimeoutMs = 60'000;

    explicit ReportServiceClient(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // The account the stored token belongs to; empty when signed out. Memos are kept under it.
    QString account() const { return http_.account(); }

    // A reading call: the accepted object of the reply, or nothing (signed out, a status of 400
    // or above, a body that is not JSON, "ok" false, no answer in time, a transport failure).
    QCoro::Task<std::optional<Json>> read(QByteArray method, QString path, QByteArray body = {},
                                          qint64 timeoutMs = kTimeoutMs) const;
    // A writing call: true when the platform took it (a status below 400).
    QCoro::Task<bool> write(QString path, Json body) const;

    // The payload of a decoded body: "data" when the body is an object holding a non-null
    // "data" (whatever its kind), else the body itself.
    static const Json& envelope(const Json& body);
    // The object a service reads from a reply: the envelope when it is an object whose "ok" is
    // not the boolean false; nothing otherwise.
    static std::optional<Json> acceptedObject(const Json& body);

    // An id as one path segment / a value as one query value, percent-encoded.
    static QString seg(const QString& id) { return PlatformHttp::seg(id); }
    static QString q(const QString& value) { return PlatformHttp::q(value); }

private:
    AccountHttp http_;
};
