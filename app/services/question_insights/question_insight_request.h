#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class HttpTransport;

// The GET both cohort services send: the stored token unchanged, a 200 reply's object (or its
// "data" object); nothing for another status, a refused envelope when `needsSuccessFlag`, a
// body that is not an object, a time-out (`timeoutMs` > 0) or a transport failure.
namespace question_insight_request {

QCoro::Task<std::optional<Json>> get(HttpTransport* client, QString path, QString token, bool needsSuccessFlag, qint64 timeoutMs);

// The token as stored, read once per ask; empty when signed out.
QCoro::Task<QString> storedToken();

}  // namespace question_insight_request
