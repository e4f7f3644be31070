#pragma once
#include <QString>

#include "sandbox/src/response.h"

namespace sandbox::reply {

// A JSON body with the given status.
void json(Response& r, const Json& body, Status status = Status::Ok);
// The newer endpoints' envelope: {"success": true, "data": …}.
void ok(Response& r, const Json& data);
// {"success": false, "message": …} with the status.
void fail(Response& r, Status status, const QString& message);
void text(Response& r, const QByteArray& body, const QByteArray& mime, Status status = Status::Ok);

}  // namespace sandbox::reply
