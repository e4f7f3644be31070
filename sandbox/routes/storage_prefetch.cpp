// What the device's background storage services talk to: the notes lying next to a chapter and
// their PDFs, whole mock papers for offline use, the content-module versions, batches of study
// events recorded offline, and discussion posts that were written offline.
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <map>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// A missing key and a value of another type both read as a null QString, so callers can compare or
// test for empty without checking the type first. `object` has to be a JSON object or array for
// the lookup to make sense.
QString fieldText(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Returns a reference into the seed, not a copy. `empty` is static so that the reference stays
// valid after the return when the seed has no content or no notes list.
const Json& seededNotes(SandboxState& state) {
    static const Json empty = Json::array();
    if (!state.seed().has("content")) return empty;
    const Json& content = state.seed().get("content");
    const auto it = content.find("notes");
    return it != content.end() && it->is_array() ? *it : empty;
}

const Json& prefetchSeededVideos(SandboxState& state) {
    static const Json empty = Json::array();
    if (!state.seed().has("content")) return empty;
    const Json& content = state.seed().get("content");
    const auto it = content.find("videos");
    return it != content.end() && it->is_array() ? *it : empty;
}

// The notes a student is likely to open after `id`: for a notes book, the books before and
// after it in the library; for a lecture topic (or its subject), the books of that subject and
// the next one.
Json adjacentNotes(SandboxState& state, const QString& id) {
    const Json& notes = seededNotes(state);
    Json adjacent = Json::array();
    // Keeps the list free of duplicates while preserving the order of insertion. The category walk
    // below relies on this, because it offers the same book twice when two books of a subject
    // stand side by side.
    auto add = [&adjacent](const Json& note) {
        const std::string noteId = note.value("_id", std::string());
        for (const Json& known : adjacent)
            if (known == noteId) return;
        adjacent.push_back(noteId);
    };
    // The id is tried as a notes book first. With books A, B, C, the id B gives [A, C] and A gives
    // [B], since the ends of the library have one neighbour. A match returns at once, so the
    // lecture lookup runs only for ids that are no book.
    for (size_t i = 0; i < notes.size(); ++i) {
        if (fieldText(notes[i], "_id") != id) continue;
        if (i > 0) add(notes[i - 1]);
        if (i + 1 < notes.size()) add(notes[i + 1]);
        return adjacent;
    }
    // A topic, subcategory or category id is mapped to its category through the videos. The loop
    // doesn't stop at a match, so the last matching video decides.
    QString category;
    for (const Json& video : prefetchSeededVideos(state))
        if (fieldText(video, "topic_id") == id || fieldText(video, "subcategory_id") == id || fieldText(video, "category_id") == id)
            category = fieldText(video, "category_id");
    if (category.isEmpty()) return adjacent;
    // There is no early exit, because a subject's books need not be contiguous. With categories X,
    // X, Y and a lecture in X, the first pass adds books 0 and 1, the second skips 1 as known and
    // adds 2, giving [0, 1, 2].
    for (size_t i = 0; i < notes.size(); ++i) {
        if (fieldText(notes[i], "category_id") != category) continue;
        add(notes[i]);
        if (i + 1 < notes.size()) add(notes[i + 1]);
    }
    return adjacent;
}

// The generated PDF of a notes book, read from the media folder.
std::optional<QByteArray> notesPdf(SandboxServer& server, const QString& id) {
    for (const Json& note : seededNotes(server.state())) {
        if (fieldText(note, "_id") != id) continue;
        const QString url = fieldText(note, "pdf_url");
        // "/media/" is seven characters long, so `at + 7` is where the catalogue name starts:
        // "/media/pdf/a.pdf" is looked up as "pdf/a.pdf". A note without a `pdf_url` has no such
        // part and ends here.
        const int at = url.indexOf(QLatin1String("/media/"));
        if (at < 0) return std::nullopt;
        const auto entry = server.media().find(url.mid(at + 7));
        if (!entry) return std::nullopt;
        QFile file(entry->path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }
    return std::nullopt;
}

// The server's content modules and their current versions.
const std::map<std::string, qint64>& serverVersions() {
    static const std::map<std::string, qint64> versions{
        {"mcq_bank", 14}, {"mock_exams", 6}, {"notes", 9}, {"videos", 11}, {"question_explanations", 23},
    };
    return versions;
}

Json versionDiff(const BodyReader& local) {
    Json modules = Json::object();
    // The loop runs over the server's modules, so a module only the client names is left out of
    // the answer.
    for (const auto& [name, server] : serverVersions()) {
        const qint64 mine = local.clampedInteger(name.c_str(), 0, 0, 1'000'000'000);
        // Any difference counts, not just an older copy: with the server's notes at 9, a local 9
        // gives false, while 8 and 12 both give true.
        modules[name] = Json{{"server_version", server}, {"local_version", mine}, {"has_delta", mine != server}};
    }
    return modules;
}

// Study events and discussion posts per user.
struct StudyLedger {
    // Accepted events only; rejected ones are never added.
    QHash<QString, qint64> eventsByUser;
    QHash<QString, qint64> secondsByUser;
    std::map<std::string, Json> threads;  // id -> thread with its replies
    // Threads and replies share this counter, so a first thread "thr-1" may be followed by
    // "rep-2".
    qint64 nextId = 1;

    // The counter may restart only together with emptying `threads`; otherwise a new post could
    // get the id of a stored thread and replace it.
    void clear() {
        eventsByUser.clear();
        secondsByUser.clear();
        threads.clear();
        nextId = 1;
    }
    std::string newId(const char* prefix) { return std::string(prefix) + std::to_string(nextId++); }
};

// Checks shape, not meaning: empty strings and texts that are no dates pass. Each `contains` has
// to come before the `[]`, which must not be used on a const object for an absent key. A duration
// of 90.5 or "90" is refused, but a negative integer passes.
bool validEvent(const Json& event) {
    if (!event.is_object()) return false;
    for (const char* key : {"kind", "content_type", "content_id", "started_at", "ended_at"})
        if (!event.contains(key) || !event[key].is_string()) return false;
    return event.contains("duration_sec") && event["duration_sec"].is_number_integer();
}

// `body_html` wins when both fields are sent; the plain `body` is used only when it is empty.
std::string postBody(const BodyReader& body) {
    const QString html = body.text("body_html");
    return (html.isEmpty() ? body.text("body") : html).toStdString();
}

}  // namespace

SANDBOX_ROUTES(storage_prefetch) {
    Router& router = server.router();
    SandboxServer* srv = &server;
    SandboxState* s = &server.state();
    // The handlers and the reset callback each hold a share, which keeps the ledger alive after
    // this function returns. A reset empties it in place, so they all go on seeing the same one.
    auto ledger = std::make_shared<StudyLedger>();
    s->onReset([ledger] { ledger->clear(); });

    // ---- notes prefetch ----------------------------------------------------------------------------
    router.add("GET", "/api/notes/adjacent/:id", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString id = q.params.value(QStringLiteral("id"));
        // An id that matches nothing is answered with an empty list, not with an error.
        reply::ok(r, Json{{"id", id.toStdString()}, {"adjacent", adjacentNotes(*s, id)}});
    });
    router.add("GET", "/api/notes/:id/pdf", [srv, s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const auto pdf = notesPdf(*srv, q.params.value(QStringLiteral("id")));
        // An unknown note, a note without a media link and a file that can't be opened all end in
        // this same answer.
        if (!pdf) return reply::fail(r, Status::NotFound, QStringLiteral("No such notes"));
        reply::text(r, *pdf, "application/pdf");
    });

    // ---- mock prefetch -----------------------------------------------------------------------------
    router.add("GET", "/api/masterExam/:id/questions", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const Json* exam = s->content().exam(q.params.value(QStringLiteral("id")));
        if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("No such exam"));
        reply::ok(r, Json{{"exam_id", exam->value("_id", std::string())},
                          {"exam_name", exam->value("exam_name", std::string())},
                          {"time_duration", exam->value("time_duration", std::string())},
                          {"questions", s->content().paper(*exam)}});
    });

    // ---- content versions --------------------------------------------------------------------------
    router.add("POST", "/api/content-versions/diff", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        if (!body.value("local").is_object()) return reply::fail(r, Status::BadRequest, QStringLiteral("local must be an object"));
        reply::ok(r, Json{{"modules", versionDiff(body.object("local"))}, {"checked_at", utcNowString()}});
    });

    // ---- offline study events ----------------------------------------------------------------------
    router.add("POST", "/api/analytics/batch", [s, ledger](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        if (!body.value("events").is_array()) return reply::fail(r, Status::BadRequest, QStringLiteral("events must be a list"));
        // An event of another shape is counted as rejected; the rest of the batch is taken.
        const Json events = body.list("events");
        // Checked before anything is added, so an oversized batch leaves the totals untouched.
        // Exactly 100 events still pass.
        if (events.size() > 100) return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 100 events per batch"));
        qint64 accepted = 0;
        for (const Json& event : events) {
            if (!validEvent(event)) continue;
            ++accepted;
            // A negative duration adds nothing, so it can't lower the total, yet the event still
            // counts as accepted.
            ledger->secondsByUser[*user] += qMax<qint64>(0, event["duration_sec"].get<qint64>());
        }
        ledger->eventsByUser[*user] += accepted;
        // Totals cover all the user's batches since the last reset. Seconds are stored and divided
        // only here, so no remainder is lost: two batches of 90 seconds report 1 minute, then 3.
        reply::ok(r, Json{{"accepted", accepted},
                          {"rejected", qint64(events.size()) - accepted},
                          {"total_events", ledger->eventsByUser.value(*user)},
                          {"total_minutes", ledger->secondsByUser.value(*user) / 60}});
    });

    // ---- discussion posts --------------------------------------------------------------------------
    router.add("POST", "/api/discussion", [s, ledger](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        // A body that is no JSON object becomes empty text and so gets the same refusal as a blank
        // post.
        const std::string text = body.isObject() ? postBody(body) : std::string();
        // Trimming serves the check only; the text is stored with its spaces.
        if (QString::fromStdString(text).trimmed().isEmpty())
            return reply::fail(r, Status::BadRequest, QStringLiteral("A post needs a body"));
        // The id is drawn after the checks, so a refused post uses up no number.
        const std::string id = ledger->newId("thr-");
        Json thread{{"_id", id},
                    {"title", body.text("title").toStdString()},
                    {"body_html", text},
                    {"question_id", body.text("question_id").toStdString()},
                    {"author_id", user->toStdString()},
                    {"created_at", utcNowString()},
                    {"replies", Json::array()}};
        ledger->threads[id] = thread;
        reply::json(r, Json{{"success", true}, {"data", thread}}, Status::Created);
    });
    router.add("POST", "/api/discussion/:id/reply", [s, ledger](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const std::string text = body.isObject() ? postBody(body) : std::string();
        // This has to stay ahead of the `threads` lookup, which inserts an entry for an unknown
        // id; a refused reply therefore leaves no thread behind.
        if (QString::fromStdString(text).trimmed().isEmpty())
            return reply::fail(r, Status::BadRequest, QStringLiteral("A reply needs a body"));
        const std::string threadId = q.params.value(QStringLiteral("id")).toStdString();
        // Threads made elsewhere (seeded discussions, other sessions) are accepted as they come.
        Json& thread = ledger->threads[threadId];
        // A null entry was just created by the lookup. It gets the id and an empty reply list, but
        // no title or author, so that the append below has an array to work on.
        if (thread.is_null()) thread = Json{{"_id", threadId}, {"replies", Json::array()}};
        const bool solution = body.flag("is_solution");
        Json replyRecord{{"_id", ledger->newId("rep-")},
                         {"parent_id", threadId},
                         {"body_html", text},
                         {"is_solution", solution},
                         {"author_id", user->toStdString()},
                         {"created_at", utcNowString()}};
        // Replies stay in order of arrival. `thread` refers to the stored entry, so this changes
        // the ledger itself, while the client gets back only its own reply.
        thread["replies"].push_back(replyRecord);
        reply::json(r, Json{{"success", true}, {"data", replyRecord}}, Status::Created);
    });
}
