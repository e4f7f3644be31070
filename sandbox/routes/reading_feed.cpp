// Student reviews and the blog's reading extras: the published reviews (filtered by exam and a
// minimum rating), review submissions held for moderation, related and recommended articles,
// and comments, which are kept as pending until moderated (so they never show at once).
#include <QDateTime>
#include <algorithm>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/record_shape.h"

namespace {

using sandbox::Json;

// What students sent: reviews and comments waiting for moderation.
struct ReadingFeedBook {
    // Holds at most one review per student: readingFeedSubmitReview refuses a second while the
    // first is here, and only the reset empties the list.
    QList<Json> pendingReviews;
    // May hold several comments by one student, even on one article; readingFeedForYou reads it to
    // leave out articles already commented on.
    QList<Json> pendingComments;
};

// Returns a reference into the seed, or to one shared empty array when "home" is no object or has
// no "blogs", so callers can loop without a check. The contains test must come first, because a
// const Json may not be indexed by a key it lacks.
const Json& readingFeedBlogs(sandbox::SandboxState& s) {
    static const Json none = Json::array();
    const Json& home = s.seed().get("home");
    return home.is_object() && home.contains("blogs") ? home["blogs"] : none;
}

// The pointer leads into the seed's own list, not to a copy; it is null when no article has the
// id.
const Json* readingFeedBlog(sandbox::SandboxState& s, const QString& id) {
    for (const Json& b : readingFeedBlogs(s))
        if (sandbox::textOf(b, "_id") == id) return &b;
    return nullptr;
}

// A list entry: the article without its comments.
Json readingFeedEntry(const Json& blog) {
    // Works on a copy, so erasing the comments leaves the seed's article whole; erasing a key that
    // is absent does nothing.
    Json entry = blog;
    entry.erase("comments");
    return entry;
}

// A missing limit, or one that toInt cannot read, gives the fallback, while a readable number is
// clamped: 0 becomes 1 and 50 becomes 20. A number too large for an int counts as unreadable, so
// it gives the fallback and not 20.
int readingFeedLimit(const sandbox::Request& q, int fallback) {
    bool ok = false;
    const int n = q.queryValue(QStringLiteral("limit")).toInt(&ok);
    return ok ? std::clamp(n, 1, 20) : fallback;
}

void readingFeedReviews(sandbox::SandboxState& s, const sandbox::Request& q, sandbox::Response& r) {
    const QString exam = q.queryValue(QStringLiteral("exam"));
    // Tells an absent or unreadable min_rating, which switches the filter off, from a real number.
    // A review without a rating counts as 0, so min_rating=1 drops it.
    bool ratingGiven = false;
    const int minRating = q.queryValue(QStringLiteral("min_rating")).toInt(&ratingGiven);
    Json list = Json::array();
    for (const Json& t : s.seed().get("reading_feed").value("testimonials", Json::array())) {
        if (!exam.isEmpty() && sandbox::textOf(t, "exam") != exam) continue;
        if (ratingGiven && t.value("rating", 0) < minRating) continue;
        list.push_back(t);
    }
    sandbox::reply::ok(r, list);
}

// Trimming comes before the length and emptiness checks, so padding with spaces cannot make a text
// long enough.
QString readingFeedText(const BodyReader& body, const char* key) { return body.text(key).trimmed(); }

// A review is taken only whole: a star rating, an exam and a text of 30 to 800 characters.
void readingFeedSubmitReview(sandbox::SandboxState& s, ReadingFeedBook& book, const sandbox::Request& q, sandbox::Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const std::optional<qint64> rating = body.optionalInteger("rating", 1, 5);
    const QString text = readingFeedText(body, "description");
    if (!rating)
        return sandbox::reply::json(r, Json{{"success", false}, {"message", "Pick a rating from 1 to 5 stars."}}, sandbox::Status::BadRequest);
    // Both bounds are accepted. QString counts UTF-16 units, so an emoji may count as two.
    if (text.size() < 30 || text.size() > 800)
        return sandbox::reply::json(r, Json{{"success", false}, {"message", "Reviews need 30 to 800 characters."}}, sandbox::Status::BadRequest);
    if (readingFeedText(body, "exam").isEmpty())
        return sandbox::reply::json(r, Json{{"success", false}, {"message", "Tell us which exam you prepared for."}}, sandbox::Status::BadRequest);
    // Checked after the form's fields, so a faulty form gets BadRequest even when the student
    // already has a review waiting.
    for (const Json& held : book.pendingReviews)
        if (held.value("user_id", std::string()) == uid->toStdString())
            return sandbox::reply::json(r, Json{{"success", false}, {"message", "Your earlier review is still being moderated."}},
                                        sandbox::Status::Conflict);
    static const RecordShape shape{{"rating", RecordShape::Kind::whole}, {"description", RecordShape::Kind::text}, {"exam", RecordShape::Kind::text}};
    Json held = shape.keep(body);
    // Owner and status are set after the body's fields were kept, so they come from the session
    // and this code whatever the body says.
    held["user_id"] = uid->toStdString();
    held["status"] = "pending";
    book.pendingReviews.append(held);
    sandbox::reply::json(r, Json{{"success", true}, {"message", "Thanks — your review is queued for moderation."}, {"verified_purchase", false}},
                         sandbox::Status::Created);
}

// Articles of the same category first, then the most read of the rest.
void readingFeedRelated(sandbox::SandboxState& s, const sandbox::Request& q, sandbox::Response& r) {
    const Json* blog = readingFeedBlog(s, q.params.value(QStringLiteral("id")));
    if (!blog) return sandbox::reply::fail(r, sandbox::Status::NotFound, QStringLiteral("Blog not found"));
    // Copies, so that the sort below does not reorder the seed's list.
    QList<Json> others;
    for (const Json& b : readingFeedBlogs(s))
        if (sandbox::textOf(b, "_id") != sandbox::textOf(*blog, "_id")) others.append(b);
    const QString category = sandbox::textOf(*blog, "blogCategoryName");
    // Views also decide the order inside the category. With an article of the category at 10
    // views, another at 40 and one from elsewhere at 500, the result is 40, 10, 500. Equal
    // articles keep the seed's order.
    std::stable_sort(others.begin(), others.end(), [&](const Json& a, const Json& b) {
        const bool sa = sandbox::textOf(a, "blogCategoryName") == category, sb = sandbox::textOf(b, "blogCategoryName") == category;
        if (sa != sb) return sa;
        return a.value("view_count", 0LL) > b.value("view_count", 0LL);
    });
    Json list = Json::array();
    // The cut comes after the sort, so the limit keeps the best matches; mid returns fewer when
    // the list is shorter.
    for (const Json& b : others.mid(0, readingFeedLimit(q, 4))) list.push_back(readingFeedEntry(b));
    sandbox::reply::ok(r, list);
}

// For a signed-in student: the articles they have not commented on, featured and most read first.
void readingFeedForYou(sandbox::SandboxState& s, const ReadingFeedBook& book, const sandbox::Request& q, sandbox::Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    QList<Json> picks;
    for (const Json& b : readingFeedBlogs(s)) {
        // Both student and article must match, so another student's comment does not hide an
        // article. A reset empties the comments and brings the articles back.
        const bool commented = std::any_of(book.pendingComments.begin(), book.pendingComments.end(), [&](const Json& c) {
            return c.value("user_id", std::string()) == uid->toStdString() && c.value("blog_id", std::string()) == b.value("_id", std::string());
        });
        if (!commented) picks.append(b);
    }
    // Featured outranks views: a featured article with 5 views comes before a plain one with 900.
    std::stable_sort(picks.begin(), picks.end(), [](const Json& a, const Json& b) {
        if (a.value("featured", false) != b.value("featured", false)) return a.value("featured", false);
        return a.value("view_count", 0LL) > b.value("view_count", 0LL);
    });
    Json list = Json::array();
    for (const Json& b : picks.mid(0, readingFeedLimit(q, 5))) list.push_back(readingFeedEntry(b));
    sandbox::reply::ok(r, list);
}

// The article is looked up before the text is checked, so an unknown id is NotFound even with a
// bad text. Nothing is stored until each check has passed.
void readingFeedComment(sandbox::SandboxState& s, ReadingFeedBook& book, const sandbox::Request& q, sandbox::Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    if (!readingFeedBlog(s, id)) return sandbox::reply::fail(r, sandbox::Status::NotFound, QStringLiteral("Blog not found"));
    const QString text = readingFeedText(q.body, "text");
    if (text.size() < 4 || text.size() > 500)
        return sandbox::reply::json(r, Json{{"success", false}, {"message", "Comments need 4 to 500 characters."}}, sandbox::Status::BadRequest);
    // May be null, in which case the comment is kept with an empty name. The name is copied, so a
    // later change to the account does not alter it.
    const Json* user = s.accounts().user(*uid);
    book.pendingComments.append(Json{{"blog_id", id.toStdString()},
                                     {"user_id", uid->toStdString()},
                                     {"name", user ? sandbox::textOf(*user, "name").toStdString() : std::string()},
                                     {"text", text.toStdString()},
                                     {"status", "pending"},
                                     {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}});
    sandbox::reply::json(r, Json{{"success", true}, {"message", "Comment received; it shows once moderated."}}, sandbox::Status::Created);
}

}  // namespace

