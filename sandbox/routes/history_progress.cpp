// Watch history (opened tests, mocks, videos and PDFs; removal, reset and completion), content
// progress, lecture completion, notes annotations, explanation highlights, personal notes and
// the queries raised on questions. Kept per user in memory until the sandbox is reset.
#include <QDateTime>
#include <QHash>

#include "sandbox/routes/notes_annotation_payloads.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/reading_state.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/record_shape.h"

using namespace sandbox;

namespace {

struct HistoryStore {
    QHash<QString, Json> history;      // user -> array of entries, newest first
    QHash<QString, Json> progress;     // user -> {content id: {"time", "pageNumber"}}
    QHash<QString, Json> annotations;  // user -> {content id: annotation}
    Json records = Json::array();      // notes, queries, highlights, completions
    int nextId = 1;
    void clear() { *this = HistoryStore(); }
};

HistoryStore& historyStore() {
    static HistoryStore s;
    return s;
}

std::string newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(historyStore().nextId++).toStdString(); }

const Json* findContent(SandboxState& s, const QString& id, QString* kind) {
    for (const char* k : {"videos", "notes", "library_notes"}) {
        const Json& doc = s.seed().get("content");
        if (!doc.is_object() || !doc.contains(k) || !doc[k].is_array()) continue;
        for (const auto& item : doc[k])
            if (textOf(item, "_id") == id) {
                *kind = QLatin1String(k) == QLatin1String("videos") ? QStringLiteral("video") : QStringLiteral("pdf");
                return &item;
            }
    }
    return nullptr;
}

// A new history entry replaces an older one of the same item.
void remember(const QString& uid, Json entry) {
    Json& list = historyStore().history[uid];
    if (!list.is_array()) list = Json::array();
    Json kept = Json::array({entry});
    for (const auto& e : list)
        if (e.value("item_id", "") != entry.value("item_id", "")) kept.push_back(e);
    list = kept;
}

void openedTest(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString examId = body.text("exam_id");
    const Json* exam = s.content().exam(examId);
    if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("Exam not found"));
    Json entry{{"historyId", newId("hist")}, {"item_id", examId.toStdString()},
               {"type", body.text("test_type").toStdString()}, {"_id", examId.toStdString()},
               {"title", exam->value("exam_name", "")}, {"category_id", exam->value("category_id", "")},
               {"topic_id", exam->value("topic_id", "")}, {"isCompleted", false}, {"updatedAt", utcNowText().toStdString()}};
    remember(*uid, entry);
    reply::json(r, entry, Status::Created);
}

void openedContent(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    QString kind;
    const Json* item = findContent(s, body.text("content_id"), &kind);
    if (!item) return reply::fail(r, Status::NotFound, QStringLiteral("Content not found"));
    const Json mine = historyStore().progress.value(*uid, Json::object());
    const std::string id = item->value("_id", "");
    const Json progress = mine.is_object() && mine.contains(id) ? mine[id] : Json::object();
    Json entry{{"historyId", newId("hist")}, {"item_id", item->value("_id", "")}, {"type", kind.toStdString()},
               {"_id", item->value("_id", "")}, {"title", item->value("title", "")},
               {"category_id", item->value("category_id", "")}, {"subcategory_id", item->value("subcategory_id", "")},
               {"topic_id", item->value("topic_id", "")},
               {"content_url", item->value(kind == QLatin1String("video") ? "video_url" : "pdf_url", "")},
               {"pausedTime", progress.value("time", "00:00:00")}, {"isCompleted", false}, {"isBookmark", false},
               {"updatedAt", utcNowText().toStdString()}};
    remember(*uid, entry);
    // Play can start no sooner than the lecture is open: the watch book counts from here.
    if (kind == QLatin1String("video")) LectureWatchBook::of(s).markOpened(*uid, QString::fromStdString(id));
    // The reply is the history record itself; the history lists show the content under "_id".
    const std::string stamp = entry.value("updatedAt", "");
    reply::json(r,
                Json{{"_id", entry["historyId"]}, {"historyId", entry["historyId"]}, {"content_id", item->value("_id", "")},
                     {"user_id", uid->toStdString()}, {"content_type", body.text("content_type", kind).left(40).toStdString()},
                     {"created_at", stamp}, {"updated_at", stamp}},
                Status::Created);
}

