// The global search over the seeded content: MCQs (by display id or text), notes, textbook
// pages, videos and the user's bookmarked questions; autocomplete, trending queries, a topic overview from the
// user's judged answers, saved searches and click logging. Kept per user in memory.
#include <QHash>
#include <QRegularExpression>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/routes/textbook_search.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

constexpr int kSearchMaxQuery = 200;
constexpr int kSearchMaxSaved = 50;

struct SearchBook {
    QHash<QString, Json> saved;           // user -> array of saved searches
    QHash<QString, int> clicksByQuery;    // lower-cased query -> clicks, for trending
    int nextId = 1;
};

QString searchPlain(const Json& question) {
    QString stem = textOf(question, "question_text");
    // A table's cells, a list's items and broken lines stay apart as words (the cells "Bruce
    // stage 1" and "2 mm" read "Bruce stage 1 2 mm"); inline marks (bold, subscripts) join
    // what they wrap.
    stem.replace(QRegularExpression(QStringLiteral("<\\s*/?\\s*(td|th|tr|br|p|li|div|ul|ol|table|caption|thead|tbody|h[1-6])\\b[^>]*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral(" "));
    stem.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    stem.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return stem.replace(QStringLiteral("&amp;"), QStringLiteral("&")).simplified();
}

// Whether the text holds `q` at the start of one of its words, as a search index matches: "stemi"
// finds "STEMI" and "STEMIs" but not the middle of "systemic", "card" finds "Cardiology".
bool searchMatches(const QString& haystack, const QString& q) {
    if (q.isEmpty()) return true;
    for (qsizetype at = haystack.indexOf(q, 0, Qt::CaseInsensitive); at >= 0; at = haystack.indexOf(q, at + 1, Qt::CaseInsensitive))
        if (at == 0 || !haystack.at(at - 1).isLetterOrNumber()) return true;
    return false;
}

// Subject names by id, so a search for a subject finds its questions.
QHash<QString, QString> searchSubjectNames(const SandboxState& s) {
    QHash<QString, QString> names;
    for (const Json& c : s.seed().get("subjects").value("categories", Json::array()))
        names.insert(textOf(c, "_id"), textOf(c, "category_name"));
    return names;
}

// What a question is found by: its stem, its explanation, topic, display id and subject.
QString searchHaystack(const Json& question, const QHash<QString, QString>& subjects) {
    return searchPlain(question) + QLatin1Char(' ') + plainText(textOf(question, "explanation")) + QLatin1Char(' ') +
           textOf(question, "topicName") + QLatin1Char(' ') + textOf(question, "mcq_display_id") + QLatin1Char(' ') +
           subjects.value(textOf(question, "subject_id"));
}

// The seeded items of one kind: the notes are the subjects' notes and the notes library's topic
// notes ("Heart failure: core concepts"), which a student finds by name as well.
QList<Json> searchContentItems(const SandboxState& s, const char* kind) {
    const Json& content = s.seed().get("content");
    QList<Json> items;
    for (const Json& item : content.value(kind, Json::array())) items << item;
    if (QLatin1String(kind) == QLatin1String("notes"))
        for (const Json& item : content.value("library_notes", Json::array())) items << item;
    return items;
}

// The names of the places of the syllabus by id: subjects, chapters and topics.
QHash<QString, QString> searchPlaceNames(const SandboxState& s) {
    QHash<QString, QString> names;
    for (const Json& c : s.seed().get("subjects").value("categories", Json::array())) {
        names.insert(textOf(c, "_id"), textOf(c, "category_name"));
        for (const Json& sub : c.value("subcategories", Json::array())) {
            names.insert(textOf(sub, "_id"), textOf(sub, "subcategory_name"));
            for (const Json& t : sub.value("topics", Json::array())) names.insert(textOf(t, "_id"), textOf(t, "topic_name"));
        }
    }
    return names;
}

// What a note or a lecture is found by: its title and the subject, chapter and topic it sits in,
// the names its screen files it under (the Videos screen lists a cardiology lecture under
// Cardiology, so "cardiology" finds it).
QString searchContentHaystack(const Json& item, const QHash<QString, QString>& places) {
    QString haystack = textOf(item, "title");
    for (const char* key : {"category_id", "subcategory_id", "topic_id"})
        if (item.contains(key)) haystack += QLatin1Char(' ') + places.value(textOf(item, key));
    return haystack;
}

// The seeded notes and lectures the text finds.
int searchContentCount(const SandboxState& s, const char* kind, const QString& text) {
    const QHash<QString, QString> places = searchPlaceNames(s);
    int n = 0;
    for (const Json& item : searchContentItems(s, kind)) n += searchMatches(searchContentHaystack(item, places), text);
    return n;
}

// Whether the text names the paper: its whole name, or its name before the colon ("Grand Mock 1"
// for "Grand Mock 1: DM/DrNB super-speciality pattern"). A word of the name ("cardiology",
// "heart") finds the paper itself, not every question it holds.
bool searchNamesPaper(const Json& exam, const QString& text) {
    const QString name = textOf(exam, "exam_name").trimmed();
    return name.compare(text, Qt::CaseInsensitive) == 0 || name.section(QLatin1Char(':'), 0, 0).trimmed().compare(text, Qt::CaseInsensitive) == 0;
}

// One bucket of results: the first `limit` hits and the count of them all, so the count a screen
// shows beside a bucket is the number of hits it can page through.
struct SearchBucketHits {
    Json hits = Json::array();
    int total = 0;
    void add(const Json& hit, int limit) {
        ++total;
        if (int(hits.size()) < limit) hits.push_back(hit);
    }
    Json json() const { return Json{{"results", hits}, {"count", total}, {"has_more", total > int(hits.size())}}; }
};

// The MCQ bank's papers whose name holds the text, as hits of type "test" that open the paper's
// own page: a student who types a paper's title ("Cardiology Test 1") finds the paper. Its
// chapter and topic go with it for the card's line.
Json searchPaperHits(const SandboxState& s, const QString& text) {
    Json hits = Json::array();
    for (const Json& exam : s.content().exams()) {
        if (textOf(exam, "kind") != QLatin1String("test") || !searchMatches(textOf(exam, "exam_name"), text)) continue;
        Json hit{{"_id", exam.value("_id", "")}, {"bucket", "mcq"}, {"type", "test"}, {"title", exam.value("exam_name", "")},
                 {"category_id", exam.value("category_id", "")}, {"subcategory_id", exam.value("subcategory_id", "")},
                 {"topic_id", exam.value("topic_id", "")}};
        for (const Json& c : s.seed().get("subjects").value("categories", Json::array())) {
            if (textOf(c, "_id") != textOf(exam, "category_id")) continue;
            hit["category_name"] = c.value("category_name", "");
            for (const Json& sub : c.value("subcategories", Json::array())) {
                if (textOf(sub, "_id") != textOf(exam, "subcategory_id")) continue;
                hit["subcategory_name"] = sub.value("subcategory_name", "");
                for (const Json& t : sub.value("topics", Json::array()))
                    if (textOf(t, "_id") == textOf(exam, "topic_id")) hit["topic_name"] = t.value("topic_name", "");
            }
        }
        hits.push_back(hit);
    }
    return hits;
}

// The questions one text stands for, read once per search and shared by every reply of it (the
// buckets and the topic card): the questions whose words hold it (or whose display id it is), and
// the questions of the papers it names ("Cardiology Test 1", "Grand Mock 2"), so the student's
// errors and saved questions of a paper are found by the paper's name. The error and saved
// buckets and the topic card's Errors and Saved count the same questions, once each: the error
// book's active entries and the bookmarked questions among them.
struct SearchScope {
    QSet<QString> byWords;  // questions whose words hold the text
    QSet<QString> all;      // and those of the papers it names
    QStringList errors;     // the error book's active entries in scope, newest first
    QStringList saved;      // the bookmarked questions in scope, oldest first

    SearchScope(SandboxState& s, const QString& uid, const QString& text) {
        if (text.isEmpty()) return;
        const QHash<QString, QString> subjects = searchSubjectNames(s);
        for (const Json& question : s.content().questions()) {
            const QString id = textOf(question, "_id");
            if (textOf(question, "mcq_display_id").compare(text, Qt::CaseInsensitive) == 0 ||
                searchMatches(searchHaystack(question, subjects), text))
                byWords.insert(id);
        }
        all = byWords;
        for (const Json& exam : s.content().exams())
            if (searchNamesPaper(exam, text))
                for (const QString& id : s.content().questionIds(exam)) all.insert(id);
        for (const QString& id : error_book_entries::activeQuestionIds(s, uid))
            if (all.contains(id) && !errors.contains(id)) errors << id;
        for (const QuestionBookmarkMark& m : questionBookmarksOf(uid))
            if (all.contains(m.questionId) && !saved.contains(m.questionId)) saved << m.questionId;
    }
};

// The edit distance of two texts, ignoring case: how far a typed query is from a topic's name.
int searchDistance(const QString& a, const QString& b) {
    const QString x = a.toLower(), y = b.toLower();
    QList<int> row(y.size() + 1);
    for (int j = 0; j <= y.size(); ++j) row[j] = j;
    for (int i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// For a query that finds nothing: the seeded topic or subject name at most two edits away, so a
// misspelt "cardiolgy" proposes "Cardiology"; none when nothing is that close.
Json searchCorrection(const SandboxState& s, const QString& text) {
    QString best;
    int bestDistance = 3;
    QStringList names;
    for (const Json& question : s.content().questions()) names << textOf(question, "topicName");
    for (const QString& subject : searchSubjectNames(s)) names << subject;
    for (const QString& name : names) {
        if (name.isEmpty() || name.compare(text, Qt::CaseInsensitive) == 0) continue;
        const int d = searchDistance(text, name);
        if (d < bestDistance) bestDistance = d, best = name;
    }
    return best.isEmpty() ? Json(nullptr) : Json(best.toStdString());
}

void searchOk(Response& r, const Json& data) { reply::json(r, Json{{"success", true}, {"data", data}}); }

// What one text finds in the buckets `type` asks for: the grouped hits, their total and the
// direct jump of an exact MCQ id.
struct SearchFound {
    Json grouped = Json::object();
    int total = 0;
    Json direct = nullptr;
};

// One hit of a bank question in `bucket`.
Json searchQuestionHit(const Json& question, const char* bucket) {
    const QString id = textOf(question, "_id");
    return Json{{"_id", id.toStdString()}, {"bucket", bucket}, {"title", stemTitle(textOf(question, "question_text")).left(140).toStdString()},
                {"mcq_display_id", question.value("mcq_display_id", "")}, {"question_text", searchPlain(question).toStdString()},
                {"topic_name", question.value("topicName", "")}, {"question_id", id.toStdString()}};
}

SearchFound searchFind(SandboxState& s, const QString& uid, const SearchScope& scope, const QString& text, const QString& type, int limit) {
    const QSet<QString> bookmarked(scope.saved.cbegin(), scope.saved.cend());
    const QSet<QString> inErrorBook(scope.errors.cbegin(), scope.errors.cend());
    SearchBucketHits mcq, mocks, notes, textbook, videos, marks, errors;
    Json direct = nullptr;
    for (const Json& paper : searchPaperHits(s, text)) mcq.add(paper, limit);
    const QHash<QString, QString> subjects = searchSubjectNames(s);
    const QHash<QString, QString> places = searchPlaceNames(s);
    // A mock's name ("Grand Mock 1") finds the mock itself, from the mock catalogue (sectioned
    // mocks too): the hit opens the mock's page, not one of its questions.
    for (const Json& exam : s.content().exams()) {
        if (textOf(exam, "kind") == QLatin1String("test") || !searchMatches(textOf(exam, "exam_name"), text)) continue;
        mocks.add({{"_id", exam.value("_id", "")}, {"bucket", "mock"}, {"type", "mock"}, {"title", exam.value("exam_name", "")},
                   {"question_text", exam.value("description", "")}, {"category_id", exam.value("category_id", "")}},
                  limit);
    }
    // Every question hit says whether the question is saved and whether it is in the error book.
    const auto markedHit = [&](const Json& question, const char* bucket) {
        Json hit = searchQuestionHit(question, bucket);
        const QString id = textOf(question, "_id");
        hit["is_bookmarked"] = bookmarked.contains(id);
        hit["is_in_error_book"] = inErrorBook.contains(id);
        return hit;
    };
    for (const Json& question : s.content().questions()) {
        if (!scope.byWords.contains(textOf(question, "_id"))) continue;
        const Json hit = markedHit(question, "mcq");
        if (textOf(question, "mcq_display_id").compare(text, Qt::CaseInsensitive) == 0) direct = Json{{"type", "mcq"}, {"question", hit}};
        mcq.add(hit, limit);
    }
    // The error book's entries and the saved questions the text stands for, one hit each.
    for (const QString& id : scope.errors)
        if (const Json* question = s.content().question(id)) {
            Json hit = markedHit(*question, "error");
            hit["retry_streak"] = error_book_entries::retryStandingOf(uid, id).streak;
            errors.add(hit, limit);
        }
    for (const QString& id : scope.saved)
        if (const Json* question = s.content().question(id)) marks.add(markedHit(*question, "bookmark"), limit);
    for (const char* kind : {"notes", "videos"})
        for (const Json& item : searchContentItems(s, kind)) {
            if (!searchMatches(searchContentHaystack(item, places), text)) continue;
            const bool isNotes = QLatin1String(kind) == QLatin1String("notes");
            Json hit{{"_id", item.value("_id", "")}, {"bucket", isNotes ? "notes" : "video"}, {"title", item.value("title", "")},
                     {"content_url", item.value("video_url", item.value("pdf_url", ""))}};
            // Where it sits, so the card shows its subject and the reader opens in its topic.
            for (const char* key : {"category_id", "subcategory_id", "topic_id"})
                if (item.contains(key)) hit[key] = item[key];
            const QString subject = subjects.value(textOf(item, "category_id"));
            if (!subject.isEmpty()) hit["category_name"] = subject.toStdString();
            (isNotes ? notes : videos).add(hit, limit);
        }
    for (const Json& hit : textbook_search::pagesHolding(s, text)) textbook.add(hit, limit);
    // Every bucket's count goes with every reply, a search narrowed to one bucket too, so the
    // chips keep one count each whichever is chosen; only the asked-for buckets carry their hits.
    Json grouped = Json::object();
    int total = 0;
    const auto add = [&](const char* name, const SearchBucketHits& bucket) {
        if (bucket.total == 0) return;
        const bool asked = type.isEmpty() || type == QLatin1String("all") || type == QLatin1String(name);
        grouped[name] = asked ? bucket.json() : Json{{"results", Json::array()}, {"count", bucket.total}, {"has_more", true}};
        total += bucket.total;
    };
    add("mcq", mcq);
    add("mock", mocks);
    add("notes", notes);
    add("textbook", textbook);
    add("video", videos);
    add("error", errors);
    add("bookmark", marks);
    return SearchFound{grouped, total, direct};
}

SearchFound searchFind(SandboxState& s, const QString& uid, const QString& text, const QString& type, int limit) {
    return searchFind(s, uid, SearchScope(s, uid, text), text, type, limit);
}

// The server's count of one bucket in a reply's groups, 0 when the bucket is absent.
int searchBucketCount(const Json& grouped, const char* bucket) { return grouped.value(bucket, Json::object()).value("count", 0); }

void searchRun(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString text = q.queryValue(QStringLiteral("q")).trimmed();
    const QString type = q.queryValue(QStringLiteral("type"));
    if (text.isEmpty() || text.size() > kSearchMaxQuery) return reply::fail(r, Status::BadRequest, QStringLiteral("q: 1 to 200 characters"));
    bool okLimit = true;
    const int limit = q.queryValue(QStringLiteral("limit")).isEmpty() ? 10 : q.queryValue(QStringLiteral("limit")).toInt(&okLimit);
    if (!okLimit || limit < 1 || limit > 50) return reply::fail(r, Status::BadRequest, QStringLiteral("limit: 1 to 50"));
    SearchFound found = searchFind(s, *uid, text, type, limit);
    // A text that finds nothing but is a slip of a known name ("cardiolgy") is answered with
    // what the name finds, and the name proposed.
    Json correction = nullptr;
    if (found.total == 0 && found.direct.is_null()) {
        correction = searchCorrection(s, text);
        if (!correction.is_null()) found = searchFind(s, *uid, QString::fromStdString(correction.get<std::string>()), type, limit);
    }
    searchOk(r, Json{{"query", text.toStdString()}, {"intent", found.direct.is_null() ? "text" : "mcq_id"}, {"total_count", found.total},
                     {"grouped", found.grouped}, {"direct", found.direct}, {"suggestion", correction}});
}

void searchAutocomplete(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString prefix = q.queryValue(QStringLiteral("prefix")).trimmed();
    if (prefix.size() > kSearchMaxQuery) return reply::fail(r, Status::BadRequest, QStringLiteral("prefix too long"));
    Json list = Json::array();
    QSet<QString> seen;
    for (const Json& question : s.content().questions()) {
        for (const char* key : {"topicName", "mcq_display_id"}) {
            const QString value = textOf(question, key);
            if (value.isEmpty() || seen.contains(value) || !value.startsWith(prefix, Qt::CaseInsensitive) || list.size() >= 8) continue;
            seen.insert(value);
            list.push_back({{"value", value.toStdString()}, {"kind", QLatin1String(key) == QLatin1String("topicName") ? "topic" : "mcq_id"}});
        }
    }
    searchOk(r, Json{{"suggestions", list}});
}

void searchTopicOverview(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString topic = q.queryValue(QStringLiteral("topic")).trimmed();
    int correct = 0, total = 0;
    // Mastery is read over the questions the text stands for (a topic, a subject, any words of a
    // stem or explanation, the papers it names); the figures beside it are the counts of the
    // search's own buckets for the same text, so the card's "MCQs" and the chip's count are one
    // figure: a paper the MCQ bucket lists is one hit there and one here, not its questions.
    const SearchScope scope(s, *uid, topic);
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(*uid)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            if (!scope.all.contains(a.questionId) || !a.attempted || !s.content().question(a.questionId)) continue;
            ++total;
            if (AttemptBook::isRight(*ue, a, s.content())) ++correct;
        }
    }
    // A text that names nothing the catalogue holds is no topic: there is nothing to overview.
    if (scope.all.isEmpty() && searchContentCount(s, "notes", topic) == 0 && searchContentCount(s, "videos", topic) == 0)
        return reply::fail(r, Status::NotFound, QStringLiteral("not a topic"));
    const Json grouped = searchFind(s, *uid, scope, topic, QStringLiteral("all"), 1).grouped;
    searchOk(r, Json{{"topic_name", topic.toStdString()},
                     {"mastery", {{"correct", correct}, {"total", total}, {"pct", total ? correct * 100 / total : 0}}},
                     {"counts", {{"mcq", searchBucketCount(grouped, "mcq")}, {"notes", searchBucketCount(grouped, "notes")},
                                 {"video", searchBucketCount(grouped, "video")}, {"error", searchBucketCount(grouped, "error")},
                                 {"bookmark", searchBucketCount(grouped, "bookmark")}}}});
}

}  // namespace

SANDBOX_ROUTES(search) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    auto book = std::make_shared<SearchBook>();
    s->onReset([book] { *book = SearchBook(); });
    router.add("GET", "/api/v2/search", [s](const Request& q, Response& r) { searchRun(*s, q, r); });
    router.add("GET", "/api/v2/search/autocomplete", [s](const Request& q, Response& r) { searchAutocomplete(*s, q, r); });
    router.add("GET", "/api/v2/search/topic-overview", [s](const Request& q, Response& r) { searchTopicOverview(*s, q, r); });
    router.add("GET", "/api/v2/search/trending", [s, book](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        QList<QPair<int, QString>> ranked;
        for (auto it = book->clicksByQuery.begin(); it != book->clicksByQuery.end(); ++it) ranked.append({it.value(), it.key()});
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        Json list = Json::array();
        for (const auto& [n, text] : ranked.mid(0, 8)) list.push_back({{"q", text.toStdString()}, {"count", n}});
        if (list.empty())
            for (const char* seed : {"STEMI", "heart failure", "CARD-001"}) list.push_back({{"q", seed}, {"count", 0}});
        searchOk(r, Json{{"trending", list}});
    });
    router.add("GET", "/api/v2/search/saved", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) searchOk(r, Json{{"saved", book->saved.value(*uid, Json::array())}});
    });
    router.add("POST", "/api/v2/search/saved", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString text = body.text("q").trimmed();
        if (text.isEmpty() || text.size() > kSearchMaxQuery) return reply::fail(r, Status::BadRequest, QStringLiteral("q: 1 to 200 characters"));
        Json& list = book->saved[*uid];
        if (!list.is_array()) list = Json::array();
        if (int(list.size()) >= kSearchMaxSaved) return reply::fail(r, Status::BadRequest, QStringLiteral("at most 50 saved searches"));
        const QString bucket = body.text("bucket").isEmpty() ? QStringLiteral("all") : body.text("bucket");
        Json entry{{"_id", QStringLiteral("ss-%1").arg(book->nextId++).toStdString()}, {"q", text.toStdString()},
                   {"bucket", bucket.toStdString()}, {"label", text.toStdString()}, {"last_result_count", 0}, {"is_unread", false}};
        list.push_back(entry);
        searchOk(r, entry);
    });
    router.add("DELETE", "/api/v2/search/saved/:id", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json& list = book->saved[*uid];
        const QString id = q.params.value(QStringLiteral("id"));
        Json kept = Json::array();
        for (const Json& e : list.is_array() ? list : Json::array())
            if (textOf(e, "_id") != id) kept.push_back(e);
        list = kept;
        searchOk(r, Json::object());
    });
    router.add("POST", "/api/v2/search/saved/:id/read", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json& list = book->saved[*uid];
        for (Json& e : list.is_array() ? list : (list = Json::array()))
            if (textOf(e, "_id") == q.params.value(QStringLiteral("id"))) e["is_unread"] = false;
        searchOk(r, Json::object());
    });
    router.add("POST", "/api/v2/search/click", [s, book](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString text = q.body.text("q").trimmed().toLower();
        if (text.isEmpty() || text.size() > kSearchMaxQuery) return reply::fail(r, Status::BadRequest, QStringLiteral("q: 1 to 200 characters"));
        if (book->clicksByQuery.size() < 1000 || book->clicksByQuery.contains(text)) book->clicksByQuery[text]++;
        searchOk(r, Json::object());
    });
}
