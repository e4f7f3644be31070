// The AI and feedback calls around one question: reports of faulty questions, the per-question
// doubt chat with the tutor, similar questions and why the student's answer was wrong. The
// tutor's words are built from the question's own stem, key and explanation. Replies use the
// {"success": true, "data": …} envelope.
#include <QDateTime>
#include <QTextDocumentFragment>

#include "sandbox/routes/discussion_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

// The codes a question report may carry. The match is exact and case-sensitive, and a refused
// report gets this list back in its message, joined in this order.
const QStringList kReasons{"wrong_correct_answer", "ambiguous", "typo", "outdated", "duplicate", "image_missing", "other"};

// What these routes remember between requests. Discussion posts are not part of it: they live in
// discussionBook(), so replacing this struct leaves them alone.
struct QuestionAiState {
    Json reports = Json::array();
    // The value is the whole thread, messages included, under the key threadOf() builds.
    QHash<QString, Json> threads;  // by user, question and attempt
    QSet<QString> similarAsked;   // user + question: later asks are answered from the cache
    QSet<QString> whyWrongAsked;  // user + attempt + question
};

// Built on the first call and handed out by reference, so callers change the one shared object and
// the reset hook can overwrite it in place.
QuestionAiState& state() {
    static QuestionAiState st;
    return st;
}

// Gives an empty string when no option has that value, so a sentence built from it then shows
// empty brackets, as in "C ()".
QString questionAiOptionTitle(const Json& q, const QString& value) {
    for (const auto& o : q.value("options", Json::array()))
        if (textOf(o, "value") == value) return textOf(o, "answer_title");
    return {};
}

// The signed-in user and the question of the ":questionId" segment; answers 401 / 404 otherwise.
const Json* questionFor(SandboxState& s, const Request& req, Response& r, QString* uid) {
    // signedInUser() has already answered when it yields nothing, so callers must return on null
    // without writing a second reply. The uid is filled in before the question is looked up.
    const auto user = signedInUser(s, req, r);
    if (!user) return nullptr;
    *uid = *user;
    const Json* q = s.content().question(req.params.value(QStringLiteral("questionId")));
    if (!q) reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    return q;
}

// The seeded question a report names: by "question_id", else by its "mcq_display_id".
const Json* reportedQuestion(SandboxState& s, const BodyReader& body) {
    if (const Json* q = s.content().question(body.text("question_id"))) return q;
    const QString display = body.text("mcq_display_id").trimmed();
    // An empty display id stops here; otherwise it would equal that of a question whose own
    // display id is empty.
    if (display.isEmpty()) return nullptr;
    for (const Json& q : s.content().questions())
        if (textOf(q, "mcq_display_id") == display) return &q;
    return nullptr;
}

// POST /question-report {question_id?, mcq_display_id?, question_source?, reason, details?,
// user_exam_id?}: the editors keep one open report per student, question and reason, so a
// second one is answered as already known ("deduped") instead of being filed again.
void report(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    // A body that is not an object names no question and so ends in the 404 below. The question is
    // checked before the reason: a report with both wrong gets 404, not 400.
    const Json* q = body.isObject() ? reportedQuestion(s, body) : nullptr;
    if (!q) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    const QString qid = textOf(*q, "_id");
    const QString reason = body.text("reason");
    if (!kReasons.contains(reason))
        return reply::fail(r, Status::BadRequest, QStringLiteral("reason must be one of ") + kReasons.join(QStringLiteral(", ")));
    // The comparison uses the id of the question found, not the text sent, so a report by display
    // id matches an earlier one by question id. The earlier entry is returned unchanged and the
    // new details are dropped.
    for (const Json& earlier : state().reports)
        if (textOf(earlier, "user_id") == *uid && textOf(earlier, "question_id") == qid && textOf(earlier, "reason") == reason)
            return reply::json(r, Json{{"success", true}, {"deduped", true}, {"data", earlier}});
    // Long texts are cut rather than refused: details to 1000 characters, and further down the
    // source to 40 and the attempt id to 64.
    const QString details = body.text("details").left(1000);
    // The number is the list size plus one, so the first report is "qr-1". This stays unique
    // because reports are only appended, until a reset empties the list and numbering starts
    // again.
    Json entry{{"id", "qr-" + std::to_string(state().reports.size() + 1)}, {"question_id", qid.toStdString()},
               {"mcq_display_id", textOf(*q, "mcq_display_id").toStdString()},
               {"question_source", body.text("question_source").left(40).toStdString()},
               {"reason", reason.toStdString()}, {"details", details.toStdString()},
               {"user_exam_id", body.text("user_exam_id").left(64).toStdString()},
               {"user_id", uid->toStdString()}, {"status", "received"}, {"created_at", utcNowString()}};
    state().reports.push_back(entry);
    reply::json(r, Json{{"success", true}, {"deduped", false}, {"data", entry}}, Status::Created);
}

