// The video-lecture and notes libraries (trees, a content's videos and PDFs, chapters, renditions,
// PDF storage metadata) and the global search over tests, videos and notes, all from the seed.
#include "sandbox/src/auth.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/mock_tracks.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

using namespace sandbox;

namespace {

// The generated media, for the renditions' sizes (set when the routes are registered).
const MediaLibrary* libraryMedia = nullptr;

// A rendition of a lecture: every rendition plays the lecture's generated clip, so its size is
// that file's ("148 KB"), in bytes too.
Json libraryRendition(const char* quality, const char* rendition, const Json& lecture, const Json& link) {
    const QString name = seeded_lectures::clipOf(lecture, QStringLiteral("mp4"));
    return Json{{"quality", quality}, {"rendition", rendition}, {"link", link},
                {"size_short", libraryMedia ? seeded_lectures::sizeShort(*libraryMedia, name) : std::string()},
                {"size", libraryMedia ? seeded_lectures::sizeBytes(*libraryMedia, name) : 0}};
}

const Json& listOf(SandboxState& s, const char* doc, const char* key) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get(doc);
    return d.is_object() && d.contains(key) && d[key].is_array() ? d[key] : empty;
}

const Json& libraryCategories(SandboxState& s) { return listOf(s, "subjects", "categories"); }

// The items of `kind` ("videos" or "notes") whose `key` is `id`.
Json itemsWhere(SandboxState& s, const char* kind, const char* key, const QString& id) {
    Json out = Json::array();
    for (const auto& item : listOf(s, "content", kind))
        if (textOf(item, key) == id) out.push_back(item);
    return out;
}

// A seed duration ("MM:SS" or "HH:MM:SS" text, or seconds) in whole seconds.
int durationSeconds(const Json& value) {
    if (value.is_number()) return static_cast<int>(value.get<double>());
    if (!value.is_string()) return 0;
    int seconds = 0;
    for (const QString& part : QString::fromStdString(value.get<std::string>()).split(QLatin1Char(':')))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

// One lecture as the chapter list and the detail call show it: its sources (playable renditions
// and downloads point at the generated media), the attached notes PDF and the user's flags.
Json videoRow(const Json& v) {
    const Json url = v.value("video_url", "");
    const Json rendition = libraryRendition("720p", "720p", v, url);
    return Json{{"_id", v.value("_id", "")}, {"sid", v.value("_id", "")}, {"content_id", v.value("_id", "")},
                {"content_type", "video"}, {"title", v.value("title", "")}, {"faculty", v.value("faculty", "")},
                {"description", v.value("title", "")}, {"duration", durationSeconds(v.value("duration", Json()))},
                {"thumbnail", v.value("thumbnail", "")}, {"video_url", url}, {"content_url", url}, {"videoLink", url},
                {"hlsLink", url}, {"Pdfcontents", v.value("notes_url", "")}, {"notes_url", v.value("notes_url", "")},
                {"topic_id", v.value("topic_id", "")}, {"subcategory_id", v.value("subcategory_id", "")},
                {"category_id", v.value("category_id", "")}, {"videoFiles", Json::array({rendition})},
                {"downloadVideo", Json::array({rendition})}, {"isCompleted", false}, {"isfeatured", false},
                {"isBookmark", false}, {"notStart", true}, {"pausedTime", "00:00:00"},
                {"created_at", "2025-01-06T09:00:00.000Z"}, {"updated_at", "2025-01-06T09:00:00.000Z"}};
}

// The row with the student's own figures from the watch book: completed, bookmarked, where
// they stopped ("pausedTime" in whole seconds, empty before they start).
Json videoRow(SandboxState& s, const QString& user, const Json& v) {
    Json row = videoRow(v);
    const QString id = textOf(v, "_id");
    const LectureWatchBook& book = LectureWatchBook::of(s);
    const LectureWatchBook::Entry e = book.entry(user, id);
    const bool started = e.completed || e.positionSeconds > 0;
    row["isCompleted"] = e.completed;
    row["isBookmark"] = book.bookmarked(user, id);
    row["notStart"] = !started;
    row["pausedTime"] = e.positionSeconds > 0 ? std::to_string(e.positionSeconds) : std::string();
    // The length the player reported wins over the seed's sample clip, so the resume point and
    // the time left agree with it.
    if (e.durationSeconds > row.value("duration", 0)) row["duration"] = e.durationSeconds;
    if (v.contains("thumbnail_ai") && v["thumbnail_ai"].is_object()) row["ai_thumbnail"] = v["thumbnail_ai"];
    const Json sd = libraryRendition("sd", "360p", v, v.value("video_url", ""));
    row["downloadVideo"].push_back(sd);
    return row;
}

// The student's counts over a set of lectures, as every catalogue level reports them.
Json lectureFigures(SandboxState& s, const QString& user, const Json& videos) {
    const LectureWatchBook& book = LectureWatchBook::of(s);
    int completed = 0, progress = 0, bookmarked = 0, seconds = 0;
    for (const auto& v : videos) {
        const QString id = textOf(v, "_id");
        const LectureWatchBook::Entry e = book.entry(user, id);
        if (e.completed) ++completed;
        else if (e.positionSeconds > 0) ++progress;
        if (book.bookmarked(user, id)) ++bookmarked;
        seconds += std::max<int>(durationSeconds(v.value("duration", Json())), int(e.durationSeconds));
    }
    const int total = int(videos.size());
    return Json{{"video", total}, {"videoCount", total}, {"completedVideoCount", completed}, {"completVideoCount", completed},
                {"progressCount", progress}, {"notStart", total - completed - progress}, {"bookmarkVideoCount", bookmarked},
                {"total_duration_seconds", seconds}};
}

// A category list with the number of items of `kind` under each category.
void libraryCategoryList(SandboxState& s, const Request& q, Response& r, const char* kind) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const bool videos = std::string(kind) == "videos";
    Json list = Json::array();
    for (const auto& c : libraryCategories(s)) {
        // A mock series files papers, not lectures: it is no subject of the lecture catalogue,
        // whose coverage is taken over its subjects.
        if (MockTracks::isSeries(c)) continue;
        const Json items = itemsWhere(s, kind, "category_id", textOf(c, "_id"));
        const int n = static_cast<int>(items.size());
        Json row{{"_id", c.value("_id", "")}, {"category_id", c.value("_id", "")},
                 {"category_name", c.value("category_name", "")}, {"count", n}, {"isActive", true}};
        if (videos) {
            row.update(lectureFigures(s, *user, items));
            row["subcategory"] = c.value("subcategories", Json::array()).size();
            row["description"] = std::to_string(n) + " lectures across " + std::to_string(row["subcategory"].get<std::size_t>()) + " chapters";
            if (c.contains("priority_label")) row["priority_label"] = c["priority_label"];
            if (c.contains("priority_color")) row["priority_color"] = c["priority_color"];
        }
        list.push_back(row);
    }
    reply::json(r, list);
}

