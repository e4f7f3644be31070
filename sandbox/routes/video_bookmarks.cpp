// Video bookmarks of the signed-in user and the AI enrichment of a lecture video (its concept
// timeline), which the bookmarks sheet shows next to each bookmark.
#include <QCryptographicHash>
#include <algorithm>
#include <QDateTime>
#include <QHash>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"
#include "sandbox/src/video_file_bookmarks.h"

using namespace sandbox;

namespace {

// Bookmarks per user, in creation order; a reset forgets them.
struct BookmarkBook {
    QHash<QString, Json> byUser;
    int nextId = 1;

    // The user's bookmarks; a seeded account's first read finds its seeded ones.
    Json& of(const QString& userId, bool seededAccount) {
        auto it = byUser.find(userId);
        if (it == byUser.end()) it = byUser.insert(userId, seededAccount ? seeded() : Json::array());
        return *it;
    }

    // A seeded account's history: a whole-video bookmark and a legacy one on the demo lecture. An
    // account registered here has saved nothing yet.
    static Json seeded() {
        return Json::array({
            Json{{"_id", "legacy_bc_1"}, {"content_id", "vid-demo-1"}, {"position_seconds", 95},
                 {"label", "Starling curve recap"}, {"color", "#7C4DFF"}, {"bookmark_level", "specific"}},
            Json{{"_id", "seed_whole_1"}, {"content_id", "vid-demo-1"}, {"position_seconds", 0},
                 {"label", "__whole_video__"}, {"color", "#E89B20"}, {"bookmark_level", "file"}},
        });
    }
};

// One book for the process: the unified bookmark list reads the whole-video saves from it.
BookmarkBook& videoBookmarkBook() {
    static BookmarkBook book;
    return book;
}

bool videoBookmarkIsFile(const Json& b) { return textOf(b, "bookmark_level") == QLatin1String("file"); }

// A whole-video save: one per lecture, so a second save of the same lecture answers with the first.
void videoBookmarkSaveFile(BookmarkBook& book, const QString& userId, bool seededAccount, const QString& contentId, Response& r) {
    Json& list = book.of(userId, seededAccount);
    for (const Json& b : list)
        if (videoBookmarkIsFile(b) && textOf(b, "content_id") == contentId) return reply::json(r, Json{{"success", true}, {"data", b}});
    Json created{{"_id", QStringLiteral("vf_%1").arg(book.nextId++).toStdString()},
                 {"content_id", contentId.toStdString()},
                 {"position_seconds", 0},
                 {"label", "__whole_video__"},
                 {"bookmark_level", "file"},
                 {"color", "#E89B20"},
                 {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    list.push_back(created);
    reply::json(r, Json{{"success", true}, {"data", created}}, Status::Created);
}

// A believable concept timeline for a video that is not seeded (a seeded lecture has its own,
// built from its chapters): four concepts of 90 s each, the last one without an end (the
// client then counts 60 s).
Json enrichmentFor(const QString& key) {
    static const char* kConcepts[][3] = {
        {"Cardiac cycle phases", "Isovolumetric contraction closes both valves.", "Guyton"},
        {"Frank–Starling law", "Stroke volume rises with end-diastolic volume.", "Ganong"},
        {"Pressure–volume loop", "The loop's area is the stroke work.", ""},
        {"Heart sounds", "S1 is AV valve closure; S2 is semilunar closure.", "Guyton"},
    };
    // The first digest byte read unsigned: a signed read gave negative starts for half the keys.
    const uint shift = uchar(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).at(0)) % 30;
    Json timeline = Json::array();
    for (int i = 0; i < 4; ++i) {
        const int start = int(shift) + i * 90;
        timeline.push_back(Json{{"concept", kConcepts[i][0]},
                                {"timestamp", QStringLiteral("%1:%2").arg(start / 60).arg(start % 60, 2, 10, QLatin1Char('0')).toStdString()},
                                {"seconds", start},
                                {"end_seconds", i == 3 ? 0 : start + 90},
                                {"one_liner", kConcepts[i][1]},
                                {"related_textbook", kConcepts[i][2]}});
    }
    // The summary sheet, the chapters, the notes and Smart Speed read the same four concepts.
    Json moments = Json::array(), chapters = Json::array(), notes = Json::array();
    static const char* kImportance[] = {"high", "medium", "low", "high"};
    for (const Json& c : timeline) {
        const std::string at = c["timestamp"].get<std::string>();
        const int seconds = c["seconds"].get<int>();
        moments.push_back(Json{{"timestamp", at}, {"seconds", seconds}, {"title", c["concept"]}, {"why_important", c["one_liner"]}});
        chapters.push_back(Json{{"chapter_title", c["concept"]}, {"timestamp", at}, {"seconds", seconds}, {"summary", c["one_liner"]}});
        notes.push_back(Json{{"text", c["one_liner"]}, {"timestamp", at}, {"seconds", seconds}, {"importance", kImportance[notes.size()]}});
    }
    // The quiz asks about the same concepts: the right answer is the concept's own one-liner.
    Json quiz = Json::array();
    static const char* kDifficulty[] = {"easy", "medium", "hard", "medium"};
    for (int i = 0; i < 4; ++i) {
        const Json& c = timeline[i];
        Json options = Json::array();
        for (int k = 0; k < 4; ++k)
            options.push_back(Json{{"text", timeline[(i + k) % 4]["one_liner"]}, {"is_correct", k == 0}});
        // Rotate so the right answer is not always the first option.
        std::rotate(options.begin(), options.begin() + (4 - i) % 4, options.end());
        quiz.push_back(Json{{"question", "Which statement describes " + c["concept"].get<std::string>() + "?"},
                            {"options", options},
                            {"explanation", c["one_liner"]},
                            {"source_timestamp", c["timestamp"]},
                            {"source_seconds", c["seconds"]},
                            {"difficulty", kDifficulty[i]}});
    }
    const Json comparison{
        {"unique_to_lecture", Json::array({"A bedside trick: S2 splits on inspiration — listen at the left upper sternal edge.",
                                           "The loop is drawn from memory in the exam in four strokes."})},
        {"standard_content", Json::array({"Phases of the cardiac cycle and valve timing.", "Frank–Starling relationship."})},
        {"missing_from_lecture", Json::array({"Pressure–volume loops in aortic stenosis and regurgitation."})}};
    const int recapStart = int(shift) + 180;
    Json speeds = Json::array({Json{{"start_seconds", recapStart}, {"end_seconds", recapStart + 60}, {"speed", 1.5},
                                    {"reason", "Recap of the pressure–volume loop"}}});
    return Json{{"status", "present"},
                {"enrichment", Json{{"video_summary", "How the cardiac cycle turns pressure into stroke volume, and what the heart sounds mark."},
                                    {"concept_timeline", timeline},
                                    {"key_moments", moments},
                                    {"chapter_summaries", chapters},
                                    {"auto_notes", notes},
                                    {"speed_suggestions", speeds},
                                    {"quiz_questions", quiz},
                                    {"lecture_vs_textbook", comparison}}}};
}

}  // namespace

QList<sandbox::VideoFileBookmarkMark> sandbox::videoFileBookmarksOf(const QString& userId) {
    QList<VideoFileBookmarkMark> out;
    const auto it = videoBookmarkBook().byUser.constFind(userId);
    if (it == videoBookmarkBook().byUser.constEnd()) return out;
    for (const Json& b : *it)
        if (videoBookmarkIsFile(b)) out.append({textOf(b, "content_id"), textOf(b, "created_at")});
    return out;
}

int sandbox::forgetVideoFileBookmarks(const QString& userId, const QString& contentId) {
    auto it = videoBookmarkBook().byUser.find(userId);
    if (it == videoBookmarkBook().byUser.end()) return 0;
    Json kept = Json::array();
    int removed = 0;
    for (const Json& b : *it) {
        if (videoBookmarkIsFile(b) && textOf(b, "content_id") == contentId) ++removed;
        else kept.push_back(b);
    }
    *it = kept;
    return removed;
}

SANDBOX_ROUTES(video_bookmarks) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    BookmarkBook* book = &videoBookmarkBook();
    s->onReset([book] {
        book->byUser.clear();
        book->nextId = 1;
    });