// Declared ahead because discussionPost() calls it before its definition.
Json questionAiPostView(const Json& post, const QString& uid);

// POST /discussion/q/:questionId/post {content, parent_post_id?}: a post in the question's
// discussion (a report the server did not take arrives here as "[REPORT:<reason>] <text>").
void discussionPost(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    const Json* q = questionFor(s, req, r, &uid);
    if (!q) return;
    const BodyReader& body = req.body;
    // Blank is judged on the trimmed text, but length is measured on the text as sent, which is
    // also what gets stored: 5000 characters pass, 5001 are refused.
    if (!body.isObject() || body.text("content").trimmed().isEmpty() || body.text("content").size() > 5000)
        return reply::fail(r, Status::BadRequest, QStringLiteral("content is required"));
    Json post{{"_id", nextDiscussionPostId()}, {"question_id", textOf(*q, "_id").toStdString()},
              {"content", body.text("content").toStdString()},
              {"parent_post_id", body.has("parent_post_id") ? Json(body.text("parent_post_id").toStdString()) : Json()},
              {"author_id", uid.toStdString()}, {"user_id", uid.toStdString()}, {"created_at", utcNowString()},
              {"upvote_count", 0}, {"reply_count", 0}, {"upvoters", Json::array()}, {"reports", Json::array()}};
    // An opening post has a null parent and skips this. A reply raises the count of its direct
    // parent alone, in the book itself through the reference; posts further up the chain keep
    // theirs.
    if (post["parent_post_id"].is_string())
        for (Json& parent : discussionBook().posts)
            if (parent["_id"] == post["parent_post_id"]) parent["reply_count"] = parent.value("reply_count", 0) + 1;
    discussionBook().posts.push_back(post);
    // The broadcast is not made for one particular reader, so its view is built with an empty user
    // id; the reply below uses the author's.
    broadcastDiscussion(textOf(*q, "_id"), QStringLiteral("new_post"), Json{{"post", questionAiPostView(post, QString())}});
    reply::json(r, Json{{"success", true}, {"data", questionAiPostView(post, uid)}}, Status::Created);
}

// The post as this student sees it: whether they upvoted it, without the voter and report lists.
Json questionAiPostView(const Json& post, const QString& uid) {
    // Works on a copy, so erasing the lists here leaves the stored post with its voters and
    // reports.
    Json out = post;
    // value() returns a temporary; binding it to a const reference keeps it alive, so both
    // iterators below come from the same array.
    const Json& voters = post.value("upvoters", Json::array());
    out["did_i_upvote"] = std::find(voters.begin(), voters.end(), Json(uid.toStdString())) != voters.end();
    out.erase("upvoters");
    out.erase("reports");
    return out;
}

// The thread itself (GET /discussion/q/:questionId) is served by the discussion routes.