void librarySubcategoryList(SandboxState& s, const Request& q, Response& r, bool videos) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    Json list = Json::array();
    for (const auto& c : libraryCategories(s)) {
        if (textOf(c, "_id") != q.params.value(QStringLiteral("id"))) continue;
        for (const auto& sub : c.value("subcategories", Json::array())) {
            Json row{{"_id", sub.value("_id", "")}, {"subcategory_id", sub.value("_id", "")},
                     {"subcategory_name", sub.value("subcategory_name", "")}, {"category_id", c.value("_id", "")}};
            if (videos) row.update(lectureFigures(s, *user, itemsWhere(s, "videos", "subcategory_id", textOf(sub, "_id"))));
            list.push_back(row);
        }
    }
    reply::json(r, list);
}

void libraryTopicList(SandboxState& s, const Request& q, Response& r, bool envelope) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    Json list = Json::array();
    for (const auto& c : libraryCategories(s))
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (textOf(sub, "_id") != q.params.value(QStringLiteral("id"))) continue;
            for (const auto& t : sub.value("topics", Json::array())) {
                Json row{{"_id", t.value("_id", "")}, {"topic_id", t.value("_id", "")},
                         {"topic_name", t.value("topic_name", "")}, {"subcategory_id", sub.value("_id", "")}};
                // The video catalogue's topics carry the student's counts (the notes' do not).
                if (envelope) row.update(lectureFigures(s, *user, itemsWhere(s, "videos", "topic_id", textOf(t, "_id"))));
                list.push_back(row);
            }
        }
    if (envelope) return reply::ok(r, list);
    reply::json(r, list);
}

