// Practice sessions: a server-side record of one practice run through a paper, with a row per
// question and running counts. The client starts one, fetches the one of a paper, and saves
// answers (directly or replayed by its sync engine) and pauses into it; each save of a session
// raises its revision, per student, so a replayed save is visible in the reply.
#include <QDateTime>
#include <QHash>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace practice_session_routes {

// Keeps practice runs in memory as JSON and moves each one between in progress, paused and
// completed. A start request builds the session with its numbered rows, saves edit those rows in
// place, and a recount after each edit derives the totals and decides completion. All handlers
// share one book, which holds the sessions apart from the save counts, so a fetched session
// carries no revision. Clearing empties both tables along with the id counter, because restarted
// ids would otherwise meet old sessions and old counts.
struct PracticeBook {
    QHash<QString, int> revisions;  // "user\nsession" -> saves so far
    QHash<QString, Json> sessions;  // session id -> session
    int nextId = 1;
    void clear() {
        revisions.clear();
        sessions.clear();
        nextId = 1;
    }
};

// The counts the client shows, from the rows.
void recount(Json& session) {
    // The counts are rebuilt from the rows each time rather than adjusted, so saving the same
    // answer twice cannot count it twice. Rows with a choice, a choice cleared after a save, and
    // no save at all count as answered, skipped and neither.
    int answered = 0, correct = 0, incorrect = 0, skipped = 0;
    for (const Json& row : session["answers"]) {
        const bool chosen = row.value("selected_option", Json()).is_string() &&
                            !QString::fromStdString(row["selected_option"].get<std::string>()).trimmed().isEmpty();
        if (chosen) {
            ++answered;
            // A null verdict matches neither test, so correct plus incorrect can be less than
            // answered.
            if (row.value("is_correct", Json()) == true) ++correct;
            if (row.value("is_correct", Json()) == false) ++incorrect;
        } else if (!row.value("answered_at", Json()).is_null()) {
            ++skipped;
        }
    }
    session["answered_count"] = answered;
    session["correct_count"] = correct;
    session["incorrect_count"] = incorrect;
    session["skipped_count"] = skipped;
    // With 3 rows, 2 answered and 1 skipped make 3 >= 3 and the session completes. The second test
    // keeps a session started with an empty question list, whose total is 0, from completing at
    // once. Later saves of a completed session pass here again and move completed_at forward.
    if (answered + skipped >= session.value("total_questions", 0) && session.value("total_questions", 0) > 0)
    {
        session["status"] = "completed";
        session["completed_at"] = utcNowString();
    }
}

// POST /practice-session/start: a new session of a paper with one row per question given.
void practiceSessionStart(SandboxState& s, PracticeBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    const QString contentId = body.text("content_id");
    // Only the type of "questions" is checked, so an empty array is accepted and gives a session
    // without rows.
    if (contentId.isEmpty() || !body.value("questions").is_array())
        return reply::fail(r, Status::BadRequest, QStringLiteral("content_id and questions are required"));
    Json rows = Json::array();
    // Rows are numbered from 0 in the order given; save finds a row by this number, not by its
    // question_id.
    int index = 0;
    for (const BodyReader& question : body.objects("questions")) {
        const std::optional<QString> correct = question.optionalText("correct_option");
        rows.push_back(Json{{"question_id", question.text("question_id").left(200).toStdString()},
                            {"question_index", index++},
                            {"selected_option", nullptr},
                            {"correct_option", correct ? Json(correct->left(40).toStdString()) : Json()},
                            {"is_correct", nullptr},
                            {"time_spent_seconds", 0},
                            {"marked_for_review", false},
                            {"marked_as_guess", false},
                            {"answered_at", nullptr},
                            {"explanation_viewed", false}});
    }
    const std::string id = "ps-" + std::to_string(book.nextId++);
    Json session{{"_id", id},
                 {"user_id", user->toStdString()},
                 {"content_id", contentId.toStdString()},
                 {"content_kind", body.text("content_kind", QStringLiteral("master_exam")).left(40).toStdString()},
                 {"content_name", body.text("content_name").left(500).toStdString()},
                 {"mode", "practice"},
                 {"total_questions", int(rows.size())},
                 {"status", "in_progress"},
                 {"current_question_index", 0},
                 {"answered_count", 0},
                 {"correct_count", 0},
                 {"incorrect_count", 0},
                 {"skipped_count", 0},
                 {"answers", rows},
                 {"started_at", utcNowString()},
                 {"last_active_at", utcNowString()},
                 {"completed_at", nullptr},
                 {"paused_at", nullptr}};
    // The book stores its own copy, so the local session can still be sent as the reply. Starting
    // does not touch the revisions: the first save is number 1.
    book.sessions.insert(QString::fromStdString(id), session);
    reply::ok(r, session);
}