// GET /question/:questionId/discussion-preview: the question's discussion in brief, from the
// posts students wrote in it: its size and its three most upvoted opening posts.
void discussionPreview(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    const Json* q = questionFor(s, req, r, &uid);
    if (!q) return;
    // The thread's own count (the seeded posts included), so the preview and the thread agree.
    const std::optional<Json> thread = discussionThreadOf(s, textOf(*q, "_id"));
    const int count = thread ? thread->value("post_count", 0) : 0;
    std::vector<Json> opening;
    // A parent that is null or absent marks an opening post. Both [] lookups are on const objects
    // and need their key to exist.
    for (const Json& p : discussionBook().posts)
        if (p["question_id"] == (*q)["_id"] && discussionCountsPost(p) && !p.value("parent_post_id", Json()).is_string()) opening.push_back(p);
    // The stable sort keeps book order among equal votes: votes of 2, 5, 2 become 5, then the
    // earlier 2, then the later one.
    std::stable_sort(opening.begin(), opening.end(), [](const Json& a, const Json& b) { return a.value("upvote_count", 0) > b.value("upvote_count", 0); });
    // Who wrote each post, as the thread shows it: a faculty or AI answer is not a student's.
    bool hasAi = false;
    bool hasFaculty = false;
    // Runs over all opening posts before the cut to three, so a faculty answer ranked fifth still
    // sets its flag. A post without an author type counts as a student's.
    for (const Json& p : opening) {
        const std::string type = p.value("author_type", std::string("student"));
        hasAi = hasAi || type == "ai";
        hasFaculty = hasFaculty || type == "faculty" || type == "admin";
    }
    Json top = Json::array();
    for (std::size_t i = 0; i < opening.size() && i < 3; ++i) {
        const Json& p = opening[i];
        const QString body = QString::fromStdString(p.value("content", std::string()));
        const std::string type = p.value("author_type", std::string("student"));
        // The empty check matters because a post without an author id reads as "" and would
        // otherwise match an empty user id.
        const bool own = !uid.isEmpty() && p.value("author_id", std::string()) == uid.toStdString();
        std::string name = p.value("author_name_cached", std::string());
        // "You" wins over a cached name. The fallback "Student" is for student posts alone;
        // another author type without a cached name keeps an empty one.
        if (own) name = "You";
        else if (type == "student" && name.empty()) name = "Student";
        // The preview is cut on the QString, so 140 counts UTF-16 units, not the bytes of the
        // stored UTF-8.
        top.push_back({{"author_type", type}, {"author_name", name}, {"upvotes", p.value("upvote_count", 0)},
                       {"body_preview", body.left(140).toStdString()}});
    }
    reply::ok(r, Json{{"has_thread", count > 0}, {"thread_id", count > 0 ? Json("disc-" + textOf(*q, "_id").toStdString()) : Json()},
                      {"post_count", count}, {"has_ai_answer", hasAi}, {"has_faculty_answer", hasFaculty}, {"top_posts", top}});
}

// The pointer leads into the book itself, so changes made through it are kept. Use it within the
// request and look the post up again later.
Json* questionAiPostById(const QString& id) {
    for (Json& p : discussionBook().posts)
        if (p.value("_id", "") == id.toStdString()) return &p;
    return nullptr;
}

// POST /discussion/post/:postId/upvote: toggles the student's upvote; one's own post cannot be upvoted.
void upvote(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json* post = questionAiPostById(req.params.value(QStringLiteral("postId")));
    if (!post) return reply::fail(r, Status::NotFound, QStringLiteral("Post not found"));
    if (post->value("user_id", "") == uid->toStdString()) return reply::fail(r, Status::Forbidden, QStringLiteral("You cannot upvote your own post"));
    // On a post without this list, [] adds a null, which iterates as empty and which push_back
    // turns into an array.
    Json& voters = (*post)["upvoters"];
    auto it = std::find(voters.begin(), voters.end(), Json(uid->toStdString()));
    // Decided before the list changes, since push_back may invalidate the iterator. The count is
    // then taken from the list size: with voters a and b, a second call by b leaves a, count 1 and
    // upvoted false.
    const bool upvoted = it == voters.end();
    if (upvoted) voters.push_back(uid->toStdString());
    else voters.erase(it);
    (*post)["upvote_count"] = voters.size();
    reply::ok(r, Json{{"upvoted", upvoted}, {"upvote_count", voters.size()}});
}

// POST /discussion/post/:postId/report {reason}: one report per student and post.
void questionAiReportPost(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json* post = questionAiPostById(req.params.value(QStringLiteral("postId")));
    if (!post) return reply::fail(r, Status::NotFound, QStringLiteral("Post not found"));
    const QString reason = req.body.text("reason").trimmed();
    // The reason is trimmed first, so spaces alone count as empty and surrounding spaces do not
    // count towards the 500.
    if (reason.isEmpty() || reason.size() > 500) return reply::fail(r, Status::BadRequest, QStringLiteral("reason is required"));
    Json& reports = (*post)["reports"];
    // A repeat is a conflict here, unlike a repeated question report, which is answered as a
    // success.
    for (const Json& rep : reports)
        if (rep.value("user_id", "") == uid->toStdString()) return reply::fail(r, Status::Conflict, QStringLiteral("Already reported"));
    reports.push_back({{"user_id", uid->toStdString()}, {"reason", reason.toStdString()}});
    reply::ok(r, Json{{"reported", true}});
}