// A lecture's entry carries what the player needs to resume it (its address) and the student's
// figures from the watch book, the record the lecture lists read too: where they stopped, in
// whole seconds (empty before they start), its length in seconds, and whether they finished it. The entry's own copy of
// the position is only what it was when the lecture was opened.
Json withLectureFigures(SandboxState& s, const QString& uid, Json row) {
    QString kind;
    const Json* lecture = findContent(s, textOf(row, "item_id"), &kind);
    if (!lecture) return row;
    const LectureWatchBook::Entry e = LectureWatchBook::of(s).entry(uid, textOf(row, "item_id"));
    row["videoLink"] = lecture->value("video_url", "");
    row["thumbnail"] = lecture->value("thumbnail", "");
    row["pausedTime"] = e.positionSeconds > 0 ? std::to_string(e.positionSeconds) : std::string();
    row["duration"] = std::max(LectureWatchBook::seedSeconds(lecture->value("duration", Json())), e.durationSeconds);
    // Finished or not as the lecture lists have it (a finished lecture is on neither continue
    // list, so the rows they send read false).
    row["isCompleted"] = e.completed;
    return row;
}

// The names of the subject, chapter and topic a lecture or note stands under, from the
// catalogue, for the rows' breadcrumbs ("Cardiology › Heart failure › HFrEF").
Json withPlaceNames(SandboxState& s, Json row) {
    const Json& doc = s.seed().get("subjects");
    if (!doc.is_object() || !doc.contains("categories") || !doc["categories"].is_array()) return row;
    for (const Json& c : doc["categories"]) {
        if (textOf(c, "_id") != textOf(row, "category_id")) continue;
        row["category_name"] = c.value("category_name", "");
        for (const Json& sub : c.value("subcategories", Json::array())) {
            const bool chapter = textOf(sub, "_id") == textOf(row, "subcategory_id");
            if (chapter) row["subcategory_name"] = sub.value("subcategory_name", "");
            for (const Json& t : sub.value("topics", Json::array()))
                if (textOf(t, "_id") == textOf(row, "topic_id")) {
                    row["topic_name"] = t.value("topic_name", "");
                    if (!chapter && textOf(row, "subcategory_id").isEmpty()) {
                        row["subcategory_id"] = sub.value("_id", "");
                        row["subcategory_name"] = sub.value("subcategory_name", "");
                    }
                }
        }
    }
    return row;
}

// An entry as the history lists send it: the dates under the keys the client reads, and for a
// test or mock its name, size, mode and attempts, from the exam and the student's attempts.
Json historyRow(SandboxState& s, const QString& uid, const Json& e) {
    Json row = e;
    row["content_id"] = e.value("item_id", "");
    row["created_at"] = e.value("updatedAt", "");
    row["updated_at"] = e.value("updatedAt", "");
    const std::string kind = e.value("type", "");
    if (kind == "video" || kind == "pdf" || kind == "notes") row = withPlaceNames(s, row);
    const std::string type = e.value("type", "");
    if (type == "video") return withLectureFigures(s, uid, row);
    if (type == "pdf" || type == "notes") return row;
    const QString examId = textOf(e, "item_id");
    if (const Json* exam = s.content().exam(examId)) {
        row["examId"] = examId.toStdString();
        row["exam_name"] = exam->value("exam_name", "");
        row["time_duration"] = exam->value("time_duration", "");
        // A section-wise mock keeps its questions in its sections.
        row["totalQuestions"] = int(s.content().questionIds(*exam).size());
        const auto mine = s.attempts().ofUser(uid, examId);
        row["attempt"] = int(mine.size());
        row["isAttempt"] = !mine.empty();
        bool practice = false, mockSitting = false;
        for (const auto* ue : mine) {  // the latest attempt's mode
            practice = ue->practice;
            mockSitting = AttemptBook::mockSitting(*ue, s.content());
        }
        row["is_practice_mode"] = practice;
        row["isSection"] = exam->contains("sections");
        // A topic's test sat as a timed full test is listed with the mocks, as its attempt runs.
        if (textOf(*exam, "kind") != "test" || mockSitting) row["type"] = "mockExam";
        else row["type"] = "exam";
    }
    return row;
}

