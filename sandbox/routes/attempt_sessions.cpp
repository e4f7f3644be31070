// The attempt engine's server side: the server clock, the lock on a running timed attempt, the
// one-device claim of a mock, the mock submissions that arrive from the pending queue (with
// their idempotency keys), and the mirror of saved MCQ sessions with its save versions.
#include <QDateTime>
#include <QHash>
#include <limits>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace attempt_sessions_routes {

// Who holds a lock or a claim: the device and its label.
struct Holder {
    QString deviceId;
    QString deviceLabel;
};

// A mirrored session: its last state and the save version it came with.
struct MirroredSession {
    Json state;
    qint64 saveVersion = 0;
};

struct AttemptSessions {
    QHash<QString, Holder> locks;          // "user\nresource" -> holder
    QHash<QString, Holder> claims;         // "user\nmock" -> holder
    QHash<QString, QString> submissions;   // user exam id -> the time it was submitted
    QHash<QString, MirroredSession> sessions;  // "user\nsession" -> state
    void clear() {
        locks.clear();
        claims.clear();
        submissions.clear();
        sessions.clear();
    }
};

QString key(const QString& user, const QString& id) { return user + QLatin1Char('\n') + id; }

Json holderJson(const Holder& h) { return Json{{"device_id", h.deviceId.toStdString()}, {"device_label", h.deviceLabel.toStdString()}}; }

void serverTime(const Request&, Response& r) { reply::ok(r, Json{{"server_time_ms", QDateTime::currentMSecsSinceEpoch()}}); }

// POST /session-lock/acquire {"kind", "resource_id", "device_id", "device_label"}: one device per
// running attempt of a student; the same device may take it again.
void acquireLock(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    const QString resource = body.text("resource_id");
    if (resource.isEmpty()) return reply::json(r, Json{{"success", false}, {"error", "resource_id is required"}}, Status::BadRequest);
    const Holder me{body.text("device_id"), body.text("device_label")};
    const auto held = data.locks.constFind(key(*user, resource));
    if (held != data.locks.constEnd() && !held->deviceId.isEmpty() && held->deviceId != me.deviceId)
        return reply::json(r, Json{{"success", false}, {"holder", holderJson(*held)}}, Status::Conflict);
    data.locks.insert(key(*user, resource), me);
    reply::json(r, Json{{"success", true}, {"resource_id", resource.toStdString()}});
}

void releaseLock(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    const QString k = key(*user, body.text("resource_id"));
    if (data.locks.value(k).deviceId == body.text("device_id")) data.locks.remove(k);
    reply::json(r, Json{{"success", true}});
}

// POST /mock/:id/claim {"transfer"} with "X-Device-Id" and "X-Device-Label": a mock is attempted
// on one device; another device takes it over only with "transfer": true.
void claimMock(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString mock = q.params.value(QStringLiteral("id"));
    if (!s.content().exam(mock)) return reply::json(r, Json{{"success", false}, {"message", "Mock not found"}}, Status::NotFound);
    const Holder me{QString::fromUtf8(q.header("x-device-id")), QString::fromUtf8(q.header("x-device-label"))};
    if (me.deviceId.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "X-Device-Id is required"}}, Status::BadRequest);
    const bool transfer = q.body.flag("transfer");
    const auto held = data.claims.constFind(key(*user, mock));
    if (held != data.claims.constEnd() && held->deviceId != me.deviceId && !transfer)
        return reply::json(r, Json{{"success", false}, {"active_device_label", held->deviceLabel.toStdString()}}, Status::Conflict);
    data.claims.insert(key(*user, mock), me);
    reply::json(r, Json{{"success", true}, {"active_device_label", me.deviceLabel.toStdString()}});
}

void releaseMock(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString k = key(*user, q.params.value(QStringLiteral("id")));
    if (data.claims.value(k).deviceId == QString::fromUtf8(q.header("x-device-id"))) data.claims.remove(k);
    reply::json(r, Json{{"success", true}});
}

