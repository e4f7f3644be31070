// Test switches. They live under /__sandbox/, outside the API root, and are never faulted.
#include <QDateTime>
#include <optional>
#include <stdexcept>

#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/sse_stream.h"

using namespace sandbox;

namespace {

void addFault(SandboxServer& server, const Request& req, Response& r) {
    QString error;
    const auto fault = FaultSwitch::parse(req.body, &error);
    if (!fault) return reply::fail(r, Status::BadRequest, error);
    server.faults().add(*fault);
    reply::ok(r, server.faults().describe());
}

void resetAll(SandboxServer& server, Response& r) {
    server.faults().clear();
    server.idempotency().clear();
    server.state().reset();
    reply::ok(r, Json{{"reset", true}});
}

// A demonstration stream: "count" chunks of {"index": i, "text": …}, one every "interval_ms".
void sseDemo(const Request& req, Response& r) {
    const int count = qBound(0, req.queryValue(QStringLiteral("count")).toInt(), 1000);
    const int interval = qBound(1, req.query.hasQueryItem(QStringLiteral("interval_ms"))
                                       ? req.queryValue(QStringLiteral("interval_ms")).toInt() : 100, 10000);
    QList<QByteArray> chunks;
    for (int i = 0; i < count; ++i)
        chunks << QByteArray::fromStdString(Json{{"index", i}, {"text", "chunk " + std::to_string(i)}}.dump());
    chunks << "[DONE]";
    r.takeOver([chunks, interval](QHttpServerResponder&& responder) {
        SseStream::play(std::move(responder), chunks, interval);
    });
}

void socketEmit(SandboxServer& server, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    if (!body.isObject() || !body.value("event").is_string())
        return reply::fail(r, Status::BadRequest, QStringLiteral("expected {\"room\", \"event\", \"data\"}"));
    const Json data = body.has("data") ? body.value("data") : Json::object();
    const int delivered = server.socketHub().emitToRoom(body.text("room"), body.text("event"), data);
    reply::ok(r, Json{{"delivered", delivered}});
}

// What the server keeps of every attempt of one paper (?exam=<id>): one record per answered
// question, so a test can check that each answer arrived once and in the right attempt.
void attemptsOfExam(SandboxServer& server, const Request& req, Response& r) {
    const QString examId = req.queryValue(QStringLiteral("exam"));
    if (examId.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("exam is required"));
    Json list = Json::array();
    for (const AttemptBook::UserExam* ue : server.state().attempts().allOf(examId)) {
        Json answers = Json::object();
        for (const AttemptBook::Answer& a : ue->answers)
            answers[a.questionId.toStdString()] = Json{{"selected", a.selected.toStdString()},
                                                       {"guess", a.guess.toStdString()},
                                                       {"marked_for_review", a.markedForReview || a.attemptedMarkedForReview},
                                                       {"changes", a.history.size()}};
        list.push_back(Json{{"id", ue->id.toStdString()},
                            {"user_id", ue->userId.toStdString()},
                            {"submitted", ue->submitted},
                            {"practice", ue->practice},
                            {"finished", AttemptBook::finished(*ue, server.state().content())},
                            {"seconds", server.state().attempts().score(*ue, server.state().content()).seconds},
                            {"answers", answers}});
    }
    reply::ok(r, list);
}

// {"seconds": n}: every section of a section-wise mock lasts n seconds (1 to 3600) until the next
// reset, so a walk of the real program reaches such a mock's end without its minutes of wall clock.
void shortenSections(SandboxServer& server, const Request& req, Response& r) {
    constexpr int kMaxSeconds = 3600;
    const std::optional<qint64> seconds = req.body.optionalInteger("seconds", 1, kMaxSeconds);
    if (!seconds) return reply::fail(r, Status::BadRequest, QStringLiteral("seconds must be a whole number from 1 to 3600"));
    const int mocks = server.state().shortenSections(int(*seconds));
    reply::ok(r, Json{{"seconds", *seconds}, {"mocks", mocks}});
}

void expireSessions(SandboxServer& server, const Request& req, Response& r) {
    const QString token = req.body.text("token");
    const QString phone = req.body.text("phone");
    if (!token.isEmpty()) {
        const bool known = !server.state().userIdForToken(token).isEmpty();
        server.state().endSession(token);
        return reply::ok(r, Json{{"expired", known}});
    }
    if (phone.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("token or phone is required"));
    const Json* user = server.state().accounts().userByPhone(phone);
    if (!user) return reply::fail(r, Status::NotFound, QStringLiteral("No account with that phone"));
    const int ended = server.state().endSessionsOf(QString::fromStdString(user->value("_id", std::string())));
    reply::ok(r, Json{{"expired", ended > 0}, {"sessions", ended}});
}

// {"exam": id, "seconds": n}: the test (a paper without sections) lasts n seconds (1 to 3600)
// until the next reset, so a walk of the real program sits it section-wise to its clock.
void setTestDuration(SandboxServer& server, const Request& req, Response& r) {
    constexpr int kMaxSeconds = 3600;
    const QString exam = req.body.requiredText("exam");
    const std::optional<qint64> seconds = req.body.optionalInteger("seconds", 1, kMaxSeconds);
    if (!seconds) return reply::fail(r, Status::BadRequest, QStringLiteral("seconds must be a whole number from 1 to 3600"));
    if (!server.state().setTestDuration(exam, int(*seconds)))
        return reply::fail(r, Status::NotFound, QStringLiteral("no test without sections has that id"));
    reply::ok(r, Json{{"exam", exam.toStdString()}, {"seconds", *seconds}});
}

// POST /__sandbox/mocks/window {"exam", "opens_in_days", "closes_in_days"}: an upcoming or a
// past mock for a test (every seeded mock is open now). Days from -3650 to 3650, opening first.
void placeMockWindow(SandboxServer& server, const Request& req, Response& r) {
    constexpr int kMaxDays = 3650;
    const QString exam = req.body.requiredText("exam");
    const std::optional<qint64> opens = req.body.optionalInteger("opens_in_days", -kMaxDays, kMaxDays);
    const std::optional<qint64> closes = req.body.optionalInteger("closes_in_days", -kMaxDays, kMaxDays);
    if (!opens || !closes || *closes <= *opens)
        return reply::fail(r, Status::BadRequest, QStringLiteral("opens_in_days and closes_in_days must be whole days from -3650 to 3650, opening first"));
    if (!server.state().placeMockWindow(exam, int(*opens), int(*closes))) return reply::fail(r, Status::NotFound, QStringLiteral("no mock has that id"));
    reply::ok(r, Json{{"exam", exam.toStdString()}, {"opens_in_days", *opens}, {"closes_in_days", *closes}});
}

// POST /__sandbox/attempts/age {"attempt", "days"}: the attempt started, was handed in and had
// each of its answers given `days` (1 to 3650) days earlier than it did, so a test can give a
// student the weeks before this one. Until the next reset.
void ageAttempt(SandboxServer& server, const Request& req, Response& r) {
    constexpr int kMaxDays = 3650;
    const QString id = req.body.requiredText("attempt");
    const std::optional<qint64> days = req.body.optionalInteger("days", 1, kMaxDays);
    if (!days) return reply::fail(r, Status::BadRequest, QStringLiteral("days must be a whole number from 1 to 3650"));
    AttemptBook::UserExam* ue = server.state().attempts().find(id);
    if (!ue) return reply::fail(r, Status::NotFound, QStringLiteral("no attempt has that id"));
    const auto earlier = [&days](const QDateTime& at) { return at.isValid() ? at.addDays(-*days) : at; };
    ue->createdAt = earlier(ue->createdAt);
    ue->submittedAt = earlier(ue->submittedAt);
    for (AttemptBook::Answer& a : ue->answers) {
        const QDateTime at = QDateTime::fromString(a.updatedAt, Qt::ISODateWithMs);
        if (at.isValid()) a.updatedAt = earlier(at).toUTC().toString(Qt::ISODateWithMs);
    }
    reply::ok(r, Json{{"attempt", id.toStdString()}, {"days", *days}});
}

// POST /__sandbox/mocks/series {"from", "category", "count"}: the series `category` gains `count`
// (1 to 40) copies of the mock `from`, so a test can show a long series. Until the next reset.
void addSeriesMocks(SandboxServer& server, const Request& req, Response& r) {
    constexpr int kMaxMocks = 40;
    const QString from = req.body.requiredText("from");
    const QString category = req.body.requiredText("category");
    const std::optional<qint64> count = req.body.optionalInteger("count", 1, kMaxMocks);
    if (!count || category.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("a category and a count from 1 to 40 are needed"));
    if (server.state().addSeriesMocks(from, category, int(*count)) == 0)
        return reply::fail(r, Status::NotFound, QStringLiteral("no mock without sections has that id"));
    reply::ok(r, Json{{"category", category.toStdString()}, {"added", *count}});
}

// POST /__sandbox/large-account {"phone", "bookmarks"?, "flashcards"?, "decks"?, "chats"?,
// "attempts"?}: the account becomes one that holds that much (the sizes a large account
// is measured at by default), until the next reset. Asked once per account: a second call would
// add as much again.
void giveLargeAccount(SandboxServer& server, const Request& req, Response& r) {
    const QString phone = req.body.requiredText("phone");
    QString error;
    const std::optional<LargeAccount> sizes = LargeAccount::parse(req.body, &error);
    if (!sizes) return reply::fail(r, Status::BadRequest, error);
    const Json* user = server.state().accounts().userByPhone(phone);
    if (!user) return reply::fail(r, Status::NotFound, QStringLiteral("No account with that phone"));
    server.state().seedLargeAccount(QString::fromStdString(user->value("_id", std::string())), *sizes);
    reply::ok(r, sizes->toJson());
}

}  // namespace