// An opened test or mock leaves the lists once the student has submitted an attempt of it
// after opening it, and once it has attempts, only while one of them is left to go on with: the
// history follows what was begun and not finished.
bool finishedSince(SandboxState& s, const QString& uid, const Json& e) {
    const std::string type = e.value("type", "");
    if (type == "pdf" || type == "notes") {
        // A note read to its end has nothing left to continue, as the notes library counts it.
        QString kind;
        const Json* note = findContent(s, textOf(e, "item_id"), &kind);
        const Json progress = contentProgressOf(uid);
        const std::string id = e.value("item_id", "");
        return note && noteReadToEnd(*note, progress.contains(id) ? progress[id] : Json());
    }
    // A lecture finished, as the lecture lists count it, has nothing left to continue either:
    // played to its end, or marked complete in the player or from a continue list. Opening it
    // again to watch a part does not begin it anew.
    if (type == "video") return LectureWatchBook::of(s).entry(uid, textOf(e, "item_id")).completed;
    const QDateTime opened = QDateTime::fromString(textOf(e, "updatedAt"), Qt::ISODateWithMs);
    const auto attempts = s.attempts().ofUser(uid, textOf(e, "item_id"));
    // A mock is sat only as the attempt its start creates: one opened whose start was refused (or
    // never made) has no attempt, and nothing paused to go on with.
    const Json* exam = s.content().exam(textOf(e, "item_id"));
    if (attempts.empty() && exam && isMockExam(*exam)) return true;
    bool toGoOn = attempts.empty();
    for (const auto* ue : attempts) {
        if (ue->submitted && (!opened.isValid() || ue->submittedAt >= opened)) return true;
        toGoOn = toGoOn || (!ue->closed && !AttemptBook::finished(*ue, s.content()));
    }
    // A paper opened again once its attempts were all handed in has nothing to resume: a card
    // for it would offer a session that is not there. (One only opened is listed to begin.)
    return !toGoOn;
}

// The home strip: the latest unfinished entries, one row each, newest first.
void homeHistory(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json list = Json::array();
    for (const auto& e : historyStore().history.value(*uid, Json::array())) {
        if (list.size() >= 10) break;
        if (!e.value("isCompleted", false) && !finishedSince(s, *uid, e)) list.push_back(historyRow(s, *uid, e));
    }
    reply::json(r, list);
}

// The continue-learning library: four elements, read by position (videos of the first, notes of
// the second, tests of the third, mocks of the fourth), each list newest first.
void watchingHistory(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json videos = Json::array(), pdfs = Json::array(), exams = Json::array(), mocks = Json::array();
    for (const auto& e : historyStore().history.value(*uid, Json::array())) {
        if (e.value("isCompleted", false) || finishedSince(s, *uid, e)) continue;
        const Json row = historyRow(s, *uid, e);
        const std::string type = row.value("type", "");
        if (type == "video") videos.push_back(row);
        else if (type == "pdf" || type == "notes") pdfs.push_back(row);
        else if (type == "mockExam") mocks.push_back(row);
        else exams.push_back(row);
    }
    auto element = [](const char* title, const char* key, const Json& rows) {
        Json e{{"title", title}, {"videoResults", Json::array()}, {"pdfResults", Json::array()},
               {"examResults", Json::array()}, {"mockExamResults", Json::array()}};
        e[key] = rows;
        return e;
    };
    reply::json(r, Json::array({element("Videos", "videoResults", videos), element("Notes", "pdfResults", pdfs),
                                element("MCQ Bank", "examResults", exams), element("Mocks", "mockExamResults", mocks)}));
}

void removeEntry(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json& list = historyStore().history[*uid];
    Json kept = Json::array();
    bool found = false;
    for (const auto& e : list.is_array() ? list : Json::array()) {
        if (textOf(e, "historyId") == q.params.value(QStringLiteral("id"))) found = true;
        else kept.push_back(e);
    }
    list = kept;
    if (!found) return reply::fail(r, Status::NotFound, QStringLiteral("History entry not found"));
    reply::json(r, Json{{"success", true}, {"message", "Removed"}}, Status::Created);
}

// "mcq"/"mock"/"customExam"/"mcqBookmark"/"mockBookmark" clear tests and mocks, "video" and "pdf" content.
void resetKinds(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QStringList kinds = q.query.allQueryItemValues(QStringLiteral("type"));
    const auto cleared = [&](const QString& type) {
        if (type == QLatin1String("video") || type == QLatin1String("pdf")) return kinds.contains(type);
        if (type == QLatin1String("exam")) return kinds.contains(QStringLiteral("mcq")) || kinds.contains(QStringLiteral("customExam"));
        return kinds.contains(QStringLiteral("mock"));
    };
    Json kept = Json::array();
    for (const auto& e : historyStore().history.value(*uid, Json::array()))
        if (!cleared(textOf(e, "type"))) kept.push_back(e);
    historyStore().history[*uid] = kept;
    if (kinds.contains(QStringLiteral("mcqBookmark"))) forgetQuestionBookmarksOf(s, *uid, false);
    if (kinds.contains(QStringLiteral("mockBookmark"))) forgetQuestionBookmarksOf(s, *uid, true);
    reply::json(r, Json{{"success", true}, {"cleared", kinds.join(QLatin1Char(',')).toStdString()}});
}