// Finds the thread or creates it on first use. An empty attempt is a key of its own
// ("user|question|"), so a chat outside an attempt stays apart from those inside one. The
// reference points into the hash: finish with it before another thread is inserted.
Json& threadOf(const QString& uid, const QString& qid, const QString& attempt) {
    const QString key = uid + QLatin1Char('|') + qid + QLatin1Char('|') + attempt;
    // The id comes from the number of threads so far, so the fifth is "dc-5". Threads are not
    // removed one by one, which keeps the ids distinct until a reset.
    if (!state().threads.contains(key))
        state().threads.insert(key, Json{{"id", "dc-" + std::to_string(state().threads.size() + 1)}, {"question_id", qid.toStdString()},
                                         {"messages", Json::array()}, {"closed_at", nullptr}});
    return state().threads[key];
}

// The tutor's answer to a doubt: the key, the reasoning of the explanation, and a pointer back to
// the student's words.
Json tutorReply(const Json& q, const QString& doubt) {
    const QString key = textOf(q, "correct_option");
    // All values go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a "%1" typed by the student or found in the explanation could be taken for a marker.
    const QString text = QStringLiteral("The answer is %1 (%2). %3 You asked: \"%4\" — check the stem for the detail that "
                                        "rules the other options out, then compare it with the explanation above.")
                             .arg(key, questionAiOptionTitle(q, key), plainText(textOf(q, "explanation")), doubt.left(200));
    // The nested braces make citations an array holding one object, the same type as the empty
    // array on the student's messages.
    return Json{{"role", "assistant"}, {"text", text.toStdString()}, {"created_at", utcNowString()},
                {"citations", Json::array({{{"type", "explanation"}, {"title", q.value("concise_source", "Faculty notes")},
                                            {"topic_name", q.value("topicName", "")}}})}};
}

// Opening a chat creates its thread if there is none and otherwise returns the messages so far.
// The attempt comes from the query here but from the body in sendMessage(), and both must name the
// same one to reach the same thread.
void openChat(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    if (questionFor(s, req, r, &uid))
        reply::ok(r, threadOf(uid, req.params.value(QStringLiteral("questionId")), req.queryValue(QStringLiteral("user_exam_id"))));
}

void sendMessage(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    const Json* q = questionFor(s, req, r, &uid);
    if (!q) return;
    const QString text = req.body.text("text").trimmed();
    if (text.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("text is required"));
    // Reached only once the text has passed, so a blank message creates no thread. The reference
    // stays valid below because tutorReply() inserts none.
    Json& thread = threadOf(uid, req.params.value(QStringLiteral("questionId")), req.body.text("user_exam_id"));
    thread["messages"].push_back({{"role", "user"}, {"text", text.toStdString()}, {"created_at", utcNowString()}, {"citations", Json::array()}});
    thread["messages"].push_back(tutorReply(*q, text));
    reply::ok(r, thread);
}

// POST /question/:questionId/ai/similar: other questions of the same topic (then chapter) as
// practice items, with options keyed by letter.
void questionAiSimilar(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    const Json* q = questionFor(s, req, r, &uid);
    if (!q) return;
    Json out = Json::array();
    // The topic pass runs first, so the chapter pass fills what is left: with two topic matches
    // and four more in the chapter, the result is those two and the first of the four.
    for (const char* level : {"topic_id", "chapter_id"})
        for (const auto& other : s.content().questions()) {
            // This leaves the inner loop only; if the topic pass already found three, the chapter
            // pass stops at its first question.
            if (out.size() >= 3) break;
            if (textOf(other, "_id") == textOf(*q, "_id") || textOf(other, level) != textOf(*q, level)) continue;
            // A question can share both topic and chapter, so the second pass would otherwise add
            // it again.
            if (std::any_of(out.begin(), out.end(), [&](const Json& g) { return g["source_id"] == other["_id"]; })) continue;
            Json options = Json::object();
            // Turns the option list into an object: value "A" with title "Iron" becomes {"A":
            // "Iron"}.
            for (const auto& o : other.value("options", Json::array())) options[o.value("value", "")] = o.value("answer_title", "");
            out.push_back({{"stem", plainText(textOf(other, "question_text")).toStdString()}, {"options", options},
                           {"correct", other.value("correct_option", "")},
                           {"explanation", plainText(textOf(other, "explanation")).toStdString()}, {"source_id", other["_id"]}});
        }
    const QString key = uid + QLatin1Char('|') + textOf(*q, "_id");
    // Read before the insert, so the first ask says false and later ones true. The flag does not
    // change the work done: the questions are gathered afresh on each ask.
    const bool cached = state().similarAsked.contains(key);
    state().similarAsked.insert(key);
    reply::ok(r, Json{{"questions", out}, {"cached", cached}});
}

