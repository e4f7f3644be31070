#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/services/platform/platform_http.h"

// The calls of the account-bound services (practice, mock, custom modules): the stored token
// sent unchanged, and one request on the wire for callers that ask the same thing of the same
// account at the same time (a hub and a card opening together share one reply).
class APP_EXPORT AccountHttp {
public:
    explicit AccountHttp(PlatformHttp http = PlatformHttp());

    // The stored token when it can be sent; the empty text means "signed out".
    QString token() const;
    // The account tag of the stored token (empty when signed out).
    QString account() const;
    const PlatformHttp& platform() const { return http_; }

    // Sends the request (the caller checked that a token exists), sharing a request that is
    // already in flight for the same account, method, path and body. Nothing when the call's
    // time limit passed; transport failures throw. Callers that must not join a request started
    // before some change of theirs (an invalidation) pass a different `generation`.
    QCoro::Task<std::optional<HttpReply>> send(PlatformRequest request, QString generation = {}) const;

    // The decoded body of a 200 reply whose "success" is the boolean true; nothing for any other
    // status or envelope; throws when the body is not JSON (or on a transport failure).
    QCoro::Task<std::optional<Json>> successObject(PlatformRequest request, QString generation = {}) const;

    // The body as a JSON object when it is one (whatever its "success"), else nothing.
    static std::optional<Json> objectOf(const HttpReply& reply);

private:
    PlatformHttp http_;
};