// A lecture finished counts in the lecture lists; a note finished is read, as the notes library
// counts it.
void markFinished(SandboxState& s, const QString& uid, const QString& contentId) {
    QString kind;
    if (!findContent(s, contentId, &kind)) return;
    if (kind == QLatin1String("video")) return LectureWatchBook::of(s).markCompleted(uid, contentId);
    Json& mine = historyStore().progress[uid];
    if (!mine.is_object()) mine = Json::object();
    Json& row = mine[contentId.toStdString()];
    if (!row.is_object()) row = Json::object();
    row["read"] = true;
}

// Marked complete from a continue list: off the lists, and finished across the app.
void markComplete(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    for (auto& e : historyStore().history[*uid])
        if (textOf(e, "historyId") == q.params.value(QStringLiteral("id"))) {
            e["isCompleted"] = true;
            const std::string type = e.value("type", "");
            if (type == "video" || type == "pdf" || type == "notes") markFinished(s, *uid, textOf(e, "item_id"));
            return reply::json(r, e);
        }
    reply::fail(r, Status::NotFound, QStringLiteral("History entry not found"));
}

void saveProgress(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString id = body.text("content_id");
    QString kind;
    if (!findContent(s, id, &kind)) return reply::fail(r, Status::InternalServerError, QStringLiteral("Content not found"));
    Json& mine = historyStore().progress[*uid];
    if (!mine.is_object()) mine = Json::object();
    Json& row = mine[id.toStdString()];
    if (!row.is_object()) row = Json::object();
    // The position is kept as text: the history lists read it back so.
    if (body.has("time")) row["time"] = body.text("time").left(32).toStdString();
    if (kind == QLatin1String("video") && body.value("time").is_string()) {
        bool ok = false;
        const qint64 at = body.text("time").toLongLong(&ok);
        if (ok) s.studyTime().record(*uid, StudyTime::Kind::video, LectureWatchBook::of(s).recordProgress(*uid, id, at, std::nullopt, std::nullopt));
    }
    if (body.has("pageNumber")) {
        const Json page = body.value("pageNumber");
        if (!page.is_number() && !page.is_string()) body.refuse("pageNumber", QStringLiteral("a page number is expected"));
        row["pageNumber"] = page;
        // The furthest page reached: a note read to its end stays read when the student turns
        // back to an earlier page.
        const qint64 at = page.is_number() ? page.get<qint64>() : body.text("pageNumber").toLongLong();
        const Json kept = row.value("furthestPage", Json(0));
        const qint64 before = kept.is_number() ? kept.get<qint64>() : 0;
        row["furthestPage"] = std::max(before, at);
        // The page the reader saves is a page the student read today: the home's pages read
        // counts these, the same record the notes' own progress is kept in.
        if (kind == QLatin1String("pdf") && at > 0) s.studyTime().readPage(*uid, id, int(at));
    }
    reply::json(r, Json{{"content_id", id.toStdString()}, {"progress", row}}, Status::Created);
}

// A record that only needs to be kept: notes, highlights, queries, completions.
constexpr int kHistoryMaxQueryChars = 10000;

void keep(SandboxState& s, const Request& q, Response& r, const char* kind, const char* required, Status status) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& fields = q.body;
    if (!fields.isObject() || fields.text(required).isEmpty())
        return reply::json(r, Json{{"err", {{"message", std::string(required) + " is required"}}}}, Status::InternalServerError);
    // A query is a short message to the faculty: a book pasted in is refused, not kept.
    if (QLatin1String(kind) == QLatin1String("query") && fields.text("query").size() > kHistoryMaxQueryChars)
        return reply::fail(r, Status::BadRequest, QStringLiteral("query: at most %1 characters").arg(kHistoryMaxQueryChars));
    // Kept as sent, with the fields the notes and lists read back in their types.
    static const RecordShape shape{{"question_id", RecordShape::Kind::text, 200},
                                   {"content_id", RecordShape::Kind::text, 200},
                                   {"Notes", RecordShape::Kind::text},
                                   {"query", RecordShape::Kind::text}};
    Json body = shape.keep(fields);
    body["_id"] = newId(kind);
    body["user_id"] = uid->toStdString();
    body["created_at"] = utcNowText().toStdString();
    if (QLatin1String(kind) == QLatin1String("query")) body["isSolveQuery"] = false;
    historyStore().records.push_back(body);
    reply::json(r, body, status);
}

