// Saved practice sessions: the sync engine replays a session's state to
// "/practice-session/<id>/save"; each save of a session raises its revision, per student, so a
// replayed save is visible in the reply.
#include <QDateTime>
#include <QHash>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

SANDBOX_ROUTES(practice_sessions) {
    SandboxState* s = &server.state();
    auto revisions = std::make_shared<QHash<QString, int>>();  // "user\nsession" -> saves so far
    s->onReset([revisions] { revisions->clear(); });
    server.router().add("POST", "/api/practice-session/:id/save", [s, revisions](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const Json body = q.json();
        if (!body.is_object()) return reply::fail(r, Status::BadRequest, QStringLiteral("a JSON object is required"));
        const QString sessionId = q.params.value(QStringLiteral("id"));
        const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        const int revision = ++(*revisions)[*user + QLatin1Char('\n') + sessionId];
        reply::ok(r, Json{{"session_id", sessionId.toStdString()}, {"revision", revision}, {"saved_at", now}});
    });
}
