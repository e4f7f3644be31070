#include "sandbox/src/reply.h"

namespace sandbox::reply {

void json(QHttpServerResponder& r, const Json& body, Status status) {
    r.write(QByteArray::fromStdString(body.dump()), "application/json", status);
}

void ok(QHttpServerResponder& r, const Json& data) {
    json(r, Json{{"success", true}, {"data", data}});
}

void fail(QHttpServerResponder& r, Status status, const QString& message) {
    json(r, Json{{"success", false}, {"message", message.toStdString()}}, status);
}

void text(QHttpServerResponder& r, const QByteArray& body, const QByteArray& mime, Status status) {
    r.write(body, mime, status);
}

}  // namespace sandbox::reply