// POST /exam-attempt/:userExamId/why-wrong/:questionId: why the chosen option is not the key.
void whyWrong(SandboxState& s, const Request& req, Response& r) {
    QString uid;
    const Json* q = questionFor(s, req, r, &uid);
    if (!q) return;
    AttemptBook::UserExam* ue = s.attempts().find(req.params.value(QStringLiteral("userExamId")));
    // Another student's attempt gets the same 404 as one that does not exist, so the reply does
    // not reveal that it is there.
    if (!ue || ue->userId != uid) return reply::fail(r, Status::NotFound, QStringLiteral("Attempt not found"));
    const QString qid = textOf(*q, "_id");
    const auto it = ue->answers.constFind(qid);
    // A question can have an entry in the attempt with no option selected; that counts as
    // unanswered too.
    if (it == ue->answers.constEnd() || it->selected.isEmpty())
        return reply::fail(r, Status::BadRequest, QStringLiteral("This question was not answered in the attempt"));
    const QString key = textOf(*q, "correct_option");
    const bool right = it->selected == key;
    // A correct answer gets the concise explanation, a wrong one the full one. In the wrong-answer
    // text %1 occurs twice and both places take the chosen option: choosing B when the key is D
    // gives "You chose B" and "Option B does not fit".
    const QString text = right
        ? QStringLiteral("Your answer %1 (%2) is correct. %3").arg(key, questionAiOptionTitle(*q, key), plainText(textOf(*q, "concise_explanation")))
        : QStringLiteral("You chose %1 (%2), but the answer is %3 (%4). %5 Option %1 does not fit this because it does not "
                         "explain the finding the stem leads with.")
              .arg(it->selected, questionAiOptionTitle(*q, it->selected), key, questionAiOptionTitle(*q, key), plainText(textOf(*q, "explanation")));
    // The user is not part of this key: the check above has already tied the attempt to its one
    // owner.
    const QString cacheKey = ue->id + QLatin1Char('|') + qid;
    const bool cached = state().whyWrongAsked.contains(cacheKey);
    state().whyWrongAsked.insert(cacheKey);
    reply::ok(r, Json{{"text", text.toStdString()}, {"cached", cached}, {"correct_option", key.toStdString()},
                      {"student_choice", it->selected.toStdString()}, {"is_correct", right}});
}

}  // namespace

SANDBOX_ROUTES(question_ai) {
    Router& router = server.router();
    // The handlers copy this pointer and use it long after this function has returned, so the
    // server's state must outlive them.
    SandboxState* s = &server.state();
    // Clears reports, chat threads and both sets of earlier asks together, so report and thread
    // numbers start at 1 again and the cached flags return to false.
    s->onReset([] { state() = QuestionAiState(); });
    router.add("POST", "/api/question-report", [s](const Request& q, Response& r) { report(*s, q, r); });
    router.add("POST", "/api/discussion/q/:questionId/post", [s](const Request& q, Response& r) { discussionPost(*s, q, r); });
    router.add("GET", "/api/question/:questionId/discussion-preview", [s](const Request& q, Response& r) { discussionPreview(*s, q, r); });
    router.add("POST", "/api/discussion/post/:postId/upvote", [s](const Request& q, Response& r) { upvote(*s, q, r); });
    router.add("POST", "/api/discussion/post/:postId/report", [s](const Request& q, Response& r) { questionAiReportPost(*s, q, r); });
    router.add("GET", "/api/doubt-chat/:questionId", [s](const Request& q, Response& r) { openChat(*s, q, r); });
    router.add("POST", "/api/doubt-chat/:questionId/message", [s](const Request& q, Response& r) { sendMessage(*s, q, r); });
    router.add("POST", "/api/question/:questionId/ai/similar", [s](const Request& q, Response& r) { questionAiSimilar(*s, q, r); });
    router.add("POST", "/api/exam-attempt/:userExamId/why-wrong/:questionId", [s](const Request& q, Response& r) { whyWrong(*s, q, r); });
}
