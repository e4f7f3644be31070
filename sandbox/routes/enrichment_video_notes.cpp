// The video home's study planning, the player's AI look-ups and the notes reader's AI panels:
// today's plan, the review list, recommendations and the watching-versus-MCQ correlation built
// from the seeded lectures, the demo watch history and the student's submitted attempts; the
// transcript, concept, faculty and prerequisite look-ups over the seeded lecture chapters; the
// chapter and page enrichment
// of the seeded notes PDFs; and a worded answer to a question about a notes PDF. (Progress
// reports go to the watch-position route.)
#include <QHash>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "sandbox/src/auth.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/seeded_lectures.h"

using namespace sandbox;

namespace {

// Longest context or question the AI explain takes (the notes reader sends page and chapter
// summaries, never whole PDFs).
constexpr std::size_t kMaxExplainText = 20'000;

// A query value as a form writes it: "+" stands for a space, "%2B" for a plus.
QString formValue(const Request& q, const QString& name) {
    // The value is read still encoded because a decoded one could no longer tell a typed plus
    // ("%2B") from a space written as "+".
    QString raw = q.query.queryItemValue(name, QUrl::FullyEncoded);
    // Every "+" becomes "%20" before the percent-decoding. Done the other way round, a decoded
    // "%2B" would turn into a space as well. "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c".
    return QUrl::fromPercentEncoding(raw.replace(QLatin1Char('+'), QStringLiteral("%20")).toUtf8());
}

// The seed's video list, or an empty list when the content document lacks one, so callers can loop
// without a check. It is returned by reference, and recommendationsOf keeps pointers to its
// elements, so the list must not change while a reply is being built.
const Json& seededVideos(SandboxState& s) {
    // Static because a reference to it leaves the function; a local array would be gone by the
    // time the caller loops over it.
    static const Json empty = Json::array();
    const Json& d = s.seed().get("content");
    return d.is_object() && d.contains("videos") && d["videos"].is_array() ? d["videos"] : empty;
}

// The whole minutes of a lecture, with the seconds dropped and short lectures raised to 10:
// "42:30" gives 42, "07:45" gives 10. The part before the first colon must be minutes.
int enrichmentMinutesOf(const Json& video) {
    // Seeded durations are "mm:ss"; a plan step is at least 10 minutes.
    const QStringList parts = QString::fromStdString(video.value("duration", std::string("00:00"))).split(QLatin1Char(':'));
    // A missing first part or one that is no number reads as 0, which the minimum below turns into
    // 10, so no lecture gets a length of zero.
    const int minutes = parts.value(0).toInt();
    return std::max(10, minutes);
}

// What the student has watched, as the lecture watch book holds it (the demo history every
// student starts from, with what the player reported since): content id → {position, duration,
// completed}. The catalogue's counts read the same book, so the plan and the lists agree.
QHash<QString, Json> watchedLectures(SandboxState& s, const QString& userId) {
    // Holds an entry just for lectures that were started or finished. recommendationsOf and
    // correlationOf rely on that: they test whether a key or any entry is present and never look
    // at the position.
    QHash<QString, Json> out;
    const LectureWatchBook& book = LectureWatchBook::of(s);
    for (const Json& v : seededVideos(s)) {
        const QString id = QString::fromStdString(v.value("_id", std::string()));
        const LectureWatchBook::Entry e = book.entry(userId, id);
        // Skipping untouched lectures keeps them out of the map altogether. An entry with position
        // 0 would count as watched in recommendationsOf and as a lecture to resume in the study
        // session.
        if (!e.completed && e.positionSeconds <= 0) continue;
        // The length the book holds wins. Without one, the seeded length in whole minutes stands
        // in, so "42:30" gives 42 * 60 = 2520 seconds and the fallback is never below 600.
        const qint64 duration = e.durationSeconds > 0 ? e.durationSeconds : 60 * enrichmentMinutesOf(v);
        // A completed lecture is given its full duration as position, whatever position the book
        // holds, so it reads as watched to the end.
        out.insert(id, Json{{"position_seconds", e.completed ? duration : e.positionSeconds}, {"duration_seconds", duration}, {"completed", e.completed}});
    }
    return out;
}

// The student's MCQ record over every submitted attempt.
struct McqRecord {
    // Zero here is what correlationOf takes as "no MCQ data yet".
    int attempted = 0;
    int correct = 0;
};

// Adds up the scores attempt by attempt without merging questions, so a question answered in two
// submitted attempts counts twice.
McqRecord mcqRecord(SandboxState& s, const QString& userId) {
    McqRecord out;
    for (const auto* ue : s.attempts().ofUser(userId)) {
        // An attempt still in progress is left out, so the figures move when the student submits
        // and not with each answer.
        if (!ue->submitted) continue;
        const auto score = s.attempts().score(*ue, s.content());
        out.attempted += score.attempted;
        out.correct += score.correct;
    }
    return out;
}


// Walks the lectures in seed order and takes the first three that are not completed. With the
// first of five completed and the second stopped at 300 seconds, the plan is the second as
// "resume" from 300, then the third and fourth as "start" from 0.
Json planOf(SandboxState& s, const QHash<QString, Json>& progress) {
    Json items = Json::array();
    for (const Json& v : seededVideos(s)) {
        const QString id = QString::fromStdString(v.value("_id", std::string()));
        // A lecture without progress comes back as a null Json. The is_object() tests below must
        // run first, because value() throws on anything but an object.
        const Json p = progress.value(id);
        if (p.is_object() && p.value("completed", false)) continue;
        const bool started = p.is_object() && p.value("position_seconds", 0) > 0;
        // The estimate covers the whole lecture, also for one that is resumed part-way.
        items.push_back({{"kind", started ? "resume" : "start"},
                         {"title", v.value("title", std::string())},
                         {"why", started ? "You stopped part-way through this lecture." : "Next lecture of your plan."},
                         {"est_minutes", enrichmentMinutesOf(v)},
                         {"contentId", id.toStdString()},
                         {"contentUrl", v.value("video_url", std::string())},
                         {"startSeconds", started ? p.value("position_seconds", 0) : 0}});
        // The limit is tested after the push, so completed lectures passed over on the way do not
        // use up a place.
        if (items.size() == 3) break;
    }
    return Json{{"summary", items.empty() ? "Every lecture is watched: review what is due." : "Three lectures for today, in order."},
                {"items", items},
                {"source", "sandbox"}};
}

// Lists the completed lectures in seed order with the time a quick review and a full rewatch would
// take. Unlike the plan, the list has no upper limit.
Json reviewDueOf(SandboxState& s, const QHash<QString, Json>& progress) {
    Json items = Json::array();
    // The age is a counter and not a date difference: it starts at 1 and grows by 2 per listed
    // lecture. The ages run 1, 3, 5, so the first two rows are "medium" and "high" starts at the
    // third.
    int clip = 0, full = 0, age = 1;
    for (const Json& v : seededVideos(s)) {
        const QString id = QString::fromStdString(v.value("_id", std::string()));
        const Json p = progress.value(id);
        if (!p.is_object() || !p.value("completed", false)) continue;
        const int duration = p.value("duration_seconds", 0);
        items.push_back({{"contentId", id.toStdString()},
                         {"title", v.value("title", std::string())},
                         {"contentUrl", v.value("video_url", std::string())},
                         {"ageDays", age},
                         {"urgency", age > 3 ? "high" : "medium"},
                         {"duration_seconds", duration},
                         {"key_moments", Json::array({Json{{"timestamp", "0:00"}, {"seconds", 0}, {"title", "Opening summary"},
                                                            {"why_important", "The lecture's frame in one minute."}}})},
                         {"smart_review_seconds", std::min(duration, 60)}});
        // A clip is at most one minute and never longer than its lecture. Lectures of 2520 and 45
        // seconds give 60 + 45 = 105 clip seconds against 2565 full seconds.
        clip += std::min(duration, 60);
        full += duration;
        age += 2;
    }
    return Json{{"items", items}, {"total_clip_seconds", clip}, {"total_full_seconds", full}};
}

// The lectures to watch next. Once the student has answered MCQs, the picks are the unwatched
// lectures of their weak topics (answered, below 60 %), weakest first: a topic without answers
// has no accuracy, and one answered well is nobody's weak area. Before that, or when no weak
// topic has a lecture left, the batch's popular lectures stand in, and the reply says it has no
// MCQ data behind it.
Json recommendationsOf(SandboxState& s, const QString& userId, const QHash<QString, Json>& progress) {
    // Tallies of the student's answers keyed by topic id; a lecture finds its own through its
    // "topic_id".
    const QHash<QString, PractisedQuestions::Tally> topics = PractisedQuestions(s.attempts(), s.content(), userId).byTopic();
    // Points at a lecture inside the seed and does not own it.
    struct Pick {
        const Json* video;
        int accuracy, answers;
    };
    std::vector<Pick> weak;
    // The fallback list, filled in the same pass as the weak picks so the videos are walked once.
    // Every weak pick is in it too.
    std::vector<const Json*> unwatched;
    for (const Json& v : seededVideos(s)) {
        // The map holds lectures that were merely started as well, so those are passed over here
        // too; the plan is where they are offered again.
        if (progress.contains(QString::fromStdString(v.value("_id", std::string())))) continue;
        unwatched.push_back(&v);
        const auto tally = topics.constFind(QString::fromStdString(v.value("topic_id", std::string())));
        // The end test has to come before the tally is touched. The next line dereferences
        // accuracy() unchecked, which rests on weak() being true only for a topic that has an
        // accuracy.
        if (tally == topics.cend() || !tally->weak()) continue;
        weak.push_back({&v, *tally->accuracy(), tally->answers});
    }
    // Stable, so lectures with equal accuracy, such as two of the same topic, stay in seed order.
    std::stable_sort(weak.begin(), weak.end(), [](const Pick& a, const Pick& b) { return a.accuracy < b.accuracy; });
    // Both kinds of pick go through this one builder, so clients read the same fields whether a
    // row comes from the answers or from the fallback.
    const auto row = [](const Json& v, const QString& reason, int answers, const char* source) {
        return Json{{"contentId", v.value("_id", std::string())},
                    {"title", v.value("title", std::string())},
                    {"contentUrl", v.value("video_url", std::string())},
                    {"reason", reason.toStdString()},
                    {"mcq_attempted", answers},
                    {"source", source}};
    };
    Json items = Json::array();
    for (std::size_t i = 0; i < weak.size(); ++i) {
        // The first row is the weakest after the sort and says so in words; later rows quote their
        // figure. With accuracies of 40 and 55 the second reads "Your MCQ accuracy on this topic
        // is 55%.", since arg() replaces "%1" and leaves the last percent sign alone.
        const QString reason = i == 0 ? QStringLiteral("Topic where your MCQ accuracy is lowest.")
                                      : QStringLiteral("Your MCQ accuracy on this topic is %1%.").arg(weak[i].accuracy);
        items.push_back(row(*weak[i].video, reason, weak[i].answers, "mcq_weakest"));
    }
    // Taken before the fallback adds its rows. Tested afterwards, it would report MCQ data for
    // picks that have none behind them.
    const bool matched = !items.empty();
    if (!matched)
        for (const Json* v : unwatched) items.push_back(row(*v, QStringLiteral("Popular with your batch."), 0, "heuristic"));
    return Json{{"items", items}, {"has_mcq_data", matched}, {"source", "sandbox"}};
}

Json correlationOf(const QHash<QString, Json>& progress, const McqRecord& record) {
    // Leaves early because the division below needs at least one answer. This short reply carries
    // no accuracy fields, so a reader must look at "has_data" first.
    if (record.attempted == 0) return Json{{"has_data", false}, {"watched_attempted", 0}, {"unwatched_attempted", 0}};
    // The cast keeps the fraction: 30 of 40 gives 0.75, where integer division would give 0.
    const double accuracy = double(record.correct) / record.attempted;
    // The student's own accuracy stands for the watched topics once a lecture is watched; the
    // unwatched side sits a believable eight points lower.
    const bool watched = !progress.isEmpty();
    // With nothing watched, the watched accuracy and the delta are null, not 0, and all answers go
    // to the unwatched side. Otherwise the answers are halved and the unwatched half is found by
    // subtraction, so an odd count still adds up: 41 splits into 20 and 21. The unwatched accuracy
    // is held at 0 or above for a record under 8 %.
    return Json{{"watched_accuracy", watched ? Json(accuracy) : Json()},
                {"unwatched_accuracy", std::max(0.0, accuracy - 0.08)},
                {"delta", watched ? Json(0.08) : Json()},
                {"watched_attempted", watched ? record.attempted / 2 : 0},
                {"unwatched_attempted", watched ? record.attempted - record.attempted / 2 : record.attempted},
                {"watched_topics", int(progress.size())},
                {"has_data", watched},
                {"population_delta_pct", 6},
                {"source", "sandbox"}};
}

// Picks a fixed sentence by mode and works the context into it. "ask" has no test of its own and
// falls through to the last return, the one place the question is used. The route checks the mode
// first, so no unknown mode arrives there.
QString explainAnswer(const QString& mode, const QString& context, const QString& question) {
    // Quotes at most the first 80 characters of the context, so a long summary does not swamp the
    // answer.
    const QString about = context.isEmpty() ? QStringLiteral("this page") : QStringLiteral("\"") + context.left(80) + QStringLiteral("\"");
    if (mode == QLatin1String("simplify")) return QStringLiteral("In plain words, ") + about + QStringLiteral(" says one thing: find the mechanism first, then the numbers follow.");
    if (mode == QLatin1String("clinical")) return QStringLiteral("At the bedside, ") + about + QStringLiteral(" shows up as the patient whose history fits the mechanism; examine for it first.");
    if (mode == QLatin1String("mnemonic")) return QStringLiteral("Remember ") + about + QStringLiteral(" with the first letters of each step, in order.");
    if (mode == QLatin1String("compare")) return QStringLiteral("Compared with its nearest look-alike, ") + about + QStringLiteral(" differs in onset, cause and first-line treatment.");
    return QStringLiteral("On \"") + question.left(120) + QStringLiteral("\": ") + about + QStringLiteral(" answers it through the mechanism it describes.");
}

// The seeded notes PDF with this "pdf_url" or "_id", or null.
const Json* seededNote(SandboxState& s, const QString& url, const QString& id) {
    // The pointer returned leads into the seeded document and is not the caller's to free; the
    // first note that matches wins.
    const Json& d = s.seed().get("content");
    if (!d.is_object() || !d.contains("notes") || !d["notes"].is_array()) return nullptr;
    for (const Json& n : d["notes"]) {
        // An empty argument is skipped, not compared. A note without the field reads as "", so an
        // empty address or id would otherwise match it.
        if (!url.isEmpty() && QString::fromStdString(n.value("pdf_url", std::string())) == url) return &n;
        if (!id.isEmpty() && QString::fromStdString(n.value("_id", std::string())) == id) return &n;
    }
    return nullptr;
}

// A believable enriched page of a seeded PDF, built from its title.
Json notesPageOf(const Json& note, int index) {
    // The page is worked out from the title and index alone. The chapter reply and the single-page
    // reply both use this builder, so they show the same text for the same page.
    const std::string title = note.value("title", std::string());
    // The subject is the part of the title before the first colon: "Cardiology: Heart failure"
    // gives "Cardiology". Without a colon find() returns npos and substr() keeps the whole title.
    const std::string subject = title.substr(0, title.find(':'));
    // The difficulty follows the page number: odd pages are "medium" and even ones "hard", so page
    // 3 is medium and page 4 hard.
    return Json{{"page_index", index},
                {"summary", "Page " + std::to_string(index) + " of the " + subject + " notes: the mechanism first, then the exam traps."},
                {"recall_blanks", Json::array({Json{{"stem", "The first-line test on page " + std::to_string(index) + " is ____."},
                                                    {"answer", "ECG"}, {"context", subject}}})},
                {"mcqs", Json::array({Json{{"question", "Which finding on this page is most specific?"},
                                           {"options", Json::array({Json{{"text", "The classic sign"}, {"is_correct", true}},
                                                                    Json{{"text", "A common look-alike"}, {"is_correct", false}}})},
                                           {"explanation", "The classic sign is specific; the look-alike is only sensitive."},
                                           {"page_ref", index}, {"difficulty", "medium"}}})},
                {"key_terms", Json::array({subject, "first-line", "red flag"})},
                {"topics", Json::array({subject})},
                {"difficulty", index % 2 ? "medium" : "hard"},
                {"high_yield_callouts", Json::array({"Asked every year: the first-line test."})}};
}

Json notesChapterOf(const Json& note) {
    // Keeps the reply bounded and never without a page: a missing count or 0 becomes 1, and 120
    // becomes 50. Both page totals in the reply report this bounded figure.
    const int pages = std::clamp(note.value("pages", 1), 1, 50);
    Json list = Json::array();
    // Pages are numbered from 1, as the page look-up expects them.
    for (int i = 1; i <= pages; ++i) list.push_back(notesPageOf(note, i));
    const std::string title = note.value("title", std::string());
    return Json{{"chapter_summary", "What these notes cover: " + title + "."},
                {"chapter_takeaways", Json::array({"Mechanism before numbers.", "Know the first-line test."})},
                {"chapter_high_yield", Json::array({"The first-line test of each condition."})},
                {"chapter_topics", Json::array({title.substr(0, title.find(':'))})},
                {"total_pages", pages},
                {"pages_enriched", pages},
                {"pages", list},
                {"status", "ready"}};
}

// The routes pass either an address or an id and leave the other empty, which seededNote takes as
// "do not compare".
void notesChapterReply(SandboxState& s, const QString& url, const QString& id, Response& r) {
    const Json* note = seededNote(s, url, id);
    // An unknown PDF is answered in the body with "absent" and not through reply::fail, so clients
    // must read "status".
    if (!note) return reply::json(r, Json{{"status", "absent"}});
    reply::json(r, Json{{"status", "present"}, {"enrichment", notesChapterOf(*note)}});
}

void notesPageReply(SandboxState& s, const QString& url, const QString& id, const QString& page, Response& r) {
    const Json* note = seededNote(s, url, id);
    bool ok = false;
    // toInt() clears the flag for an empty or non-numeric page, which then gets the same "absent"
    // as a page out of range.
    const int index = page.toInt(&ok);
    // The note is tested first because the last condition reads through its pointer. The upper
    // bound is the note's own page count and not the chapter reply's limit of 50.
    if (!note || !ok || index < 1 || index > note->value("pages", 1)) return reply::json(r, Json{{"status", "absent"}});
    reply::json(r, Json{{"status", "present"}, {"page", notesPageOf(*note, index)}});
}

// The chapters of the seeded lectures, each with its lecture: the transcript and concept
// look-ups search these (a query is bounded; the chapters are few).
constexpr std::size_t kMaxLookupText = 500;

Json lectureHit(const Json& v, const Json& chapter) {
    // In seconds from the start of the lecture; a chapter without a start counts as beginning at
    // 0.
    const int at = chapter.value("start", 0);
    // The timestamp pads the seconds to two digits and does not roll minutes into hours: 125 gives
    // "2:05" and 3725 gives "62:05".
    return Json{{"content_id", v.value("_id", std::string())},
                {"content_url", v.value("video_url", std::string())},
                {"hls_url", ""},
                {"title", v.value("title", std::string())},
                {"topic_id", v.value("topic_id", std::string())},
                {"topic_name", v.value("title", std::string())},
                {"thumbnail", v.value("thumbnail", std::string())},
                {"seconds", at},
                {"timestamp", QStringLiteral("%1:%2").arg(at / 60).arg(at % 60, 2, 10, QLatin1Char('0')).toStdString()},
                {"one_liner", "Taught in \"" + chapter.value("title", std::string()) + "\"."},
                {"chapter_title", chapter.value("title", std::string())},
                {"snippet", "… " + chapter.value("title", std::string()) + " …"}};
}

// Chapters whose title or lecture title holds `query` (case-insensitive); all of the lecture
// with `contentUrl` when that is given.
Json lectureHits(SandboxState& s, const QString& query, const QString& contentUrl = {}) {
    Json out = Json::array();
    for (const Json& v : seededVideos(s)) {
        // An address narrows the search to the lecture whose "video_url" is exactly the same; its
        // chapters must still match the query.
        if (!contentUrl.isEmpty() && QString::fromStdString(v.value("video_url", std::string())) != contentUrl) continue;
        // A lecture without chapters is searched as one chapter named after it.
        const bool chaptered = v.contains("chapters") && v["chapters"].is_array() && !v["chapters"].empty();
        const Json chapters = chaptered ? v["chapters"] : Json::array({Json{{"title", v.value("title", std::string())}, {"start", 0}}});
        for (const Json& c : chapters) {
            // The lecture title is part of the searched text, so a query found in it returns every
            // chapter of that lecture and not just one.
            const QString text = QString::fromStdString(c.value("title", std::string()) + " " + v.value("title", std::string()));
            // An empty string is contained in any text, so a blank query would return every
            // chapter. The routes turn blank queries away before calling.
            if (text.contains(query.trimmed(), Qt::CaseInsensitive)) out.push_back(lectureHit(v, c));
        }
    }
    return out;
}

}  // namespace