    router.add("GET", "/api/user/video-bookmarks", [s, book](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const QString contentId = q.queryValue(QStringLiteral("content_id"));
        Json out = Json::array();
        for (const Json& b : book->of(*user, s->accounts().isSeeded(*user)))
            if (contentId.isEmpty() || textOf(b, "content_id") == contentId) out.push_back(b);
        reply::ok(r, out);
    });

    router.add("POST", "/api/user/video-bookmarks", [s, book](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const QString contentId = body.text("content_id");
        if (contentId.isEmpty() || contentId.size() > 200)
            return reply::fail(r, Status::BadRequest, QStringLiteral("content_id is required"));
        // A whole-video save carries no position.
        if (body.text("bookmark_level") == QLatin1String("file")) return videoBookmarkSaveFile(*book, *user, s->accounts().isSeeded(*user), contentId, r);
        if (!body.has("position_seconds"))
            return reply::fail(r, Status::BadRequest, QStringLiteral("content_id and position_seconds are required"));
        // A day of video at most: the position is kept as whole seconds.
        const double position = body.number("position_seconds", 0, 0, 86400);
        Json created{{"_id", QStringLiteral("vb_%1").arg(book->nextId++).toStdString()},
                     {"content_id", contentId.toStdString()},
                     {"position_seconds", qint64(position)},
                     {"bookmark_level", "specific"},
                     {"color", "#0048D0"}};
        const QString label = body.text("label").left(200);
        if (!label.isEmpty()) created["label"] = label.toStdString();
        book->of(*user, s->accounts().isSeeded(*user)).push_back(created);
        reply::json(r, Json{{"success", true}, {"data", created}}, Status::Created);
    });

    router.add("DELETE", "/api/user/video-bookmarks/:id", [s, book](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const QString id = q.params.value(QStringLiteral("id"));
        if (id.startsWith(QLatin1String("legacy_bc_")))
            return reply::fail(r, Status::Forbidden, QStringLiteral("Legacy bookmarks cannot be deleted here"));
        Json& list = book->of(*user, s->accounts().isSeeded(*user));
        const auto before = list.size();
        Json kept = Json::array();
        for (const Json& b : list)
            if (textOf(b, "_id") != id) kept.push_back(b);
        if (kept.size() == before) return reply::fail(r, Status::NotFound, QStringLiteral("Bookmark not found"));
        list = kept;
        reply::ok(r, Json{{"deleted", id.toStdString()}});
    });

    router.add("GET", "/api/video/content/:id/enrichment", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString id = q.params.value(QStringLiteral("id"));
        const Json* lecture = seeded_lectures::byId(*s, id);
        reply::json(r, lecture ? seeded_lectures::enrichmentOf(*lecture) : enrichmentFor(id));
    });
    router.add("GET", "/api/video/enrichment-by-url", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString url = q.queryValue(QStringLiteral("contentUrl"));
        if (url.isEmpty()) return reply::json(r, Json{{"status", "absent"}});
        const Json* lecture = seeded_lectures::byAddress(*s, url);
        reply::json(r, lecture ? seeded_lectures::enrichmentOf(*lecture) : enrichmentFor(url));
    });
}
