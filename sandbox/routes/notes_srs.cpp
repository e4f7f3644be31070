// The notes spaced-review API: each student's stack of cards made from notes pages (from the
// seed file srs_cards.json), due cards by a simple interval schedule, ratings 1 to 4, the daily
// target and reminder settings, and clearing the stack.
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace notes_srs_routes {

// One student's cards, settings and daily count. A default-built stack is a valid empty one, which
// matters because stacks come into being on first access.
struct Stack {
    Json cards = Json::array();
    // Holds the student's choices and the streak figures together, so a settings reply shows both.
    // updateSettings writes only the first three; the streak fields change in rate.
    Json settings{{"daily_target", 20}, {"reminder_time", "08:00"}, {"reminder_enabled", true},
                  {"streak_days", 0},   {"longest_streak", 0},      {"last_review_date", ""}};
    // Only meaningful while reviewDay is today; it is set back to 0 when next read or raised on
    // another day.
    int reviewedToday = 0;
    // The day of the last rating. Empty at first, so a student's first rating always counts as the
    // start of a new day.
    QString reviewDay;
};

struct SrsBook {
    QHash<QString, Stack> stacks;  // by user
    // Shared by all students, so card ids are unique across stacks and not only within one.
    int nextId = 1;
    void clear() {
        stacks.clear();
        nextId = 1;
    }
};

// Works on a copy, so the stored card keeps the two internal times that scheduling and clearing
// need.
Json publicCard(const Json& card) {
    Json out = card;
    out.erase("due_at_ms");
    out.erase("created_at_ms");
    return out;
}

int dueCount(const Stack& stack) {
    int n = 0;
    // A card due exactly now counts, and one without a due time reads as 0 and so counts as due.
    for (const Json& c : stack.cards) n += c.value("due_at_ms", qint64(0)) <= nowMs() ? 1 : 0;
    return n;
}

Json dueCountReply(Stack& stack) {
    // Only the count is reset. reviewDay keeps its old value on purpose of the check in rate,
    // which must still see a new day to update the streak.
    if (stack.reviewDay != localDateText()) stack.reviewedToday = 0;
    return Json{{"success", true},
                {"due_today", dueCount(stack)},
                {"reviewed_today", stack.reviewedToday},
                {"streak_days", stack.settings["streak_days"]},
                {"longest_streak", stack.settings["longest_streak"]},
                {"daily_target", stack.settings["daily_target"]},
                {"total_cards", int(stack.cards.size())}};
}

// POST /notes/srs/rate {"cardId", "rating"}: 1 again in ten minutes, 2 tomorrow, 3 after the
// card's stability in days, 4 after half as long again; the stability grows with good ratings.
void rate(Stack& stack, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString id = body.text("cardId");
    const int rating = int(body.integer("rating", 0, -1'000'000, 1'000'000));
    // Refused before any card or streak is touched. Past this point the last branch of each choice
    // below can only mean 4.
    if (rating < 1 || rating > 4) return reply::fail(r, Status::BadRequest, QStringLiteral("rating must be 1 to 4"));
    for (Json& card : stack.cards) {
        if (card["_id"] != id.toStdString()) continue;
        double stability = card.value("stability", 1.0);
        qint64 interval = 600'000;
        if (rating == 1) {
            card["lapses"] = card.value("lapses", 0) + 1;
            // Halves the stability but never below one day: 6 becomes 3, and 1.5 becomes 1. The
            // interval stays at the ten minutes set above.
            stability = std::max(1.0, stability / 2);
        } else {
            // The stability grows before the interval is worked out, so ratings 3 and 4 use the
            // new value. From 1.0, a 3 gives 2.5 days, and a 4 gives 3.5 and then 3.5 * 1.5 = 5.25
            // days.
            stability = stability * (rating == 2 ? 1.2 : rating == 3 ? 2.5 : 3.5);
            // Days to milliseconds: 2.5 days are 216,000,000. The result is 64-bit because 25 days
            // would already overflow a 32-bit int.
            interval = qint64((rating == 2 ? 1.0 : rating == 3 ? stability : stability * 1.5) * 86'400'000);
        }
        card["stability"] = stability;
        card["reps"] = card.value("reps", 0) + 1;
        // Counted from now and not from the old due time, so a card rated late gets its full
        // interval.
        card["due_at_ms"] = nowMs() + interval;
        // Runs for the first rating of a day only; later ones just raise the count.
        if (stack.reviewDay != localDateText()) {
            const QString last = QString::fromStdString(stack.settings.value("last_review_date", std::string()));
            // With a streak of 4, a last review yesterday gives 5. An older or empty date starts
            // again at 1.
            const int streak = last == QDate::currentDate().addDays(-1).toString(Qt::ISODate) ? stack.settings["streak_days"].get<int>() + 1 : 1;
            stack.settings["streak_days"] = streak;
            stack.settings["longest_streak"] = std::max(streak, stack.settings["longest_streak"].get<int>());
            stack.settings["last_review_date"] = localDateText().toStdString();
            // Closes this block for the rest of the day. Without it a second rating would find
            // today's date instead of yesterday's in last_review_date and drop the streak to 1.
            stack.reviewDay = localDateText();
            stack.reviewedToday = 0;
        }
        ++stack.reviewedToday;
        return reply::json(r, Json{{"success", true}, {"card", publicCard(card)}});
    }
    reply::fail(r, Status::NotFound, QStringLiteral("Card not found"));
}

void updateSettings(Stack& stack, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("a JSON object is required"));
    // Accepts 00:00 to 23:59 with two-digit hours, so "08:00" passes and "8:00" doesn't.
    static const QRegularExpression time(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    // Fields missing from the body keep their stored values, so a client can send just the one it
    // changes.
    if (body.has("daily_target")) stack.settings["daily_target"] = body.integer("daily_target", 1, 1, 500);
    if (body.has("reminder_time")) {
        if (!time.match(body.text("reminder_time")).hasMatch())
            return reply::fail(r, Status::BadRequest, QStringLiteral("reminder_time must be HH:MM"));
        stack.settings["reminder_time"] = body.text("reminder_time").toStdString();
    }
    if (body.has("reminder_enabled")) stack.settings["reminder_enabled"] = body.flag("reminder_enabled");
    reply::json(r, Json{{"success", true}, {"settings", stack.settings}});
}

void clearStack(Stack& stack, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const int olderThanDays = int(body.integer("olderThanDays", 0, -36500, 36500));
    // Widened before multiplying, since 30 days are 2,592,000,000 ms and already exceed a 32-bit
    // int.
    const qint64 cutoff = nowMs() - qint64(olderThanDays) * 86'400'000;
    Json kept = Json::array();
    int removed = 0;
    for (const Json& card : stack.cards) {
        // Age is measured from creation, not from the last review. With 30, a card made 10 days
        // ago stays and one made 45 days ago goes, as does one without a creation time. Zero or a
        // negative number clears everything.
        if (olderThanDays > 0 && card.value("created_at_ms", qint64(0)) > cutoff) kept.push_back(card);
        else ++removed;
    }
    // Only the cards are replaced; settings, streak and today's count remain.
    stack.cards = kept;
    reply::json(r, Json{{"success", true}, {"removed", removed}});
}

// POST /notes/srs/start {"contentId", "contentUrl", "pageIndex", "includeFlash"}: copies the
// page's cards into the stack once; a page without cards answers "no_cards".
void startCards(SandboxState& s, SrsBook& book, Stack& stack, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    QString noteId = body.text("contentId");
    const QString url = body.text("contentUrl");
    const Json& notes = s.seed().get("content").value("notes", Json::array());
    // The address is used only when no id was sent. The first match fills noteId, which stops
    // further matches.
    for (const Json& note : notes)
        if (noteId.isEmpty() && !url.isEmpty() && textOf(note, "pdf_url") == url) noteId = textOf(note, "_id");
    bool known = false;
    for (const Json& note : notes) known = known || textOf(note, "_id") == noteId;
    // Also covers an id sent by the client: it must be in the "notes" list, or nothing is added.
    if (!known) return reply::fail(r, Status::NotFound, QStringLiteral("Notes not found"));
    const int page = int(body.integer("pageIndex", 0, -1'000'000, 1'000'000));
    // The seed is keyed by note id, then by page number as text, so page 3 looks up "3". A missing
    // note or page gives an empty list.
    const Json& templates = s.seed().get("srs_cards").value(noteId.toStdString(), Json::object()).value(std::to_string(page), Json::array());
    int created = 0;
    for (const Json& t : templates) {
        const std::string stem = t.value("stem", std::string());
        bool present = false;
        // A card is the same if note and stem agree; the page isn't compared. Cards added earlier
        // in this loop are seen too, so a stem repeated in the templates is added once.
        for (const Json& c : stack.cards) present = present || (c["content_id"] == noteId.toStdString() && c["stem"] == stem);
        if (present) continue;
        Json card = t;
        // Numbers are taken only for cards really added, after the duplicate check.
        card["_id"] = "srs-" + std::to_string(book.nextId++);
        card["content_id"] = noteId.toStdString();
        card["page_index"] = page;
        card["stability"] = 1.0;
        card["difficulty"] = 5.0;
        card["reps"] = 0;
        card["lapses"] = 0;
        // Due at once, so a new card shows up in the next due list.
        card["due_at_ms"] = nowMs();
        card["created_at_ms"] = nowMs();
        stack.cards.push_back(card);
        ++created;
    }
    // Adding nothing is still a success; the reason tells an empty page from one whose cards are
    // all in the stack.
    if (templates.empty() || created == 0)
        return reply::json(r, Json{{"success", true}, {"created", 0}, {"reason", templates.empty() ? "no_cards" : "already_added"}});
    reply::json(r, Json{{"success", true}, {"created", created}});
}

}  // namespace notes_srs_routes
}  // namespace

