// The notes library: categories, their subcategories, topics and notes with the student's reading
// status (from the pages saved through "/ContentProgress" and the content bookmarks), a note's
// detail, and the generated PDFs by file name under "/getPDF/" beside the API root.
#include "sandbox/src/auth.h"
#include "sandbox/src/reading_state.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// Gives a named list of a seed document by reference. A document that is no object, a missing key
// and a value that is no array all read as an empty list, so callers can loop over the result
// without checks.
const Json& notesSeedList(SandboxState& s, const char* doc, const char* key) {
    // Static because the function returns a reference; a plain local would be gone by the time the
    // caller used it.
    static const Json empty = Json::array();
    const Json& d = s.seed().get(doc);
    // The contains test has to come before the lookup, since [] on a const Json must not be used
    // with a missing key.
    return d.is_object() && d.contains(key) && d[key].is_array() ? d[key] : empty;
}

const Json& libraryNotes(SandboxState& s) { return notesSeedList(s, "content", "library_notes"); }

// What one student has done with the notes: the last page saved per note and the bookmarks.
struct NotesReading {
    // Saved progress by note id. It is fetched once per request through readingOf, so all counts
    // in one reply rest on the same data, while bookmarks are looked up note by note.
    Json progress;
    QString userId;

    // The last saved page, or 0 when the note has no row, the row is no object or the number is
    // not an integer. The rest of the file takes 0 as "not started".
    qint64 page(const Json& note) const {
        const std::string id = note.value("_id", "");
        if (!progress.contains(id) || !progress[id].is_object()) return 0;
        const Json& row = progress[id];
        return row.contains("pageNumber") && row["pageNumber"].is_number_integer() ? row["pageNumber"].get<qint64>() : 0;
    }
    // Read to its last page at some time, or marked read by the reader.
    bool completed(const Json& note) const {
        const std::string id = note.value("_id", "");
        // The whole row is passed on, not just the page, because the last page alone doesn't
        // decide completion. A note without a row is judged with a null value.
        return noteReadToEnd(note, progress.contains(id) ? progress[id] : Json());
    }
    bool started(const Json& note) const { return page(note) > 0; }
    bool bookmarked(const Json& note) const { return contentBookmarked(userId, textOf(note, "_id")); }
};

// The braces fill the fields in their declared order, so progress must stay ahead of userId in the
// struct.
NotesReading readingOf(const QString& uid) { return NotesReading{contentProgressOf(uid), uid}; }

// The counters every catalogue level carries, over the notes under one node.
struct NotesTally {
    // completed, inProgress and notStarted always add up to notes. bookmarked stands apart and can
    // overlap any of the three, and pages sums the page counts of the notes.
    int notes = 0, completed = 0, inProgress = 0, notStarted = 0, bookmarked = 0, pages = 0;

    void add(const Json& note, const NotesReading& reading) {
        ++notes;
        pages += note.value("pages", 0);
        // Completion is tested first so that a note counts once. A finished note whose saved page
        // is 3 counts as completed and not as in progress.
        if (reading.completed(note)) ++completed;
        else if (reading.started(note)) ++inProgress;
        else ++notStarted;
        if (reading.bookmarked(note)) ++bookmarked;
    }
};

// Counts the notes whose field named by key equals id. The same scan serves all three levels
// through "category_id", "subcategory_id" or "topic_id". It walks the full library list on each
// call, and an id that no note carries gives a tally of zeros.
NotesTally tallyWhere(SandboxState& s, const NotesReading& reading, const char* key, const QString& id) {
    NotesTally tally;
    for (const auto& note : libraryNotes(s))
        if (textOf(note, key) == id) tally.add(note, reading);
    return tally;
}

// The first chapter of every subject is marked high-yield: a fixed rule of the seed, so the pill
// shows on the same rows for everyone.
Json priorityOf(bool highYield) {
    // Both keys are present in either case, with empty text for no pill, so rows have the same
    // shape whether marked or not.
    if (!highYield) return Json{{"priority_label", ""}, {"priority_color", ""}};
    return Json{{"priority_label", "High yield"}, {"priority_color", "#E5534B"}};
}

void notesCategories(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    // Without a user the handler stops and adds nothing to the response itself, since signedInUser
    // was given r. The other catalogue handlers follow the same pattern.
    if (!uid) return;
    const NotesReading reading = readingOf(*uid);
    Json list = Json::array();
    for (const auto& c : notesSeedList(s, "subjects", "categories")) {
        const NotesTally t = tallyWhere(s, reading, "category_id", textOf(c, "_id"));
        // Categories without library notes are left out. The two lower levels do list rows with
        // zero notes.
        if (t.notes == 0) continue;
        // One id goes out under three keys, and "subcategory" is the number of subcategories, not
        // the list. The finished count is named "completedPdfCount" here but "completPdfCount" in
        // the subcategory and topic rows, so the names can't be shared between the builders.
        list.push_back({{"_id", c.value("_id", "")}, {"sid", c.value("_id", "")}, {"category_id", c.value("_id", "")},
                        {"category_name", c.value("category_name", "")}, {"description", c.value("description", "")},
                        {"subcategory", c.value("subcategories", Json::array()).size()}, {"Notes", t.notes},
                        {"completedPdfCount", t.completed}, {"progressCount", t.inProgress}, {"notStart", t.notStarted},
                        {"bookmarkPdfCount", t.bookmarked}, {"priority_label", ""}, {"priority_color", ""}});
    }
    reply::json(r, list);
}