void saveAnnotation(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString id = body.text("content_id");
    if (id.isEmpty() || !body.has("annotation"))
        return reply::json(r, Json{{"message", "content_id and annotation are required"}}, Status::InternalServerError);
    Json& mine = historyStore().annotations[*uid];
    if (!mine.is_object()) mine = Json::object();
    mine[id.toStdString()] = body.value("annotation");
    reply::json(r, Json{{"success", true}});
}

void readAnnotation(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const Json mine = historyStore().annotations.value(*uid, Json::object());
    const std::string id = q.params.value(QStringLiteral("id")).toStdString();
    if (!mine.contains(id)) {
        // What an older device of a seeded account left on the server, until the student saves
        // their own; an account registered here has left nothing.
        if (const auto seeded = s.accounts().isSeeded(*uid) ? seededNotesAnnotation(QString::fromStdString(id)) : std::nullopt)
            return reply::json(r, Json{{"content_id", id}, {"annotation", *seeded}});
        return reply::fail(r, Status::NotFound, QStringLiteral("No annotation"));
    }
    reply::json(r, Json{{"content_id", id}, {"annotation", mine[id]}});
}

// The user's latest note on a question (an empty note when there is none).
void readNote(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const std::string question = q.params.value(QStringLiteral("id")).toStdString();
    Json note{{"question_id", question}, {"Notes", ""}};
    for (const auto& rec : historyStore().records)
        if (rec.value("user_id", "") == uid->toStdString() && rec.value("question_id", "") == question &&
            rec.contains("Notes"))
            note = rec;
    reply::json(r, note);
}

}  // namespace

Json sandbox::contentProgressOf(const QString& userId) {
    const Json mine = historyStore().progress.value(userId, Json::object());
    return mine.is_object() ? mine : Json::object();
}

SANDBOX_ROUTES(history_progress) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { historyStore().clear(); });
    router.add("POST", "/api/CreateWatchingTest", [s](const Request& q, Response& r) { openedTest(*s, q, r); });
    router.add("POST", "/api/CreateWatchingHistory", [s](const Request& q, Response& r) { openedContent(*s, q, r); });
    router.add("GET", "/api/getWatchingHistory", [s](const Request& q, Response& r) { watchingHistory(*s, q, r); });
    router.add("GET", "/api/getHomePageHistory", [s](const Request& q, Response& r) { homeHistory(*s, q, r); });
    router.add("DELETE", "/api/deleteHistory/:id", [s](const Request& q, Response& r) { removeEntry(*s, q, r); });
    router.add("GET", "/api/deleteAllHistory", [s](const Request& q, Response& r) { resetKinds(*s, q, r); });
    router.add("POST", "/api/markContinueComplete/:id", [s](const Request& q, Response& r) { markComplete(*s, q, r); });
    router.add("POST", "/api/ContentProgress", [s](const Request& q, Response& r) { saveProgress(*s, q, r); });
    router.add("POST", "/api/CreateVideoHistory", [s](const Request& q, Response& r) {
        keep(*s, q, r, "completion", "content_id", Status::Created);
        // A kept completion finishes the lecture in the catalogue's counts; the reader marks a
        // note read the same way, and the notes library counts it as read (a note is no lecture
        // watched).
        Response probe;
        const auto user = signedInUser(*s, q, probe);
        if (r.status() == Status::Created && user) markFinished(*s, *user, q.body.text("content_id"));
    });
    router.add("POST", "/api/createNotesAnnotation", [s](const Request& q, Response& r) { saveAnnotation(*s, q, r); });
    router.add("GET", "/api/notes-annotation/:id", [s](const Request& q, Response& r) { readAnnotation(*s, q, r); });
    router.add("POST", "/api/createExplAnnotation",
               [s](const Request& q, Response& r) { keep(*s, q, r, "highlight", "question_id", Status::Created); });
    router.add("POST", "/api/createNotes",
               [s](const Request& q, Response& r) { keep(*s, q, r, "note", "question_id", Status::Created); });
    router.add("GET", "/api/getNotes/:id", [s](const Request& q, Response& r) { readNote(*s, q, r); });
    for (const char* path : {"/api/Query/create", "/api/createCustomQuery", "/api/MockQuery/create", "/api/createQuizQuery"})
        router.add("POST", path, [s](const Request& q, Response& r) { keep(*s, q, r, "query", "question_id", Status::Created); });
}
