// An echo of writes: answers what it was sent. The offline queue's tests replay writes here and
// count, through GET /__sandbox/writes, how many the server applied.
#include <QDateTime>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

SANDBOX_ROUTES(echo) {
    auto* state = &server.state();
    const auto echo = [state](const Request& req, Response& r) {
        // Echoed as sent: a body that is not JSON (or none) reads back as null.
        const Json& sent = req.body.json();
        const Json body = req.http.body().isEmpty() || sent.is_discarded() ? Json() : sent;
        const QString key = QString::fromUtf8(req.header("x-idempotency-key"));
        const int applied = state->writeCount(req.path) + 1;  // this one is recorded next
        reply::json(r,
                    Json{{"success", true},
                         {"data",
                          {{"method", req.method.toStdString()},
                           {"path", req.path.toStdString()},
                           {"body", body},
                           {"idempotency_key", key.toStdString()},
                           {"applied_count", applied},
                           {"received_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}}}},
                    req.method == QLatin1String("POST") ? Status::Created : Status::Ok);
    };
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) server.router().add(method, "/api/echo/*", echo);
}