// Rows follow the seed order of the category named in the path. An unknown id isn't an error: no
// category matches and the reply is an empty list.
void notesSubcategories(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const NotesReading reading = readingOf(*uid);
    const QString categoryId = q.params.value(QStringLiteral("id"));
    Json list = Json::array();
    for (const auto& c : notesSeedList(s, "subjects", "categories")) {
        if (textOf(c, "_id") != categoryId) continue;
        int position = 0;
        // value() returns a copy, which the loop keeps alive until it ends; a reference to sub
        // must not be kept beyond that.
        for (const auto& sub : c.value("subcategories", Json::array())) {
            const NotesTally t = tallyWhere(s, reading, "subcategory_id", textOf(sub, "_id"));
            Json row{{"_id", sub.value("_id", "")}, {"sid", sub.value("_id", "")}, {"subcategory_id", sub.value("_id", "")},
                     {"subcategory_name", sub.value("subcategory_name", "")}, {"category_id", c.value("_id", "")},
                     {"description", sub.value("description", "")}, {"position", position},
                     {"topicCount", sub.value("topics", Json::array()).size()}, {"Notes", t.notes},
                     {"completPdfCount", t.completed}, {"progressCount", t.inProgress}, {"notStart", t.notStarted},
                     {"bookmarkPdfCount", t.bookmarked}};
            // Merges the two priority keys into the row. Only position 0 gets the pill, so
            // reordering the subcategories in the seed moves it.
            row.update(priorityOf(position == 0));
            list.push_back(row);
            ++position;
        }
    }
    reply::json(r, list);
}

void notesTopicCategories(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const NotesReading reading = readingOf(*uid);
    const QString subId = q.params.value(QStringLiteral("id"));
    Json list = Json::array();
    // The path gives only a subcategory id, so every category is searched for it. The parent is
    // still at hand to fill in "category_id".
    for (const auto& c : notesSeedList(s, "subjects", "categories"))
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (textOf(sub, "_id") != subId) continue;
            int position = 0;
            for (const auto& t : sub.value("topics", Json::array())) {
                const NotesTally tally = tallyWhere(s, reading, "topic_id", textOf(t, "_id"));
                std::string thumb;
                // The loop runs on after a match, so the topic shows the thumbnail of its last
                // note in seed order. If that note has none, the text ends up empty even when an
                // earlier note had one.
                for (const auto& note : libraryNotes(s))
                    if (textOf(note, "topic_id") == textOf(t, "_id")) thumb = note.value("thumbnail", "");
                // "Notes" counts notes while "pdfCount" carries their total pages: two notes of 12
                // and 8 pages give 2 and 20.
                Json row{{"_id", t.value("_id", "")}, {"sid", t.value("_id", "")}, {"topic_id", t.value("_id", "")},
                         {"topic_name", t.value("topic_name", "")}, {"subcategory_id", sub.value("_id", "")},
                         {"subcategory_name", sub.value("subcategory_name", "")}, {"category_id", c.value("_id", "")},
                         {"description", t.value("description", "")}, {"position", position}, {"Notes", tally.notes},
                         {"pdfCount", tally.pages}, {"completPdfCount", tally.completed},
                         {"progressCount", tally.inProgress}, {"notStart", tally.notStarted},
                         {"bookmarkPdfCount", tally.bookmarked},
                         {"thumbnail", {{"landscape_small_url", thumb}, {"dominant_color", "#3F51B5"}}}};
                // Topics are never marked high-yield, but the two keys are still sent, empty.
                row.update(priorityOf(false));
                list.push_back(row);
                ++position;
            }
        }
    reply::json(r, list);
}

// Builds the list row of one note from its seed record and the student's reading. With page 5
// saved and the note unfinished, pageNumber is 5, isPaused true and notStart false; once it is
// completed, isPaused turns false.
Json noteRowFor(const Json& n, const NotesReading& reading) {
    const qint64 page = reading.page(n);
    const std::string thumb = n.value("thumbnail", "");
    return Json{{"_id", n.value("_id", "")}, {"sid", n.value("_id", "")}, {"title", n.value("title", "")},
                {"topic_id", n.value("topic_id", "")}, {"subcategory_id", n.value("subcategory_id", "")},
                {"category_id", n.value("category_id", "")}, {"content_type", "pdf"},
                {"content_url", n.value("pdf_url", "")}, {"pageNumber", page}, {"pages", n.value("pages", 0)},
                {"isCompleted", reading.completed(n)}, {"isBookmark", reading.bookmarked(n)},
                {"isPaused", page > 0 && !reading.completed(n)}, {"notStart", page == 0},
                {"pdf_provider", "cdn"}, {"pdf_cdn_url", n.value("pdf_url", "")}, {"pdf_cdn_version", 1},
                {"thumbnail", {{"cover_small_url", thumb}, {"cover_full_url", thumb}}}};
}