SANDBOX_ROUTES(admin) {
    Router& router = server.router();
    SandboxServer* s = &server;
    router.add("POST", "/__sandbox/faults", [s](const Request& req, Response& r) { addFault(*s, req, r); });
    router.add("GET", "/__sandbox/faults", [s](const Request&, Response& r) { reply::ok(r, s->faults().describe()); });
    router.add("DELETE", "/__sandbox/faults", [s](const Request&, Response& r) {
        s->faults().clear();
        reply::ok(r, Json::array());
    });
    router.add("POST", "/__sandbox/reset", [s](const Request&, Response& r) { resetAll(*s, r); });
    router.add("GET", "/__sandbox/writes", [s](const Request& req, Response& r) {
        reply::ok(r, s->state().writes(req.queryValue(QStringLiteral("path_prefix"))));
    });
    // Ends a sign-in as its expiry would: every later request with that token gets a 401.
    // {"token": t} ends that one; {"phone": p} ends every sign-in of that account (a walk of the
    // real program does not know the token it holds).
    router.add("POST", "/__sandbox/sessions/expire", [s](const Request& req, Response& r) { expireSessions(*s, req, r); });
    router.add("POST", "/__sandbox/sections/short", [s](const Request& req, Response& r) { shortenSections(*s, req, r); });
    router.add("POST", "/__sandbox/tests/duration", [s](const Request& req, Response& r) { setTestDuration(*s, req, r); });
    router.add("POST", "/__sandbox/mocks/window", [s](const Request& req, Response& r) { placeMockWindow(*s, req, r); });
    router.add("POST", "/__sandbox/mocks/series", [s](const Request& req, Response& r) { addSeriesMocks(*s, req, r); });
    router.add("POST", "/__sandbox/large-account", [s](const Request& req, Response& r) { giveLargeAccount(*s, req, r); });
    router.add("GET", "/__sandbox/attempts", [s](const Request& req, Response& r) { attemptsOfExam(*s, req, r); });
    router.add("POST", "/__sandbox/attempts/age", [s](const Request& req, Response& r) { ageAttempt(*s, req, r); });
    // Read around a step a benchmark times: it must not itself make the step's reads start afresh.
    router.add("GET", "/__sandbox/handling", [s](const Request&, Response& r) {
        s->state().onlyRead();
        reply::ok(r, s->state().handling());
    });
    router.add("GET", "/__sandbox/routes", [s](const Request&, Response& r) {
        Json list = Json::array();
        for (const QString& p : s->router().patterns()) list.push_back(p.toStdString());
        reply::ok(r, list);
    });
    // A handler that always throws, to show that a failing handler costs only its own request.
    router.add("GET", "/__sandbox/throw", [](const Request&, Response&) { throw std::runtime_error("thrown on purpose"); });
    router.add("GET", "/__sandbox/sse", [](const Request& req, Response& r) { sseDemo(req, r); });
    router.add("GET", "/__sandbox/socket/clients", [s](const Request&, Response& r) { reply::ok(r, s->socketHub().describe()); });
    router.add("POST", "/__sandbox/socket/emit", [s](const Request& req, Response& r) { socketEmit(*s, req, r); });
    router.add("POST", "/__sandbox/socket/drop", [s](const Request&, Response& r) { reply::ok(r, Json{{"dropped", s->socketHub().dropAll()}}); });
}
