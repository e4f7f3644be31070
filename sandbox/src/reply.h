#pragma once
#include <QHttpServerResponder>

#include "sandbox/src/sandbox_json.h"

namespace sandbox::reply {

using Status = QHttpServerResponder::StatusCode;

// A JSON body with the given status.
void json(QHttpServerResponder& r, const Json& body, Status status = Status::Ok);
// The newer endpoints' envelope: {"success": true, "data": …}.
void ok(QHttpServerResponder& r, const Json& data);
// {"success": false, "message": …} with the status.
void fail(QHttpServerResponder& r, Status status, const QString& message);
void text(QHttpServerResponder& r, const QByteArray& body, const QByteArray& mime, Status status = Status::Ok);

}  // namespace sandbox::reply