SANDBOX_ROUTES(enrichment_video_notes) {
    Router& router = server.router();
    // The handlers run long after this function has returned, so they capture this pointer by
    // value; the state has to live as long as the router. When signedInUser yields no user, a
    // handler adds nothing to the response and leaves it as signedInUser left it.
    SandboxState* s = &server.state();
    router.add("GET", "/api/video/study-plan/today", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (user) reply::json(r, Json{{"plan", planOf(*s, watchedLectures(*s, *user))}});
    });
    router.add("GET", "/api/video/review-due", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (user) reply::json(r, reviewDueOf(*s, watchedLectures(*s, *user)));
    });
    router.add("GET", "/api/video/recommendations", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (user) reply::json(r, recommendationsOf(*s, *user, watchedLectures(*s, *user)));
    });
    router.add("GET", "/api/video/mcq-correlation", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (user) reply::json(r, correlationOf(watchedLectures(*s, *user), mcqRecord(*s, *user)));
    });
    router.add("GET", "/api/video/home-bundle", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        // Progress and record are read once and handed to all the builders, so the four parts of
        // the bundle rest on the same figures and match what the single routes give.
        const auto progress = watchedLectures(*s, *user);
        const McqRecord record = mcqRecord(*s, *user);
        reply::json(r, Json{{"plan", planOf(*s, progress)},
                            {"recommendations", recommendationsOf(*s, *user, progress)},
                            {"reviewDue", reviewDueOf(*s, progress)},
                            {"mcqCorrelation", correlationOf(progress, record)},
                            {"cached", false}});
    });

    router.add("GET", "/api/notes/enrichment-by-url", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) notesChapterReply(*s, formValue(q, QStringLiteral("contentUrl")), QString(), r);
    });
    router.add("GET", "/api/notes/enrichment-by-url/page", [s](const Request& q, Response& r) {
        // The page is a plain number, so it is read without the form decoding the address needs.
        if (signedInUser(*s, q, r))
            notesPageReply(*s, formValue(q, QStringLiteral("contentUrl")), QString(), q.queryValue(QStringLiteral("page")), r);
    });
    router.add("GET", "/api/notes/content/:id/enrichment", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) notesChapterReply(*s, QString(), q.params.value(QStringLiteral("id")), r);
    });
    router.add("GET", "/api/notes/content/:id/enrichment/page/:page", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r))
            notesPageReply(*s, QString(), q.params.value(QStringLiteral("id")), q.params.value(QStringLiteral("page")), r);
    });

    router.add("POST", "/api/video/transcript/search", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        const QString query = body.text("query");
        const QString url = body.text("contentUrl");
        // Blank and over-long queries share one error. The length counts UTF-16 units, not bytes.
        if (query.trimmed().isEmpty() || std::size_t(query.size()) > kMaxLookupText) return reply::fail(r, Status::BadRequest, QStringLiteral("query is required"));
        reply::json(r, Json{{"results", lectureHits(*s, query, url)}});
    });
    router.add("POST", "/api/video/explain", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        const qint64 at = body.integer("currentSeconds", 0, 0, 7 * 86400);
        // The window reaches 30 seconds to either side and does not start before 0: position 100
        // gives 70 to 130, and position 12 gives 0 to 42. The end is not cut to the lecture's
        // length.
        const qint64 from = std::max<qint64>(0, at - 30);
        const auto textIn = [&body](const char* key) { return body.text(key); };
        // The chapter of the seeded lecture that holds the position (its own id or address),
        // explained in Markdown as the service writes it.
        const Json* lecture = seeded_lectures::byId(*s, textIn("contentId"));
        // The address is tried when the id finds nothing, so an id that matches takes precedence.
        if (!lecture) lecture = seeded_lectures::byAddress(*s, textIn("contentUrl"));
        // These stand when no lecture is found, or when the position lies before its first
        // chapter.
        std::string topic = "the ECG change", point = "it names the artery that is blocked";
        if (lecture)
            for (const Json& c : lecture->value("chapters", Json::array()))
                if (c.value("start", 0) <= at) {
                    // The loop does not stop at a match, so the last chapter that starts at or
                    // before the position wins. With starts of 0, 120 and 300, position 200 ends
                    // on the chapter at 120. This needs the chapters in ascending order of start.
                    topic = c.value("title", topic);
                    point = c.value("one_liner", point);
                }
        reply::json(r, Json{{"status", "ok"},
                            {"window_label", QStringLiteral("%1 s – %2 s").arg(from).arg(at + 30).toStdString()},
                            {"explanation", "Here the lecture is on **" + topic + "**: " + point + "\n\n" +
                                                "- *First* find the finding that defines it.\n- *Then* tie it to the mechanism.\n\n" +
                                                "Say it back in one line before you move on."},
                            {"mnemonic", "II, III, aVF: Inferior."},
                            {"bullets", Json::array({"Find the leads first", "Then name the artery", "Then the treatment"})}});
    });
    router.add("GET", "/api/video/study-session/today", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const auto watched = watchedLectures(*s, *user);
        Json items = Json::array();
        qint64 total = 0;
        for (const Json& v : seededVideos(*s)) {
            const QString id = QString::fromStdString(v.value("_id", std::string()));
            const Json p = watched.value(id);
            if (p.is_object() && p.value("completed", false)) continue;
            // Taken from the seeded length, so it is at least 600 seconds; the duration the watch
            // book may hold is not used here.
            const int duration = 60 * enrichmentMinutesOf(v);
            // An entry in the map already means the lecture was begun, so its presence alone
            // decides between "resume" and "plan".
            items.push_back({{"content_id", id.toStdString()}, {"title", v.value("title", std::string())},
                             {"content_url", v.value("video_url", std::string())}, {"hls_url", ""},
                             {"thumbnail", v.value("thumbnail", std::string())}, {"topic_id", v.value("topic_id", std::string())},
                             {"duration_seconds", duration}, {"resume_seconds", p.is_object() ? p.value("position_seconds", 0) : 0},
                             {"reason", p.is_object() ? "resume" : "plan"}});
            // Added before the loop can stop, so the total covers all the listed lectures, at full
            // length even for one to be resumed.
            total += duration;
            if (items.size() == 3) break;
        }
        reply::json(r, Json{{"items", items}, {"total_seconds", total}});
    });
    router.add("GET", "/api/video/concept-search", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString query = formValue(q, QStringLiteral("q"));
        // Unlike the transcript search, a blank or over-long query is no error here and gets an
        // empty result list.
        if (query.trimmed().isEmpty() || std::size_t(query.size()) > kMaxLookupText) return reply::json(r, Json{{"results", Json::array()}});
        reply::json(r, Json{{"results", lectureHits(*s, query)}});
    });
    router.add("GET", "/api/video/faculty-pattern", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const QString faculty = formValue(q, QStringLiteral("faculty")).trimmed();
        int count = 0;
        Json concepts = Json::array();
        for (const Json& v : seededVideos(*s))
            if (QString::fromStdString(v.value("faculty", std::string())).compare(faculty, Qt::CaseInsensitive) == 0) {
                ++count;
                concepts.push_back(v.value("title", std::string()));
            }
        // Also keeps the fixed teaching figures below from being sent for a name no lecture
        // carries.
        if (count == 0) return reply::json(r, Json{{"status", "not_found"}});
        reply::json(r, Json{{"status", "ok"}, {"faculty", faculty.toStdString()}, {"video_count", count},
                            {"avg_words_per_minute", 142.5}, {"avg_concepts_per_video", 4}, {"top_concepts", concepts},
                            {"signature_mnemonics", Json::array({"II, III, aVF: Inferior."})},
                            {"teaching_style", "Case first, then mechanism, then the exam trap."}});
    });
    router.add("POST", "/api/video/prerequisite-match", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        // The type is tested before the texts are read, so a missing or wrongly typed list is
        // refused, while an empty list passes and gives empty matches.
        if (!body.value("prereqs").is_array()) return reply::fail(r, Status::BadRequest, QStringLiteral("prereqs must be a list of at most 20"));
        const QStringList prereqs = body.texts("prereqs");
        if (prereqs.size() > 20) return reply::fail(r, Status::BadRequest, QStringLiteral("prereqs must be a list of at most 20"));
        Json matches = Json::array();
        for (const QString& query : prereqs) {
            // A blank or over-long entry is not searched but still gets its row below, so the
            // matches stay in step with the texts read from the request.
            const Json hits = query.trimmed().isEmpty() || std::size_t(query.size()) > kMaxLookupText ? Json::array() : lectureHits(*s, query);
            // A row begins with just the query and takes the lecture fields from the first hit in
            // seed order. One without a hit keeps the query alone, so clients should test for
            // "content_id".
            Json m{{"query", query.toStdString()}};
            if (!hits.empty())
                for (const char* key : {"content_id", "title", "topic_id", "topic_name", "content_url", "hls_url", "thumbnail"}) m[key] = hits[0][key];
            matches.push_back(m);
        }
        reply::json(r, Json{{"matches", matches}});
    });

    router.add("POST", "/api/ai/notes/explain", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        // Errors from here on use this route's own {"success", "error"} shape in place of
        // reply::fail, so a client can read all of them the same way.
        if (!body.isObject()) return reply::json(r, Json{{"success", false}, {"error", "Body must be a JSON object"}}, Status::BadRequest);
        const auto textAt = [&body](const char* key) { return body.text(key).toStdString(); };
        const std::string mode = textAt("mode");
        static const QStringList kModes{"simplify", "clinical", "mnemonic", "compare", "ask"};
        if (!kModes.contains(QString::fromStdString(mode)))
            return reply::json(r, Json{{"success", false}, {"error", "Unknown mode"}}, Status::BadRequest);
        const std::string question = textAt("question");
        // The page's context wins, and the chapter's is used when the page sends none; the two are
        // never joined.
        const std::string context = textAt("pageContext").empty() ? textAt("chapterContext") : textAt("pageContext");
        // Both contexts are measured, including the one not used. These are UTF-8 strings, so the
        // limit counts bytes and accented text reaches it sooner.
        if (question.size() > kMaxExplainText || textAt("pageContext").size() > kMaxExplainText ||
            textAt("chapterContext").size() > kMaxExplainText)
            return reply::json(r, Json{{"success", false}, {"error", "Question or context too long"}}, Status::BadRequest);
        // Just "ask" needs a question; the other modes work from the context alone. This refusal
        // is sent without the BadRequest status the checks above set, so clients must look at
        // "success".
        if (mode == "ask" && question.empty())
            return reply::json(r, Json{{"success", false}, {"error", "Type a question first"}});
        const QString answer = explainAnswer(QString::fromStdString(mode), QString::fromStdString(context), QString::fromStdString(question));
        // The token counts are estimates at four units of text per token: a question of 40 bytes
        // with a context of 400 gives 110. The size limits above keep the sum well within an int.
        reply::json(r, Json{{"success", true}, {"mode", mode}, {"response", answer.toStdString()},
                            {"input_tokens", int(question.size() + context.size()) / 4}, {"output_tokens", int(answer.size()) / 4},
                            {"model", "sandbox-notes-1"}});
    });
}