void notesOfTopic(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const NotesReading reading = readingOf(*uid);
    const QString topicId = q.params.value(QStringLiteral("id"));
    Json list = Json::array();
    // Notes keep their seed order, and a topic id without notes gives an empty list.
    for (const auto& n : libraryNotes(s))
        if (textOf(n, "topic_id") == topicId) list.push_back(noteRowFor(n, reading));
    reply::json(r, list);
}

// The detail of a note of either list: its topic's texts and its one content record.
void noteDetail(SandboxState& s, const Request& q, Response& r) {
    // The user only gates the request; nothing about the student's reading goes into the detail.
    if (!signedInUser(s, q, r)) return;
    const QString id = q.params.value(QStringLiteral("id"));
    // The library list is searched first, so an id found in both lists resolves to the library
    // note.
    for (const char* key : {"library_notes", "notes"})
        for (const auto& n : notesSeedList(s, "content", key)) {
            if (textOf(n, "_id") != id) continue;
            // Both names stay empty when the note's category isn't in the seed, and the detail is
            // sent all the same.
            QString categoryName, subcategoryName;
            for (const auto& c : notesSeedList(s, "subjects", "categories")) {
                if (textOf(c, "_id") != textOf(n, "category_id")) continue;
                categoryName = textOf(c, "category_name");
                // Only the subcategories of the note's own category are searched, so a subcategory
                // id that sits under another category leaves the name empty.
                for (const auto& sub : c.value("subcategories", Json::array()))
                    if (textOf(sub, "_id") == textOf(n, "subcategory_id")) subcategoryName = textOf(sub, "subcategory_name");
            }
            const Json contents{{"_id", n.value("_id", "")}, {"content_id", n.value("_id", "")}, {"content_type", "pdf"},
                                {"content_url", n.value("pdf_url", "")}, {"topic_id", n.value("topic_id", "")},
                                {"subcategory_name", subcategoryName.toStdString()},
                                {"category_name", categoryName.toStdString()},
                                {"subcategory_id", n.value("subcategory_id", "")}, {"category_id", n.value("category_id", "")},
                                {"pdf_provider", "cdn"}, {"pdf_cdn_url", n.value("pdf_url", "")}, {"pdf_cdn_version", 1}};
            // Returning here leaves both loops at the first match, so the failure below is reached
            // only when neither list has the id. The note's title fills both "topic_name" and
            // "description".
            return reply::json(r, Json{{"sid", id.toStdString()}, {"topic_name", n.value("title", "")},
                                       {"description", n.value("title", "")}, {"created_at", "2025-01-06T09:00:00.000Z"},
                                       {"updated_at", "2025-01-06T09:00:00.000Z"}, {"contents", contents}});
        }
    reply::fail(r, Status::NotFound, QStringLiteral("Content not found"));
}

}  // namespace

SANDBOX_ROUTES(notes_library) {
    Router& router = server.router();
    // Handlers run after this function has returned, so they capture this pointer by value rather
    // than a local reference. The state must outlive the router's handlers.
    SandboxState* s = &server.state();
    router.add("GET", "/api/v3/getAllPdfCategory", [s](const Request& q, Response& r) { notesCategories(*s, q, r); });
    router.add("GET", "/api/v3/getPdfCategoryId/:id", [s](const Request& q, Response& r) { notesSubcategories(*s, q, r); });
    router.add("GET", "/api/v3/getPdfBySubcategoryId/:id", [s](const Request& q, Response& r) { notesTopicCategories(*s, q, r); });
    router.add("GET", "/api/v3/getPdfBytopicId/:id", [s](const Request& q, Response& r) { notesOfTopic(*s, q, r); });
    router.add("GET", "/api/v2/getPdfByContentId/:id", [s](const Request& q, Response& r) { noteDetail(*s, q, r); });
    // A generated PDF by its file name alone; anything with a folder in it is not a name.
    auto* media = &server.media();
    router.add("GET", "/getPDF/:file", [media](const Request& q, Response& r) {
        const QString file = q.params.value(QStringLiteral("file"));
        // Checked before the name is joined to the folder. The test for two dots looks anywhere in
        // the text, so a name such as "a..b.pdf" is refused too.
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1String("..")))
            return reply::fail(r, Status::NotFound, QStringLiteral("File not found"));
        // The incoming request is const, so a copy takes the extra parameter.
        Request inner = q;
        // Hands the media server a path under "pdf/": the file "x.pdf" becomes "pdf/x.pdf".
        inner.params.insert(QStringLiteral("*"), QStringLiteral("pdf/") + file);
        media->serve(inner, r);
    });
}