void videosOfTopic(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    Json list = Json::array();
    for (const auto& v : itemsWhere(s, "videos", "topic_id", q.params.value(QStringLiteral("id")))) list.push_back(videoRow(s, *user, v));
    reply::json(r, list);
}

const Json* video(SandboxState& s, const QString& id) {
    for (const auto& v : listOf(s, "content", "videos"))
        if (textOf(v, "_id") == id) return &v;
    return nullptr;
}

// Seconds as the "HH:MM:SS" text of the chapter outline.
std::string clockText(long long seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
}

// One section per video of the topic, its chapter marks as the section's chapters.
void videoChapters(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const std::string topicId = q.params.value(QStringLiteral("id")).toStdString();
    Json sections = Json::array();
    for (const auto& v : itemsWhere(s, "videos", "topic_id", QString::fromStdString(topicId))) {
        Json chapters = Json::array();
        int n = 0;
        for (const auto& c : v.value("chapters", Json::array()))
            chapters.push_back({{"_id", v.value("_id", std::string()) + "-ch" + std::to_string(++n)}, {"title", c.value("title", "")},
                                {"time", clockText(c.value("start", 0LL))}});
        sections.push_back({{"_id", v.value("_id", std::string()) + "-sec"}, {"sectionName", v.value("title", "")},
                            {"sectionTime", "00:" + v.value("duration", std::string("00:00"))},
                            {"description", v.value("faculty", "")}, {"chapter", chapters}});
    }
    if (sections.empty()) return reply::json(r, Json{{"message", "No chapters for this topic"}});
    reply::json(r, Json{{"_id", "outline-" + topicId}, {"content_id", topicId}, {"created_at", "2025-01-06T09:00:00.000Z"},
                        {"updated_at", "2025-01-06T09:00:00.000Z"}, {"section", sections}});
}

void chapterMarks(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const Json* v = video(s, q.params.value(QStringLiteral("id")));
    Json list = Json::array();
    if (v)
        for (const auto& c : v->value("chapters", Json::array()))
            list.push_back({{"title", c.value("title", "")}, {"startTime", c.value("start", 0)}});
    reply::json(r, list);
}

void renditions(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const Json* v = video(s, q.params.value(QStringLiteral("id")));
    if (!v) return reply::fail(r, Status::NotFound, QStringLiteral("Video not found"));
    const Json file = libraryRendition("sd", "360p", *v, v->value("video_url", ""));
    reply::json(r, Json{{"thumbnail", v->value("thumbnail", "")}, {"files", Json::array({file})},
                        {"download", Json::array({file})}, {"hlsLink", v->value("video_url", "")},
                        {"videoLink", v->value("video_url", "")}});
}

// Any note's PDF: a subject's notes and the library's notes alike (a highlight names either).
void pdfMeta(SandboxState& s, const Request& q, Response& r) {
    for (const char* kind : {"notes", "library_notes"})
        for (const auto& n : listOf(s, "content", kind))
            if (textOf(n, "_id") == q.params.value(QStringLiteral("id")))
                return reply::ok(r, Json{{"url", n.value("pdf_url", "")}, {"pages", n.value("pages", 0)}, {"provider", "cdn"}});
    reply::fail(r, Status::NotFound, QStringLiteral("Content not found"));
}

