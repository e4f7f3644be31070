// The helpers around a thread's compose bar and posts: the user look-up behind "@" mentions,
// already answered threads for a doubt being typed, and the best-answer mark. Only the doubt's
// author or faculty may mark a best answer, and a thread has one at most: marking another moves
// the mark. Every mark is broadcast to the question's room.
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include "sandbox/routes/discussion_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

// A named namespace: the routes are compiled in batches, where unnamed ones would meet.
namespace discussion_assist {

// Scans the whole store and returns a pointer into it, so callers can edit the post in place. The
// pointer holds only until posts are added to or removed from the array. Deleted posts are
// returned too; the caller has to check for that.
Json* findPost(const QString& id) {
    for (Json& p : discussionBook().posts)
        if (p.value("_id", "") == id.toStdString()) return &p;
    return nullptr;
}

// Returns void so that a void handler can write "return refuse(...)" and leave in one statement.
void refuse(Response& r, Status status, const char* code, const char* message) {
    reply::json(r, Json{{"success", false}, {"code", code}, {"message", message}}, status);
}

// The first top-level student post of a question's thread: whose doubt it is.
QString doubtAuthor(const std::string& questionId) {
    const Json* first = nullptr;
    for (const Json& p : discussionBook().posts) {
        if (p.value("question_id", "") != questionId || p.value("author_type", "") != "student") continue;
        // A string here marks a reply. Reading the field as Json lets both a missing key and a
        // null count as top-level.
        if (p.value("parent_post_id", Json()).is_string()) continue;
        // Timestamps are compared as text, which gives time order only while they all share one
        // sortable format. On a tie the post stored earlier stays.
        if (!first || p.value("created_at", std::string()) < first->value("created_at", std::string())) first = &p;
    }
    return first ? QString::fromStdString(first->value("user_id", std::string())) : QString();
}

// Either the role or the flag is enough. An unknown id gives a null record and so counts as not
// faculty.
bool isFaculty(SandboxState& s, const QString& uid) {
    const Json* u = s.accounts().user(uid);
    return u && (u->value("role", "") == "faculty" || u->value("is_faculty", false));
}

// GET /discussion/users/search?q=: students whose handle or name starts with the query (or has
// a word starting with it), at most eight; the signed-in student is left out.
void searchUsers(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString q = req.queryValue(QStringLiteral("q")).trimmed().toLower();
    Json items = Json::array();
    // Every string starts with an empty one, so without this test a blank query would match
    // everybody; instead it answers an empty list.
    if (!q.isEmpty()) {
        for (const Json& u : s.accounts().users()) {
            // The first eight hits in account order are kept; nothing ranks them.
            if (items.size() >= 8) break;
            const QString id = textOf(u, "_id");
            if (id == *uid || AccountBook::isDeleted(u)) continue;
            const QString handle = textOf(u, "username");
            const QString name = textOf(u, "fullname");
            if (handle.isEmpty()) continue;
            bool hit = handle.toLower().startsWith(q);
            // The title is removed before lowercasing because the removal is case-sensitive. "Dr.
            // Mina Cole" gives "mina" and "cole", so "co" matches and "dr" does not. A query
            // containing a space can match only the handle.
            for (const QString& word : QString(name).remove(QStringLiteral("Dr. ")).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                hit = hit || word.startsWith(q);
            if (hit) items.push_back(Json{{"_id", id.toStdString()}, {"username", handle.toStdString()}, {"display_name", name.toStdString()}});
        }
    }
    reply::ok(r, Json{{"items", items}});
}

// The distinct words worth comparing: "Why does the valve leak, valve?" gives "valve" and "leak".
// Letters outside a-z split words, so "café" becomes "caf" and is dropped as too short.
QSet<QString> wordsOf(const QString& text) {
    static const QRegularExpression split(QStringLiteral("[^a-z0-9]+"));
    static const QSet<QString> common{"the", "and", "this", "that", "with", "what", "why", "how", "not", "for", "are", "is", "was",
                                      "does", "from", "have", "can", "you", "your", "which", "when", "look", "same", "here"};
    QSet<QString> out;
    for (const QString& w : text.toLower().split(split, Qt::SkipEmptyParts))
        if (w.size() >= 4 && !common.contains(w)) out.insert(w);
    return out;
}

// GET /discussion/similar?q=&question_id=&limit=: other questions' threads that have an answer
// and share words with the doubt, best overlap first. Each match names the thread's top post.
void similar(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const QSet<QString> words = wordsOf(req.queryValue(QStringLiteral("q")));
    const std::string own = req.queryValue(QStringLiteral("question_id")).toStdString();
    // A missing or non-numeric limit reads as 0 and is raised to 1; 50 is lowered to 10.
    const int limit = std::clamp(req.queryValue(QStringLiteral("limit")).toInt(), 1, 10);
    struct Hit { int score; Json match; };
    std::vector<Hit> hits;
    for (const Json& q : s.content().questions()) {
        const std::string qid = q.value("_id", "");
        if (qid == own || words.isEmpty()) continue;
        const Json* top = nullptr;
        QString said;
        for (const Json& p : discussionBook().posts) {
            if (p.value("question_id", "") != qid || !p.value("deleted_at", std::string()).empty()) continue;
            if (p.value("hidden_pending_review", false) || p.value("streaming", false)) continue;
            said += QLatin1Char(' ') + QString::fromStdString(p.value("content", std::string()));
            // Student posts add their words to the text but cannot be the top post, so a thread
            // with only student posts leaves top null and is skipped below.
            if (p.value("author_type", "") == "student") continue;
            // The strict comparison keeps the earlier stored post when votes are equal.
            if (!top || p.value("upvote_count", 0) > top->value("upvote_count", 0)) top = &p;
        }
        if (!top) continue;
        // Markup is stripped first, or tag names such as "strong" would count as shared words.
        const QString stem = QTextDocumentFragment::fromHtml(QString::fromStdString(q.value("question_text", std::string()))).toPlainText();
        // Counts distinct shared words, not repeats: for the doubt "valve leak pressure", a thread
        // saying "valve" three times and "pressure" once scores 2. Each post in said starts with a
        // space, so the stem's last word cannot fuse with the first post's.
        const int score = int((wordsOf(stem + said) & words).size());
        if (score == 0) continue;
        hits.push_back({score, Json{{"question_id", qid}, {"mcq_display_id", q.value("mcq_display_id", "")},
                                    {"top_post_preview", top->value("content", std::string()).substr(0, 240)},
                                    {"top_post_author_type", top->value("author_type", "")}}});
    }
    // Stable, so questions with equal scores keep their stored order. The limit is applied only
    // after this, so the best ones survive it.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    Json matches = Json::array();
    for (const Hit& h : hits)
        if (int(matches.size()) < limit) matches.push_back(h.match);
    reply::ok(r, Json{{"matches", matches}});
}

// POST /discussion/post/:postId/mark-best and /unmark-best.
void markBest(SandboxServer& server, const Request& req, Response& r, bool mark) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json* p = findPost(req.params.value(QStringLiteral("postId")));
    if (!p || !p->value("deleted_at", std::string()).empty()) return refuse(r, Status::NotFound, "NOT_FOUND", "Post not found");
    const std::string qid = p->value("question_id", std::string());
    // Without a top-level student post doubtAuthor is empty and matches no real id, which leaves
    // the mark to faculty.
    if (doubtAuthor(qid) != *uid && !isFaculty(s, *uid))
        return refuse(r, Status::Forbidden, "FORBIDDEN", "Only the doubt author or faculty can mark the best answer");
    const QString question = QString::fromStdString(qid);
    if (!mark) {
        // Unmarking a post that is not marked is a conflict and broadcasts nothing, whereas
        // marking the same post twice succeeds and broadcasts both times.
        if (!p->value("is_accepted_answer", false)) return refuse(r, Status::Conflict, "NOT_BEST", "This post is not the best answer");
        (*p)["is_accepted_answer"] = false;
        broadcastDiscussion(question, QStringLiteral("best_unmarked"), Json{{"post_id", (*p)["_id"]}});
        return reply::ok(r, Json{{"best_post_id", nullptr}});
    }
    // This loop clears the chosen post as well, so its own mark must be set afterwards. Writing a
    // field does not move the array's elements, so p stays valid.
    for (Json& other : discussionBook().posts)
        if (other.value("question_id", "") == qid) other["is_accepted_answer"] = false;
    (*p)["is_accepted_answer"] = true;
    broadcastDiscussion(question, QStringLiteral("best_marked"), Json{{"post_id", (*p)["_id"]}});
    reply::ok(r, Json{{"best_post_id", (*p)["_id"]}});
}

}  // namespace discussion_assist

SANDBOX_ROUTES(discussion_assist) {
    using namespace discussion_assist;
    Router& router = server.router();
    // The handlers run after this function has returned and copy this pointer, so the server must
    // outlive them.
    SandboxServer* srv = &server;
    router.add("GET", "/api/discussion/users/search", [srv](const Request& q, Response& r) { searchUsers(*srv, q, r); });
    router.add("GET", "/api/discussion/similar", [srv](const Request& q, Response& r) { similar(*srv, q, r); });
    // The name ":postId" must match the key markBest reads from the request's parameters.
    router.add("POST", "/api/discussion/post/:postId/mark-best", [srv](const Request& q, Response& r) { markBest(*srv, q, r, true); });
    router.add("POST", "/api/discussion/post/:postId/unmark-best", [srv](const Request& q, Response& r) { markBest(*srv, q, r, false); });
}