SANDBOX_ROUTES(notes_srs) {
    using namespace notes_srs_routes;
    SandboxState* s = &server.state();
    // Shared by the reset hook and the handlers, which keep the book alive after this function
    // returns.
    auto book = std::make_shared<SrsBook>();
    // Empties the book in place, so the pointers the handlers hold stay valid.
    s->onReset([book] { book->clear(); });
    // Every route works on the signed-in student's own stack.
    const auto withStack = [s, book](std::function<void(Stack&, const Request&, Response&)> handler) {
        return [s, book, handler](const Request& q, Response& r) {
            const auto user = signedInUser(*s, q, r);
            // The [] creates an empty stack on a student's first request. The reference is meant
            // for this call only, as a later insert into the hash may move the entries.
            if (user) handler(book->stacks[*user], q, r);
        };
    };
    Router& router = server.router();
    router.add("GET", "/api/notes/srs/due-count", withStack([](Stack& st, const Request&, Response& r) { reply::json(r, dueCountReply(st)); }));
    router.add("GET", "/api/notes/srs/due", withStack([](Stack& st, const Request& q, Response& r) {
                   // Text that isn't a number reads as 0 and is raised to 1, while 500 is cut to
                   // 200.
                   const int limit = qBound(1, q.queryValue(QStringLiteral("limit")).toInt(), 200);
                   // Points into the stack to avoid copying cards; st.cards must not change until
                   // the reply is built.
                   std::vector<const Json*> due;
                   for (const Json& c : st.cards)
                       if (c.value("due_at_ms", qint64(0)) <= nowMs()) due.push_back(&c);
                   // Stable, so cards with the same due time, such as those added together, keep
                   // their stack order.
                   std::stable_sort(due.begin(), due.end(), [](const Json* a, const Json* b) {
                       return a->value("due_at_ms", qint64(0)) < b->value("due_at_ms", qint64(0));
                   });
                   Json cards = Json::array();
                   // The limit applies after sorting, so the cards due longest come first and the
                   // later ones are dropped.
                   for (std::size_t i = 0; i < due.size() && int(i) < limit; ++i) cards.push_back(publicCard(*due[i]));
                   reply::json(r, Json{{"success", true}, {"cards", cards}});
               }));
    router.add("POST", "/api/notes/srs/rate", withStack(&rate));
    router.add("GET", "/api/notes/srs/settings",
               withStack([](Stack& st, const Request&, Response& r) { reply::json(r, Json{{"success", true}, {"settings", st.settings}}); }));
    router.add("POST", "/api/notes/srs/settings", withStack(&updateSettings));
    router.add("POST", "/api/notes/srs/clear-stack", withStack(&clearStack));
    // Needs the seed and the shared id counter besides the stack, so a lambda fits startCards to
    // the common handler signature.
    router.add("POST", "/api/notes/srs/start",
               withStack([s, book](Stack& st, const Request& q, Response& r) { startCards(*s, *book, st, q, r); }));
}