// Case-insensitive search of titles; "type" narrows to "video", "pdf", "exam" or "mockExam".
void librarySearch(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString text = q.queryValue(QStringLiteral("searchname")).trimmed();
    const QString type = q.queryValue(QStringLiteral("type"));
    const auto wanted = [&](const char* t) { return type.isEmpty() || type == QLatin1String("all") || type == QLatin1String(t); };
    const auto hit = [&](const Json& item, const char* key) {
        return !text.isEmpty() && textOf(item, key).contains(text, Qt::CaseInsensitive);
    };
    // Rows in the catalogue search's form: a video or PDF is a "content" row; a test stands for its
    // topic ("examTopic") and a mock for its category ("mockCategory"), the nodes a tap opens.
    Json list = Json::array();
    if (wanted("video"))
        for (const auto& v : listOf(s, "content", "videos"))
            if (hit(v, "title"))
                list.push_back({{"_id", v.value("_id", "")}, {"content_url", v.value("video_url", "")},
                                {"video_url", v.value("video_url", "")}, {"topic_id", v.value("topic_id", "")},
                                {"category_id", v.value("category_id", "")}, {"title", v.value("title", "")},
                                {"description", v.value("faculty", "")}, {"content_type", "video"}, {"type", "content"}});
    // The notes catalogue's own nodes (subjects, chapters and topics whose names match), for the
    // notes search only.
    if (type == QLatin1String("pdf"))
        for (const auto& c : libraryCategories(s)) {
            if (hit(c, "category_name"))
                list.push_back({{"_id", c.value("_id", "")}, {"type", "pdfCategory"}, {"category_name", c.value("category_name", "")},
                                {"title", c.value("category_name", "")}});
            for (const auto& sub : c.value("subcategories", Json::array())) {
                if (hit(sub, "subcategory_name"))
                    list.push_back({{"_id", sub.value("_id", "")}, {"type", "pdfSubCategory"},
                                    {"category_name", c.value("category_name", "")},
                                    {"subcategory_name", sub.value("subcategory_name", "")}, {"title", sub.value("subcategory_name", "")}});
                for (const auto& t : sub.value("topics", Json::array()))
                    if (hit(t, "topic_name"))
                        list.push_back({{"_id", t.value("_id", "")}, {"type", "pdfTopic"},
                                        {"category_name", c.value("category_name", "")},
                                        {"subcategory_name", sub.value("subcategory_name", "")},
                                        {"sub_name", sub.value("subcategory_name", "")}, {"topic_name", t.value("topic_name", "")},
                                        {"title", t.value("topic_name", "")}});
            }
        }
    if (wanted("pdf"))
        for (const char* notes : {"notes", "library_notes"})
            for (const auto& n : listOf(s, "content", notes))
                if (hit(n, "title"))
                    list.push_back({{"_id", n.value("_id", "")}, {"content_url", n.value("pdf_url", "")},
                                    {"category_id", n.value("category_id", "")}, {"topic_id", n.value("topic_id", "")},
                                    {"subcategory_id", n.value("subcategory_id", "")}, {"title", n.value("title", "")},
                                    {"content_type", "PDF"}, {"type", "content"}});
    for (const auto& e : s.content().exams()) {
        const bool mock = textOf(e, "kind") != QLatin1String("test");
        if (!wanted(mock ? "mockExam" : "exam") || !hit(e, "exam_name")) continue;
        list.push_back({{"_id", e.value(mock ? "category_id" : "topic_id", "")}, {"topic_id", e.value("topic_id", "")},
                        {"category_id", e.value("category_id", "")}, {"title", e.value("exam_name", "")},
                        {"type", mock ? "mockCategory" : "examTopic"}, {"exam_name", e.value("exam_name", "")}});
    }
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(library) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    libraryMedia = &server.media();
    router.add("GET", "/api/v3/getAllVideoCategory", [s](const Request& q, Response& r) { libraryCategoryList(*s, q, r, "videos"); });
    router.add("GET", "/api/v3/getVideoCategoryId/:id", [s](const Request& q, Response& r) { librarySubcategoryList(*s, q, r, true); });
    router.add("GET", "/api/v3/getVideoBySubcategoryId/:id", [s](const Request& q, Response& r) { libraryTopicList(*s, q, r, true); });
    router.add("GET", "/api/v4/getVideoBytopicId/:id", [s](const Request& q, Response& r) { videosOfTopic(*s, q, r); });
    router.add("GET", "/api/v2/getVideosByContentId/:id", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const Json* v = video(*s, q.params.value(QStringLiteral("id")));
        reply::json(r, v ? Json::array({videoRow(*s, *user, *v)}) : Json::array());
    });
    router.add("GET", "/api/getVideoChapter/:id", [s](const Request& q, Response& r) { videoChapters(*s, q, r); });
    router.add("GET", "/api/videoChapterization/:id", [s](const Request& q, Response& r) { chapterMarks(*s, q, r); });
    router.add("GET", "/api/getVimeoVideo/:id", [s](const Request& q, Response& r) { renditions(*s, q, r); });
    // The notes catalogue and a note's detail are served by notes_library.cpp.
    router.add("GET", "/api/v3/content/:id/pdf-cdn-meta", [s](const Request& q, Response& r) { pdfMeta(*s, q, r); });
    router.add("GET", "/api/getGlobalSearch", [s](const Request& q, Response& r) { librarySearch(*s, q, r); });
}
