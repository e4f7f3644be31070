#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class HttpTransport;

// The GET both cohort services send: the stored token unchanged. A reply is definitive when
// the server gave a verdict on the question (a 200 or a status below 500); `body` is then the
// decoded body of a 200 reply when it is a JSON object. A time-out (`timeoutMs` > 0), a
// transport failure, a server fault (5xx) or a body that is not JSON is no verdict at all: the
// caller asks again next time. Those failures, the server fault aside, write `failureLine`
// followed by the error to the debug log (nothing when it is empty). Each service picks its own
// fields: the statistics sit under "data", the insight note at the top level beside "success".
namespace question_insight_request {

struct APP_EXPORT Reply {
    bool definitive = false;
    std::optional<Json> body;
};

APP_EXPORT QCoro::Task<Reply> get(HttpTransport* client, QString path, QString token, qint64 timeoutMs, QString failureLine);

struct APP_EXPORT SignedIn {
    QString token;    // as stored; empty when signed out
    QString account;  // the student's id, else a tag of the token; empty when signed out
};
// Who asks: read once per ask. A new token of the same student keeps the same account.
APP_EXPORT QCoro::Task<SignedIn> signedIn();

// The account part of a cache key: the student's id when known, else a tag of the token.
APP_EXPORT QString accountOf(const QString& token, const QString& userId);

}  // namespace question_insight_request