// GET /practice-session/module/:contentId: the student's latest session of that paper.
void moduleSession(SandboxState& s, PracticeBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const std::string content = q.params.value(QStringLiteral("contentId")).toStdString();
    // Points into the book's own table instead of copying each candidate, which holds because
    // nothing is inserted or removed before the reply.
    const Json* latest = nullptr;
    // The latest is the one last active, not last started: a save to an older run puts it in front
    // again. The times are compared as text, so this relies on utcNowString giving text that sorts
    // in time order. On equal times the first one met stays, and a QHash promises no order.
    for (const Json& session : book.sessions)
        if (session["user_id"] == user->toStdString() && session["content_id"] == content &&
            (!latest || session["last_active_at"].get<std::string>() > (*latest)["last_active_at"].get<std::string>()))
            latest = &session;
    if (!latest) return reply::fail(r, Status::NotFound, QStringLiteral("No practice session for this paper"));
    reply::ok(r, *latest);
}

// POST /practice-session/:id/save {"answers": [...], "current_question_index", "status", "touch_pause"}
void save(SandboxState& s, PracticeBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("a JSON object is required"));
    const QString sessionId = q.params.value(QStringLiteral("id"));
    const auto found = book.sessions.find(sessionId);
    // A session that is unknown or belongs to another student is left unchanged, but the revision
    // below still rises and the reply has the same form.
    if (found != book.sessions.end() && (*found)["user_id"] == user->toStdString()) {
        Json& session = *found;
        for (const BodyReader& answer : body.objects("answers")) {
            // No row has the index -1, since start numbers them from 0, so an answer carrying it
            // changes nothing.
            const qint64 index = answer.integer("question_index", -1, -1, 100'000);
            // A choice is its option's text, or null when cleared; the verdict and the marks are
            // true or false (or null).
            const auto choice = [&answer](const char* k) {
                return answer.has(k) ? Json(answer.text(k).left(40).toStdString()) : Json();
            };
            const auto verdict = [&answer](const char* k) { return answer.has(k) ? Json(answer.flag(k)) : Json(); };
            for (Json& row : session["answers"])
                if (row["question_index"] == index) {
                    // Whether the key is there decides if the field is touched, and its value
                    // decides what is written. An answer with only question_index 2 and
                    // marked_for_review true leaves the choice and verdict of row 2 alone, while a
                    // selected_option of null clears the choice.
                    if (answer.json().contains("selected_option")) row["selected_option"] = choice("selected_option");
                    for (const char* k : {"is_correct", "marked_for_review", "marked_as_guess", "explanation_viewed"})
                        if (answer.json().contains(k)) row[k] = verdict(k);
                    // Stamped for whatever the answer changed, even just a mark; recount then
                    // takes a stamped row without a choice as skipped.
                    row["answered_at"] = utcNowString();
                }
        }
        if (body.has("current_question_index")) session["current_question_index"] = body.integer("current_question_index", 0, 0, 100'000);
        // A save without the pause flag resumes a paused session, leaving paused_at as the time of
        // the last pause. A completed session is not reopened by the second branch.
        if (body.flag("touch_pause")) {
            session["status"] = "paused";
            session["paused_at"] = utcNowString();
        } else if (session["status"] == "paused") {
            session["status"] = "in_progress";
        }
        session["last_active_at"] = utcNowString();
        // Must run after the pause handling: when every row is answered or skipped, completed then
        // replaces the paused status just set.
        recount(session);
    }
    // A missing key starts at 0, so the first save returns 1.
    const int revision = ++book.revisions[*user + QLatin1Char('\n') + sessionId];
    reply::ok(r, Json{{"session_id", sessionId.toStdString()}, {"revision", revision}, {"saved_at", utcNowString()}});
}

}  // namespace practice_session_routes
}  // namespace

SANDBOX_ROUTES(practice_sessions) {
    using namespace practice_session_routes;
    SandboxState* s = &server.state();
    // The handlers and the reset hook each hold a share of this one book, which keeps it alive
    // after this function returns. The reset empties it in place, so the handlers go on with the
    // same object.
    auto book = std::make_shared<PracticeBook>();
    s->onReset([book] { book->clear(); });
    server.router().add("POST", "/api/practice-session/start", [s, book](const Request& q, Response& r) { practiceSessionStart(*s, *book, q, r); });
    server.router().add("GET", "/api/practice-session/module/:contentId",
                        [s, book](const Request& q, Response& r) { moduleSession(*s, *book, q, r); });
    server.router().add("POST", "/api/practice-session/:id/save", [s, book](const Request& q, Response& r) { save(*s, *book, q, r); });
}