SANDBOX_ROUTES(reading_feed) {
    sandbox::Router& router = server.router();
    sandbox::SandboxState* s = &server.state();
    // The handlers capture this pointer by value, which keeps the book alive after the
    // registration returns and lets them share one book.
    auto book = std::make_shared<ReadingFeedBook>();
    // Assigns into the existing book instead of making a new one, since the handlers would go on
    // using the old.
    s->onReset([book] { *book = ReadingFeedBook{}; });
    router.add("GET", "/api/Tetsimonial/getAll", [s](const sandbox::Request& q, sandbox::Response& r) { readingFeedReviews(*s, q, r); });
    router.add("POST", "/api/testimonials/submit",
               [s, book](const sandbox::Request& q, sandbox::Response& r) { readingFeedSubmitReview(*s, *book, q, r); });
    router.add("GET", "/api/blog/related/:id", [s](const sandbox::Request& q, sandbox::Response& r) { readingFeedRelated(*s, q, r); });
    router.add("GET", "/api/blog/for-you", [s, book](const sandbox::Request& q, sandbox::Response& r) { readingFeedForYou(*s, *book, q, r); });
    router.add("POST", "/api/blog/:id/comment",
               [s, book](const sandbox::Request& q, sandbox::Response& r) { readingFeedComment(*s, *book, q, r); });
}
