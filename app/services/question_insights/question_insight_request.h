#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class HttpTransport;

// The GET both cohort services send: the stored token unchanged, a 200 reply's object (or its
// "data" object); nothing for another status, a refused envelope when `needsSuccessFlag`, a
// body that is not an object, a time-out (`timeoutMs` > 0) or a transport failure.
namespace question_insight_request {

APP_EXPORT QCoro::Task<std::optional<Json>> get(HttpTransport* client, QString path, QString token, bool needsSuccessFlag, qint64 timeoutMs);

struct APP_EXPORT SignedIn {
    QString token;    // as stored; empty when signed out
    QString account;  // the student's id, else a tag of the token; empty when signed out
};
// Who asks: read once per ask. A new token of the same student keeps the same account.
APP_EXPORT QCoro::Task<SignedIn> signedIn();

// The account part of a cache key: the student's id when known, else a tag of the token.
APP_EXPORT QString accountOf(const QString& token, const QString& userId);

}  // namespace question_insight_request