// POST /mock/:id/submit {"userExam_id", "auto_submitted", "auto_submit_reason", "time_used_seconds"}:
// submits the student's attempt of that mock once, with the time its clock ran; a second
// submission of it answers 409. The server answers a repeated idempotency key with its first
// answer by itself.
void submitMock(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString mock = q.params.value(QStringLiteral("id"));
    const QString userExamId = q.body.text("userExam_id");
    const std::optional<qint64> clockRan = q.body.optionalInteger("time_used_seconds", 0, 7 * 24 * 3600);
    AttemptBook::UserExam* ue = s.attempts().find(userExamId);
    if (!ue || ue->userId != *user || ue->examId != mock)
        return reply::json(r, Json{{"success", false}, {"message", "User exam not found for this mock"}}, Status::NotFound);
    if (ue->submitted || data.submissions.contains(userExamId))
        return reply::json(r, Json{{"success", false}, {"message", "Already submitted"},
                                   {"submitted_at", data.submissions.value(userExamId).toStdString()}},
                           Status::Conflict);
    if (ue->closed) return reply::json(r, Json{{"success", false}, {"message", "This attempt was closed by a new start"}}, Status::Conflict);
    ue->submitted = true;
    ue->submittedAt = QDateTime::currentDateTimeUtc();
    if (clockRan) ue->clockSeconds = int(*clockRan);
    data.submissions.insert(userExamId, utcNowText());
    reply::ok(r, Json{{"userExam_id", userExamId.toStdString()},
                      {"submitted_at", data.submissions.value(userExamId).toStdString()},
                      {"auto_submitted", q.body.flag("auto_submitted")},
                      {"reason", q.body.text("auto_submit_reason").left(200).toStdString()}});
}

// POST /sessions/:id/sync {"state", "save_version"}: keeps the newest state of a saved session;
// a push older than what the server holds gets the server's state back as a conflict; a push of
// an attempt already handed in is refused (409).
void syncSession(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    const QString id = q.params.value(QStringLiteral("id"));
    if (!body.isObject() || !body.value("state").is_object() || !body.has("save_version"))
        return reply::fail(r, Status::BadRequest, QStringLiteral("state and save_version are required"));
    if (body.object("state").text("session_id") != id) return reply::fail(r, Status::BadRequest, QStringLiteral("state of another session"));
    // A handed-in attempt is no longer a session to go on with: its mirror is let go of, and a
    // late push of it is refused rather than kept as one still running.
    const AttemptBook::UserExam* ue = s.attempts().find(id);
    if (ue && ue->userId == *user && ue->submitted) {
        data.sessions.remove(key(*user, id));
        return reply::json(r, Json{{"success", false}, {"message", "This attempt was handed in"}}, Status::Conflict);
    }
    const qint64 version = body.integer("save_version", 0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    MirroredSession& stored = data.sessions[key(*user, id)];
    if (!stored.state.is_null() && stored.saveVersion > version)
        return reply::ok(r, Json{{"status", "conflict"}, {"server_state", stored.state}, {"save_version", stored.saveVersion}});
    stored.state = body.value("state");
    stored.saveVersion = version;
    reply::ok(r, Json{{"status", "ok"}, {"save_version", version}});
}

// POST /sessions/:id/discard: the student let go of a paused session on their device. Its
// attempt is closed (no list offers it again, and nothing more of it is taken) and its mirror is
// dropped; one handed in answers 409, one that is not the student's 404.
void discardSession(SandboxState& s, AttemptSessions& data, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString id = q.params.value(QStringLiteral("id"));
    AttemptBook::UserExam* ue = s.attempts().find(id);
    if (!ue || ue->userId != *user) return reply::json(r, Json{{"success", false}, {"message", "No such attempt"}}, Status::NotFound);
    data.sessions.remove(key(*user, id));
    if (ue->submitted) return reply::json(r, Json{{"success", false}, {"message", "This attempt was handed in"}}, Status::Conflict);
    ue->closed = true;
    reply::ok(r, Json{{"session_id", id.toStdString()}, {"closed", true}});
}

}  // namespace attempt_sessions_routes
}  // namespace

SANDBOX_ROUTES(attempt_sessions) {
    using namespace attempt_sessions_routes;
    SandboxState* s = &server.state();
    auto data = std::make_shared<AttemptSessions>();
    s->onReset([data] { data->clear(); });
    Router& router = server.router();
    router.add("GET", "/api/server-time", [](const Request& q, Response& r) { serverTime(q, r); });
    router.add("POST", "/api/session-lock/acquire", [s, data](const Request& q, Response& r) { acquireLock(*s, *data, q, r); });
    router.add("POST", "/api/session-lock/release", [s, data](const Request& q, Response& r) { releaseLock(*s, *data, q, r); });
    router.add("POST", "/api/mock/:id/claim", [s, data](const Request& q, Response& r) { claimMock(*s, *data, q, r); });
    router.add("POST", "/api/mock/:id/release", [s, data](const Request& q, Response& r) { releaseMock(*s, *data, q, r); });
    router.add("POST", "/api/mock/:id/submit", [s, data](const Request& q, Response& r) { submitMock(*s, *data, q, r); });
    router.add("POST", "/api/sessions/:id/sync", [s, data](const Request& q, Response& r) { syncSession(*s, *data, q, r); });
    router.add("POST", "/api/sessions/:id/discard", [s, data](const Request& q, Response& r) { discardSession(*s, *data, q, r); });
}
