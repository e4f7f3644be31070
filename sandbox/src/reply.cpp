/*
 * Builds the reply envelopes; ok and fail both go through json.
 */
#include "sandbox/src/reply.h"

namespace sandbox::reply {

void json(Response& r, const Json& body, Status status) { r.setJson(body, status); }

// Takes no status, so it goes out with json's default; fail must be given one.
void ok(Response& r, const Json& data) { json(r, Json{{"success", true}, {"data", data}}); }

void fail(Response& r, Status status, const QString& message) {
    json(r, Json{{"success", false}, {"message", message.toStdString()}}, status);
}

void text(Response& r, const QByteArray& body, const QByteArray& mime, Status status) {
    r.setBody(body, mime, status);
}

}  // namespace sandbox::reply
