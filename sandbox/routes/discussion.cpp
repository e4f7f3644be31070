// The discussion threads: look-ups by display id and thread id (creating a question's thread on
// request), post lists in three orders, posting (review hold for outside links, the MCQ snapshot
// of the opening post), related threads, view counts, the stream state of an AI answer, and the
// offline-draft paths. A student's opening post gets an AI answer streamed into the room chunk by
// chunk (a switch stalls it), and a peer answers a few seconds later, so the demo sees both
// arrive live.
#include <map>
#include <set>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTimer>

#include "sandbox/routes/discussion_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

// Hub that carries live events to the discussion rooms. It is null until setDiscussionHub runs at
// route registration, and broadcastDiscussion does nothing while it is null, so code that posts or
// edits needs no check of its own.
SocketIoHub* gHub = nullptr;

// A UTC time `minutes` before now, as ISO text with milliseconds. Stored times are compared as
// plain strings in sorting, in the "days" filter and in the search for the oldest doubt, so they
// must keep one fixed-width UTC form; a local time or a form without milliseconds would break
// those orders without any error.
std::string agoText(int minutes) { return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODateWithMs).toStdString(); }
// Derives the thread id from the question id, so a question's thread needs no stored mapping:
// "q-card-003" gives "disc-q-card-003". byId reverses this by cutting five characters off the
// front, so the prefix and that cut must change together.
std::string threadIdOf(const QString& qid) { return "disc-" + qid.toStdString(); }

// An unknown user gives an empty name, not a failure. Posts copy the name into author_name_cached
// when they are made, so a later change to the account doesn't reach posts that already exist.
QString userName(SandboxState& s, const QString& uid) {
    const Json* u = s.accounts().user(uid);
    return u ? textOf(*u, "fullname").trimmed() : QString();
}

// Starting point of the posts made here, with the fields that views and counts read later. It
// takes the next post number on each call, so call it once per post that is really wanted. An
// empty `uid` gives an empty user_id, which is how AI posts are marked. Callers adjust the copy
// first and append it to the book afterwards.
Json basePost(const QString& qid, const QString& uid, const std::string& type, const QString& name, const QString& content) {
    return Json{{"_id", nextDiscussionPostId()}, {"question_id", qid.toStdString()}, {"thread_id", threadIdOf(qid)},
                {"user_id", uid.toStdString()}, {"author_id", uid.toStdString()}, {"author_type", type},
                {"author_name_cached", name.toStdString()}, {"content", content.toStdString()}, {"created_at", utcNowString()},
                {"updated_at", utcNowString()}, {"parent_post_id", nullptr}, {"depth", 0}, {"reply_count", 0}, {"upvote_count", 0},
                {"reaction_counts", Json::object()}, {"streaming", false}, {"upvoters", Json::array()}, {"reports", Json::array()}};
}

// Linear look-up by display id; case and blanks around the requested id don't matter. The result
// points into the content store and is null when nothing matches, so callers must check it before
// they dereference it.
const Json* questionByDisplay(SandboxState& s, const QString& display) {
    for (const Json& q : s.content().questions())
        if (textOf(q, "mcq_display_id").compare(display.trimmed(), Qt::CaseInsensitive) == 0) return &q;
    return nullptr;
}

// The demo student's own doubt with a peer's reply and faculty's answer, and the two inbox rows
// they left (unread), so the Community tab's inbox has something to show from the start.
void seedDemoInbox(SandboxState& s) {
    // The whole inbox story hangs on this one question. When the content lacks it, nothing is
    // seeded, and the posts and their two inbox rows are left out together.
    const QString qid = QStringLiteral("q-card-008");
    const Json* q = s.content().question(qid);
    if (!q) return;
    DiscussionBook& b = discussionBook();
    Json doubt = basePost(qid, QStringLiteral("u-demo"), "student", QStringLiteral("Dr. Asha Menon"),
                          QStringLiteral("Why are all four pillars started together in HFrEF instead of one drug at a time until each reaches its target dose?"));
    // The three ages (260, 200 and 120 minutes) put the doubt first, the peer's reply next and the
    // faculty answer last. The rows are appended in that same order, because the inbox is read
    // from the back to show the newest first.
    doubt["created_at"] = doubt["updated_at"] = agoText(260);
    doubt["upvote_count"] = 3;
    // Set by hand because these posts bypass createPost, which otherwise raises the count on the
    // top-level post. It has to match the single reply built below, whose parent_post_id names
    // this doubt and whose depth is 1.
    doubt["reply_count"] = 1;
    Json peer = basePost(qid, QStringLiteral("u-c04"), "student", userName(s, QStringLiteral("u-c04")),
                         QStringLiteral("Because each of the four cuts mortality within weeks: waiting months for an ARNI at full dose before adding the SGLT2 inhibitor loses that benefit."));
    peer["created_at"] = peer["updated_at"] = agoText(200);
    peer["parent_post_id"] = doubt["_id"];
    peer["depth"] = 1;
    peer["upvote_count"] = 2;
    Json faculty = basePost(qid, QStringLiteral("u-fac1"), "faculty", QStringLiteral("Dr. Meera Pillai"),
                            QStringLiteral("**Start all four early, titrate together.** The ARNI, the beta-blocker, the MRA and the SGLT2 inhibitor act on different pathways, and low doses of all four beat a full dose of one."));
    faculty["created_at"] = faculty["updated_at"] = agoText(120);
    faculty["upvote_count"] = 5;
    // Here the posts are copied into the book, so changes to `doubt`, `peer` or `faculty` after
    // this line wouldn't reach the stored records.
    for (const Json& p : {doubt, peer, faculty}) b.posts.push_back(p);
    // Builds an inbox row of the same shape as addInboxItem does, with the display id taken from
    // the question, since these posts carry no mcq_display_id_cached. The row id joins post id and
    // owner, so one post can give rows to different students without a clash.
    const auto row = [&](const Json& post, const char* kind) {
        b.inbox.push_back(Json{{"_id", "inbox-" + post.value("_id", std::string()) + "-u-demo"}, {"user_id", "u-demo"}, {"type", kind},
                               {"post_id", post["_id"]}, {"question_id", qid.toStdString()}, {"mcq_display_id", (*q).value("mcq_display_id", "")},
                               {"actor_name", post["author_name_cached"]}, {"snippet", post["content"]}, {"created_at", post["created_at"]}, {"read", false}});
    };
    row(peer, "reply");
    row(faculty, "faculty_answer");
}

// The seeded conversation: a student's doubt, faculty's answer and the AI's, on questions the
// demo student answers wrongly in the seeded attempts. Each post is about its own question: its
// stem, its options and its explanation. The AI's closing note names the question's own key.
void seed(SandboxState& s) {
    // Runs at registration and on reset, and many handlers call it again. The `seeded` flag makes
    // the repeats free, and it is set before any post is added, so the work is done once per book.
    DiscussionBook& b = discussionBook();
    if (b.seeded) return;
    b.seeded = true;
    // One row of the seeded talk. `minutesAgo` becomes the creation time, so a smaller number is a
    // newer post. AI rows leave `uid` and `name` empty, as the live AI answers do.
    struct Seed { const char* qid; const char* uid; const char* type; const char* name; const char* content; int minutesAgo; int upvotes; };
    // The AI answer's note: the idea the question turns on and what to revise.
    struct AiNote { const char* qid; const char* keyConcept; const char* nextStep; };
    const AiNote notes[] = {{"q-card-003", "The 300 rule", "Revise reading the heart rate off the ECG grid"}};
    const Seed seeds[] = {
        {"q-card-003", "u-c02", "student", "Dr. Fatima Sheikh", "Why 75 and not 50? I took each large square as a third of a second, so four of them made the R–R interval longer than a second.", 340, 4},
        {"q-card-003", "u-fac1", "faculty", "Dr. Meera Pillai", "At 25 mm/s a large square is 0.2 s, not a third: four large squares are 0.8 s, and 300 divided by 4 gives a heart rate of 75/min. Counting small squares gives the same: 20 of them, and 1500 divided by 20 is 75.", 300, 9},
        {"q-card-003", "", "ai", "", "Four large squares at 25 mm/s make an R–R interval of 0.8 s, so the ventricular rate is 60 / 0.8 = 75/min (option B); the 300 rule, 300 divided by the large squares, says the same.", 290, 3},
        {"q-card-004", "u-c03", "student", "Dr. Karthik Rao", "How do I tell papillary muscle rupture from a VSD at the bedside? Both give a new pansystolic murmur.", 180, 2},
        {"q-card-004", "u-fac1", "faculty", "Dr. Meera Pillai", "A VSD murmur is loud with a thrill at the left sternal edge and a step-up in oxygen saturation in the right ventricle; papillary rupture gives flash pulmonary oedema and a soft murmur.", 150, 6},
        {"q-neph-002", "u-c05", "student", "Dr. Arjun Nair", "Are the subepithelial spikes specific for membranous nephropathy or can lupus look the same?", 90, 1},
    };
    for (const Seed& sd : seeds) {
        // Rows whose question is missing from the loaded content are skipped one by one; the
        // others are still seeded.
        const Json* q = s.content().question(QString::fromLatin1(sd.qid));
        if (!q) continue;
        Json p = basePost(QString::fromLatin1(sd.qid), QString::fromLatin1(sd.uid), sd.type, QString::fromUtf8(sd.name), QString::fromUtf8(sd.content));
        p["created_at"] = agoText(sd.minutesAgo);
        p["updated_at"] = p["created_at"];
        p["upvote_count"] = sd.upvotes;
        if (std::string(sd.type) == "student") { p["author_tier"] = "scholar"; p["author_badge_emoji"] = "📘"; }
        // The seeded poll starts with votes but no voters: 3 + 5 + 1 make the 9 in total_votes,
        // and the empty voters object leaves the demo student free to vote. votePoll raises an
        // option's count and the total together, so the two must agree from the start.
        if (std::string(sd.qid) == "q-neph-002")
            p["poll"] = Json{{"question", "Which finding settles membranous nephropathy over lupus nephritis?"},
                             {"options", Json::array({Json{{"text", "Spikes on silver stain"}, {"votes", 3}},
                                                      Json{{"text", "PLA2R-positive deposits"}, {"votes", 5}},
                                                      Json{{"text", "Full-house immunofluorescence"}, {"votes", 1}}})},
                             {"correct_index", 1}, {"total_votes", 9}, {"voters", Json::object()}};
        // The note is matched to the AI post by question id, and the option letter is read from
        // the question itself, so it follows the content when the key changes there. An AI post
        // without a matching note simply gets no ai_metadata.
        if (std::string(sd.type) == "ai")
            for (const AiNote& n : notes)
                if (std::string(n.qid) == sd.qid)
                    p["ai_metadata"] = Json{{"correct_option_letter", q->value("correct_option", "")}, {"key_concept", n.keyConcept}, {"next_step", n.nextStep}};
        b.posts.push_back(p);
    }
    seedDemoInbox(s);
}

// Posts of one thread in stored order, held, deleted and streaming ones included; callers filter
// as they need. The key may be a thread id or a question id: "disc-q-card-003" and "q-card-003"
// find the same posts, and a concept thread is found by its thread id. The pointers lead into the
// book's own list, so use them before anything is appended to it.
QList<Json*> postsOf(const QString& threadKey) {
    QList<Json*> out;
    for (Json& p : discussionBook().posts)
        if (p.value("thread_id", "") == threadKey.toStdString() || p.value("question_id", "") == threadKey.toStdString()) out << &p;
    return out;
}

// Finds a post by id with a scan of the book, null when there is none. As with postsOf, the
// pointer lets callers change the stored post in place, but it shouldn't be kept across an append
// or a reset; the timers below look the post up again by id for that reason.
Json* postById(const QString& id) {
    for (Json& p : discussionBook().posts)
        if (p.value("_id", "") == id.toStdString()) return &p;
    return nullptr;
}

// A poll as this student sees it: the counts, and the student's own vote (never the others').
Json pollView(const Json& poll, const QString& uid) {
    Json out = poll;
    const Json& voters = poll.value("voters", Json::object());
    // -1 stands for "not voted". The `contains` check has to come first, because reading a missing
    // key of a const object is not allowed in this JSON library.
    out["my_vote_index"] = voters.is_object() && voters.contains(uid.toStdString()) ? voters[uid.toStdString()] : Json(-1);
    // The voters map ties user ids to choices, so it is removed once the student's own vote has
    // been read from it.
    out.erase("voters");
    return out;
}

// The post as this student sees it.
Json postView(const Json& post, const QString& uid) {
    // Works on a copy, so the stored post keeps its bookkeeping. Lists that name other students
    // (upvoters, reports, reactions_by) are read first for this student's share and then erased.
    // Broadcasts pass an empty `uid`, which gives a view with no personal vote or reaction and so
    // suits a whole room.
    Json out = post;
    const Json& voters = post.value("upvoters", Json::array());
    out["did_i_upvote"] = std::find(voters.begin(), voters.end(), Json(uid.toStdString())) != voters.end();
    out.erase("upvoters");
    out.erase("reports");
    const Json& by = post.value("reactions_by", Json::object());
    out["my_reaction"] = by.is_object() && by.contains(uid.toStdString()) ? by[uid.toStdString()] : Json();
    out.erase("reactions_by");
    if (post.contains("poll") && post["poll"].is_object()) out["poll"] = pollView(post["poll"], uid);
    out.erase("thread_id");
    out.erase("author_id");
    return out;
}

// A held post is seen by its author alone.
bool visibleTo(const Json& p, const QString& uid) {
    // The held flag may be absent, which means public. An empty `uid` belongs to nobody signed in,
    // so it doesn't open another student's held post.
    return !p.value("hidden_pending_review", false) || p.value("user_id", "") == uid.toStdString();
}

// Returns the thread's stored extras (views, followers, label) by reference and creates them with
// defaults on first use, so a mere read of a thread also leaves a record behind. Changes through
// the reference are kept. It is meant for question threads; concept threads are written with more
// fields by createConcept.
Json& threadMeta(const std::string& threadId) {
    Json& threads = discussionBook().threads;
    if (!threads.contains(threadId)) threads[threadId] = Json{{"views", 0}, {"followers", Json::array()}, {"label", ""}};
    return threads[threadId];
}

// Computes the thread summary afresh from the posts on each call, so counts can't drift from the
// stored posts; just the views, followers and label come from threadMeta. `uid` matters solely for
// "following", and callers without a student pass an empty one.
Json threadRecord(SandboxState& s, const Json& q, const QString& uid) {
    const QString qid = textOf(q, "_id");
    const std::string tid = threadIdOf(qid);
    Json& meta = threadMeta(tid);
    int count = 0, upvotes = 0;
    bool faculty = false, ai = false;
    std::string best, last;
    const Json* op = nullptr;  // the doubt: the first top-level student post
    // A separate pass, because the opening post is picked by the earliest created_at and not by
    // its place in the list. Replies have a string parent id and are passed over. With no student
    // post `op` stays null, and the op_ fields below become null or empty.
    for (Json* p : postsOf(qid))
        if (p->value("author_type", "") == "student" && !p->value("parent_post_id", Json()).is_string() &&
            (!op || p->value("created_at", std::string()) < op->value("created_at", std::string())))
            op = p;
    std::set<std::string> people;
    for (Json* p : postsOf(qid)) {
        // Posts still streaming, held for review or deleted add nothing to the count, upvotes,
        // flags or last time. A thread that has none but such posts reports post_count 0, which
        // the lists use to leave it out.
        if (!discussionCountsPost(*p)) continue;
        ++count;
        // People are gathered in a set, so several posts by one student count once. AI posts have
        // an empty string as user_id, so the AI adds one participant however many posts it has.
        if (p->value("user_id", Json()).is_string()) people.insert(p->value("user_id", std::string()));
        upvotes += p->value("upvote_count", 0);
        faculty = faculty || p->value("author_type", "") == "faculty";
        ai = ai || p->value("author_type", "") == "ai";
        if (p->value("is_accepted_answer", false)) best = p->value("_id", "");
        last = std::max(last, p->value("created_at", std::string()));
    }
    const Json& followers = meta["followers"];
    // For the three seeded posts on "q-card-003" this gives post_count 3 and total_upvotes 4 + 9 +
    // 3 = 16. The thread is hot through its upvotes (16 is at least 10) although it has fewer than
    // four posts, and its status is "faculty_answered", because faculty outranks the AI in that
    // choice.
    Json t{{"_id", tid}, {"question_id", qid.toStdString()}, {"kind", "mcq"}, {"mcq_display_id", q.value("mcq_display_id", "")},
           {"question_text_cached", q.value("question_text", "")}, {"topic_name_cached", q.value("topicName", "")},
           {"label", meta.value("label", "")}, {"post_count", count}, {"total_upvotes", upvotes}, {"has_faculty_answer", faculty},
           {"has_ai_answer", ai}, {"thread_has_faculty", faculty},
           {"following", std::find(followers.begin(), followers.end(), Json(uid.toStdString())) != followers.end()},
           {"followers_count", followers.size()}, {"views", meta.value("views", 0)},
           {"best_post_id", best.empty() ? Json() : Json(best)}, {"last_post_at", last.empty() ? Json() : Json(last)},
           {"status", faculty ? "faculty_answered" : ai ? "ai_only" : "awaiting"},
           {"op_post_id", op ? (*op)["_id"] : Json()}, {"op_user_id", op ? (*op)["user_id"] : Json()},
           {"op_name", op ? op->value("author_name_cached", Json("")) : Json("")}, {"participant_count", people.size()},
           // A thread is hot once it draws a crowd.
           {"is_hot", count >= 4 || upvotes >= 10}};
    (void)s;
    return t;
}

// A reply of the AI tutor to a doubt, built from the question's own key and explanation.
QString aiAnswer(const Json& q) {
    // Compares the key with each option's "value" to find the title to quote. When no option
    // matches, the title stays empty and the sentence is still built. The explanation is turned
    // into plain text before the cut to 600 characters, so the cut can't fall inside markup.
    const QString key = textOf(q, "correct_option");
    QString title;
    for (const Json& o : q.value("options", Json::array()))
        if (textOf(o, "value") == key) title = plainText(textOf(o, "answer_title"));
    return QStringLiteral("The answer is %1 (%2). %3").arg(key, title, plainText(textOf(q, "explanation")).left(600));
}

void addInboxItem(const std::string& ownerId, const QString& fromUid, const char* kind, const Json& post);

// A student's opening doubt: the AI starts its answer in the room, writes it chunk by chunk and
// finishes it (unless the switch stalls it after the start); a peer adds a post later. The
// asker's inbox gets a row for each answer ("ai_answer" once the AI has finished, "reply" for
// the peer's).
void answerDoubt(SandboxServer& server, const Json& q, const QString& askerUid) {
    // Everything is prepared now and delivered by timers later. The lambdas hold copies of the
    // question, the ids and the words, since the references passed in may be gone when they fire.
    // `&server` is the timers' context object, so they don't fire once the server has been
    // destroyed.
    DiscussionBook& b = discussionBook();
    // Remembers which book this answer belongs to. A reset raises the generation, and each timer
    // compares the two numbers and gives up on a mismatch; without that, an answer begun before a
    // reset would turn up in the freshly seeded thread.
    const int gen = b.generation;
    const QString qid = textOf(q, "_id");
    // The id and creation time are taken now, before the start delay, so the answer is numbered
    // ahead of the peer's post and dated to the moment of the doubt.
    Json ai = basePost(qid, QString(), "ai", QString(), QString());
    // While this flag is set, discussionCountsPost leaves the answer out, so thread counts and
    // "has_ai_answer" change when the last timer clears it and not when the text starts to appear.
    ai["streaming"] = true;
    ai["user_id"] = "";
    ai["mcq_display_id_cached"] = q.value("mcq_display_id", "");
    const std::string id = ai["_id"];
    const QString full = aiAnswer(q);
    QStringList words = full.split(QLatin1Char(' '));
    QTimer::singleShot(b.aiStartMs, &server, [&server, gen, qid, ai, id, words, q, askerUid] {
        DiscussionBook& book = discussionBook();
        if (book.generation != gen) return;
        book.posts.push_back(ai);
        broadcastDiscussion(qid, QStringLiteral("ai_start"), Json{{"post", postView(ai, QString())}});
        // The switch is read when the answer starts, not when the doubt is posted. A stalled
        // answer stays in the book with empty text and its streaming flag on, and no chunk timers
        // are created.
        if (book.aiStalled) return;
        // Rounds up to groups of six words: 13 words give (13 + 5) / 6 = 3 chunks of 6, 6 and 1.
        // The loop below runs one step further, to i = 3, and that extra tick finishes the answer.
        const int chunks = int((words.size() + 5) / 6);
        for (int i = 0; i <= chunks; ++i) {
            // The timers are all set at once with growing delays, so order comes from the delay:
            // at 100 ms a chunk, 3 chunks land at 100, 200 and 300 ms and the finish at 400 ms. A
            // later change of aiChunkMs doesn't alter an answer already under way.
            QTimer::singleShot(book.aiChunkMs * (i + 1), &server, [gen, qid, id, words, i, chunks, q, askerUid] {
                DiscussionBook& bk = discussionBook();
                if (bk.generation != gen) return;
                // Looked up again on each tick, because posts appended in the meantime may have
                // moved the records and a stored pointer would then be stale.
                Json* post = postById(QString::fromStdString(id));
                if (!post) return;
                if (i < chunks) {
                    // Words were split at single spaces, so each chunk but the last gets a
                    // trailing space. Joined in order, the deltas give back the full text exactly,
                    // which lets a client append them without thinking about gaps.
                    const QString delta = words.mid(i * 6, 6).join(QLatin1Char(' ')) + (i + 1 < chunks ? QStringLiteral(" ") : QString());
                    (*post)["content"] = post->value("content", std::string()) + delta.toStdString();
                    (*post)["updated_at"] = utcNowString();
                    broadcastDiscussion(qid, QStringLiteral("ai_chunk"), Json{{"post_id", id}, {"delta", delta.toStdString()}});
                    return;
                }
                (*post)["streaming"] = false;
                (*post)["ai_metadata"] = Json{{"correct_option_letter", textOf(q, "correct_option").toStdString()},
                                              {"key_concept", textOf(q, "topicName").toStdString()},
                                              {"next_step", ("Revise " + textOf(q, "subtopicName")).toStdString()}};
                // Sent after the flag is cleared and the metadata is set, so this event carries
                // the finished post. A client that missed some chunks gets the whole text here.
                broadcastDiscussion(qid, QStringLiteral("ai_response"), Json{{"post", postView(*post, QString())}});
                // The asker's inbox row is written at the end so that its snippet holds the full
                // answer. The empty sender can't equal a real asker's id, so the rule against
                // notifying oneself doesn't drop it.
                addInboxItem(askerUid.toStdString(), QString(), "ai_answer", *post);
            });
        }
    });
    // The peer's timer doesn't depend on the AI's: it starts with the doubt and fires even when
    // the AI is stalled. Its post is built when the timer fires, so its id and time are those of
    // its arrival.
    QTimer::singleShot(b.peerReplyMs, &server, [&server, gen, qid, q, askerUid] {
        if (discussionBook().generation != gen) return;
        Json peer = basePost(qid, QStringLiteral("u-c01"), "student", userName(server.state(), QStringLiteral("u-c01")),
                             QStringLiteral("Good doubt. I missed this too: the explanation's first line is the key, and the AI's summary above matches it."));
        peer["author_tier"] = "helper";
        peer["author_badge_emoji"] = "🤝";
        peer["mcq_display_id_cached"] = q.value("mcq_display_id", "");
        discussionBook().posts.push_back(peer);
        broadcastDiscussion(qid, QStringLiteral("new_post"), Json{{"post", postView(peer, QString())}});
        addInboxItem(askerUid.toStdString(), textOf(peer, "user_id"), "reply", peer);
    });
}

// Tells whether the text has at least one web link that doesn't begin with this server's own
// origin. A match ends at a blank or a closing bracket, so the target of a Markdown link is taken
// without its bracket. With an empty origin any link counts as outside, so the post is held rather
// than let through.
bool hasOutsideLink(const QString& content, const QString& origin) {
    static const QRegularExpression link(QStringLiteral("https?://[^\\s)]+"));
    auto it = link.globalMatch(content);
    while (it.hasNext()) {
        const QString url = it.next().captured(0);
        if (origin.isEmpty() || !url.startsWith(origin)) return true;
    }
    return false;
}

// The inbox of `ownerId` gets a row for a reply or a mention by someone else.
void addInboxItem(const std::string& ownerId, const QString& fromUid, const char* kind, const Json& post) {
    // Nobody is notified of their own post, and posts without an owner, such as the AI's, have no
    // inbox. So a reply to an AI post passes through here without adding a row.
    if (ownerId.empty() || ownerId == fromUid.toStdString()) return;
    // The row copies the snippet, the actor's name and the time from the post as it is now. A
    // later edit or deletion of the post leaves those copies as they are.
    discussionBook().inbox.push_back(Json{{"_id", "inbox-" + post.value("_id", std::string()) + "-" + ownerId}, {"user_id", ownerId},
                                          {"type", kind}, {"post_id", post["_id"]}, {"question_id", post["question_id"]},
                                          {"mcq_display_id", post.value("mcq_display_id_cached", Json(""))},
                                          {"actor_name", post["author_name_cached"]}, {"snippet", post["content"]},
                                          {"created_at", post["created_at"]}, {"read", false}});
}

// The owner of the row is the author of the post being answered directly, not the author of the
// thread. A reply to a reply therefore notifies the writer of that reply.
void noteInbox(const Json& parent, const QString& fromUid, const char* kind, const Json& post) {
    addInboxItem(parent.value("user_id", std::string()), fromUid, kind, post);
}

// "@handle" (as the mention strip inserts it), "@First Last" or "@first" names a student: by
// the handle, else by the start of their name.
void noteMentions(const QString& content, const QString& fromUid, const Json& post) {
    // The pattern takes one word after the @, so of "@First Last" just "First" is looked up, and
    // the name match below works on the start of the name. The word must begin with a letter,
    // which is why trimming its final dots and hyphens can't leave it empty and match everyone.
    static const QRegularExpression at(QStringLiteral("@([A-Za-z][A-Za-z0-9_.\\-]*)"));
    // The state is kept in the book because this function gets no server. It is set at
    // registration and again after a reset; while it is null, mentions are skipped.
    SandboxState* s = discussionBook().state;
    if (!s) return;
    auto it = at.globalMatch(content);
    while (it.hasNext()) {
        QString token = it.next().captured(1).toLower();
        while (token.endsWith(QLatin1Char('.')) || token.endsWith(QLatin1Char('-'))) token.chop(1);  // the sentence's full stop
        for (const Json& u : s->accounts().users()) {
            // Names are compared without their title, so "@asha" can match a name stored as "Dr.
            // Asha ...". Handle and name are both put in lower case, as the token was.
            const QString name = textOf(u, "fullname").toLower().remove(QStringLiteral("dr. "));
            const QString handle = textOf(u, "username").toLower();
            if (handle != token && !name.startsWith(token)) continue;
            addInboxItem(textOf(u, "_id").toStdString(), fromUid, "mention", post);
            // One mention notifies one student: the first in account order whose handle or name
            // fits. Without the break, a short first name would notify everyone whose name starts
            // with it.
            break;
        }
    }
}

// The pictures (three at most) and the voice note a post carries.
void attachPostMedia(Json& post, const BodyReader& body) {
    // An "images" key with an empty list still sets an empty array, while a missing key leaves the
    // field off the post. Pictures after the third are dropped without an error, and long
    // addresses are cut to 2000 characters.
    if (body.has("images")) {
        Json images = Json::array();
        for (const QString& i : body.texts("images"))
            if (images.size() < 3) images.push_back(i.left(2000).toStdString());
        post["images"] = images;
    }
    // Length and transcript are stored just when there is an audio address, so a post can't carry
    // a duration with nothing to play. The length is held to 0 to 180 seconds, the same limit
    // uploadAudio applies.
    if (const QString audio = body.text("audio_url"); !audio.isEmpty()) {
        post["audio_url"] = audio.left(2000).toStdString();
        post["audio_duration_seconds"] = body.clampedInteger("audio_duration_seconds", 0, 0, 180);
        post["audio_transcript"] = body.text("audio_transcript").left(2000).toStdString();
    }
}

// One new top-level post in a question's thread, broadcast to its room. Answers the envelope of
// the post-creation calls.
void createPost(SandboxServer& server, const Json& q, const QString& uid, const BodyReader& body, Response& r) {
    // The steps are: check the text, link a reply to its parent, notify, add label, media and
    // poll, decide on the review hold, then store, broadcast and answer. Refusals come before
    // anything is stored or counted, so a refused request leaves the thread's posts and counts as
    // they were.
    SandboxState& s = server.state();
    const QString content = body.text("content").trimmed();
    if (content.isEmpty() || content.size() > 5000)
        return reply::json(r, Json{{"success", false}, {"message", "Post must be 1 to 5000 characters"}}, Status::BadRequest);
    const QString qid = textOf(q, "_id");
    // True while the thread has no student post yet. It must be worked out before the new post is
    // stored, or the post would find itself and no doubt would count as opening. Faculty and AI
    // posts don't matter here; a post with no author_type is taken as a student's.
    bool opening = true;
    for (Json* p : postsOf(qid))
        if (p->value("author_type", "student") == "student") opening = false;
    Json post = basePost(qid, uid, "student", userName(s, uid), content);
    post["mcq_display_id_cached"] = q.value("mcq_display_id", "");
    const QString parentId = body.text("parent_post_id");
    if (!parentId.isEmpty()) {
        // The parent must belong to this same question. An id from another thread gets the same
        // answer as a missing one, so replies can't join two threads.
        Json* parent = postById(parentId);
        if (!parent || parent->value("question_id", "") != qid.toStdString())
            return reply::json(r, Json{{"success", false}, {"message", "The post you reply to is gone"}}, Status::NotFound);
        opening = false;
        post["parent_post_id"] = parentId.toStdString();
        // Depth is capped at 3 for display: replies below a post of depth 3 are stored with depth
        // 3 as well. The true nesting stays in parent_post_id, which is what the climb below and
        // postReplies follow.
        post["depth"] = std::min(3, parent->value("depth", 0) + 1);
        // Climbs from the parent to the top-level post, since that is where reply_count is kept.
        // With A at depth 0 and B a reply to A, a reply to B raises A's count and not B's. If a
        // link in the chain is missing, `top` becomes null and the count is skipped.
        Json* top = parent;
        while (top && top->value("parent_post_id", Json()).is_string()) top = postById(QString::fromStdString((*top)["parent_post_id"].get<std::string>()));
        if (top) (*top)["reply_count"] = top->value("reply_count", 0) + 1;
        noteInbox(*parent, uid, "reply", post);
    }
    noteMentions(content, uid, post);
    const QString label = body.text("label");
    // A reference into the stored thread record, so the label set below is kept. threadMeta
    // creates the record if this is the thread's first use.
    Json& meta = threadMeta(threadIdOf(qid));
    static const QStringList labels{"concept", "option", "strategy", "mnemonic", "case", "resource", "bug_report", "concept_doubt",
                                    "option_confusion", "exam_strategy", "case_discussion"};
    // A label belongs to the thread and is given once, by its opening post. Labels outside the
    // list are ignored without an error, and later posts can't replace one that is already set.
    if (opening && labels.contains(label) && meta.value("label", "").empty()) meta["label"] = label.toStdString();
    attachPostMedia(post, body);
    if (body.has("poll")) {
        const BodyReader poll = body.object("poll");
        Json options = Json::array();
        // An option is its text, or an object with "text".
        const Json listed = poll.list("options");
        // Blank options are dropped, text is cut to 200 characters, and options after the sixth
        // are ignored. An entry that is neither text nor object turns into an empty string and
        // falls out the same way.
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const Json& o = listed[i];
            const QString t = o.is_string()   ? QString::fromStdString(o.get<std::string>())
                              : o.is_object() ? BodyReader(o, QStringLiteral("poll.options[%1]").arg(i)).text("text")
                                              : QString();
            if (!t.trimmed().isEmpty() && options.size() < 6) options.push_back(Json{{"text", t.trimmed().left(200).toStdString()}, {"votes", 0}});
        }
        // A poll needs two usable options. With fewer, the post is still made, just without a
        // poll.
        if (options.size() >= 2) {
            const int correct = int(poll.integer("correct_index", -1, -1'000'000, 1'000'000));
            // The correct index is checked against the options that were kept: with two options, 0
            // and 1 stand and 2 becomes -1, the value for "no correct answer given". Votes, total
            // and voters start empty together, as votePoll expects.
            post["poll"] = Json{{"question", poll.text("question").left(300).toStdString()}, {"options", options},
                                {"correct_index", correct >= 0 && correct < int(options.size()) ? correct : -1}, {"total_votes", 0}, {"voters", Json::object()}};
        }
    }
    // A held post is stored and shown to its author, but it isn't broadcast, isn't counted in the
    // thread and gets no AI answer. The flag must be set before the post is appended, because the
    // book keeps a copy.
    const bool held = hasOutsideLink(content, s.origin());
    if (held) post["hidden_pending_review"] = true;
    // After this append, earlier pointers such as `parent` may be stale, so the work on the parent
    // is finished above. The thread record in the answer is computed below this line and therefore
    // includes the new post.
    discussionBook().posts.push_back(post);
    const Json view = postView(post, uid);
    // Every reader of the room gets the post as it is made, a reply too (its parent id says
    // where it goes), the sender's other devices included.
    if (!held) broadcastDiscussion(qid, QStringLiteral("new_post"), Json{{"post", view}});
    Json data{{"post", view}, {"thread", threadRecord(s, q, uid)}, {"hidden", held}};
    Json out{{"success", true}, {"data", data}};
    if (held) out["message"] = "Posted — under brief review before going public.";
    reply::json(r, out);
    // The answers are started last, when the reply to the student is already filled in. Just a
    // public, top-level first doubt gets them; later posts and replies would otherwise each set
    // off another AI answer.
    if (!held && opening && parentId.isEmpty()) answerDoubt(server, q, uid);
}

// Looks up the question and fills in the 404 itself when it is missing. On null the response is
// complete, so the caller must return without writing to it again.
const Json* questionOr404(SandboxState& s, const QString& id, Response& r) {
    const Json* q = s.content().question(id);
    if (!q) reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    return q;
}

void byMcqId(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);  // the look-up may create the thread: signed-in only
    if (!uid) return;
    seed(s);
    const Json* q = questionByDisplay(s, req.params.value(QStringLiteral("displayId")));
    if (!q) return reply::fail(r, Status::NotFound, QStringLiteral("No MCQ with that display id"));
    // threadRecord is what brings the thread into being: its call to threadMeta stores the default
    // record if there was none. The same value is then sent under two names, "thread" and
    // "discussion".
    const Json thread = threadRecord(s, *q, *uid);
    reply::ok(r, Json{{"thread", thread}, {"discussion", thread}, {"question_id", (*q)["_id"]}});
}

void conceptById(const QString& id, Response& r);

void byId(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const QString id = req.params.value(QStringLiteral("id"));
    // Concept threads have ids of their own and no question behind them, so they are handed over
    // before the "disc-" prefix is looked at. For the rest, "disc-q-card-003" is cut to
    // "q-card-003" and looked up in the content.
    if (id.startsWith(QLatin1String("concept-"))) return conceptById(id, r);
    const Json* q = id.startsWith(QLatin1String("disc-")) ? s.content().question(id.mid(5)) : nullptr;
    if (!q) return reply::fail(r, Status::NotFound, QStringLiteral("Thread not found"));
    reply::ok(r, Json{{"thread", threadRecord(s, *q, *uid)}, {"question_full", *q}});
}

// GET /discussion/q/:questionId?sort=new|oldest|top&limit=|page=: the thread's posts. "page"
// pages by 20 (the review sheet, whose flat list shows replies beside the posts), "limit" caps
// one page (the thread screen, at most 50; its replies come from the replies route).
void questionPosts(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const Json* q = questionOr404(s, req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    const QString sort = req.queryValue(QStringLiteral("sort"));
    const bool paged = req.query.hasQueryItem(QStringLiteral("page"));
    // A missing or unreadable page turns into 0 and is raised to 1. The upper bound keeps the
    // start offset small: even page 1000 begins at 19980.
    const int page = std::clamp(req.queryValue(QStringLiteral("page")).toInt(), 1, 1000);
    const int limit = paged ? 20 : std::clamp(req.query.hasQueryItem(QStringLiteral("limit")) ? req.queryValue(QStringLiteral("limit")).toInt() : 50, 1, 50);
    std::vector<Json> mine;
    // Copies the posts this student may see, so sorting leaves the stored order alone. Replies are
    // included just in paged mode; in the other mode they are left out and "total" counts
    // top-level posts.
    for (Json* p : postsOf(textOf(*q, "_id")))
        if (visibleTo(*p, *uid) && (paged || !p->value("parent_post_id", Json()).is_string())) mine.push_back(*p);
    // Newest first unless asked otherwise. In "top" order, posts with equal upvotes fall through
    // to the newest-first rule, and the stable sort keeps stored order for equal times. The same
    // rules appear in conceptPosts, so change both together.
    std::stable_sort(mine.begin(), mine.end(), [&](const Json& a, const Json& b) {
        if (sort == QLatin1String("top") && a.value("upvote_count", 0) != b.value("upvote_count", 0))
            return a.value("upvote_count", 0) > b.value("upvote_count", 0);
        if (sort == QLatin1String("oldest")) return a.value("created_at", "") < b.value("created_at", "");
        return a.value("created_at", "") > b.value("created_at", "");
    });
    Json posts = Json::array();
    // Page 3 of 20 starts at index 40. A page past the end never enters the loop and gives an
    // empty list with the true total, so a client can tell the end from an error.
    for (std::size_t i = std::size_t(page - 1) * limit; i < mine.size() && int(posts.size()) < limit; ++i) posts.push_back(postView(mine[i], *uid));
    const Json discussion = mine.empty() ? Json() : threadRecord(s, *q, *uid);
    reply::ok(r, Json{{"discussion", discussion}, {"posts", posts}, {"total", mine.size()}, {"question_full", *q}});
}

void postV4(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const Json* q = questionOr404(s, req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    const BodyReader& body = req.body;
    // This path refuses a body that isn't an object before createPost, which gives a clearer
    // message than the complaint about an empty text that would follow.
    if (!body.isObject()) return reply::json(r, Json{{"success", false}, {"message", "expected a JSON object"}}, Status::BadRequest);
    createPost(server, *q, *uid, body, r);
}

// The offline-draft paths: "/discussion" {question_id, body_html} opens a post in the question's
// thread; "/discussion/by-mcq-id/:displayId/post" {content} posts to the thread of a display id.
void draftNewThread(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const BodyReader& body = req.body;
    const Json* q = s.content().question(body.text("question_id"));
    if (!q) return reply::json(r, Json{{"success", false}, {"message", "question_id is required"}}, Status::BadRequest);
    // Rebuilds the draft as the body createPost expects. HTML is reduced to plain text first, so
    // the length limit and the link check see the text that will be stored. Just the content is
    // passed on, so a label, poll or picture in the draft is not taken. `fields` must outlive the
    // call, as the reader is built over it.
    const Json fields{{"content", plainText(body.text("body_html")).toStdString()}};
    createPost(server, *q, *uid, BodyReader(fields, QString()), r);
}

void draftByMcq(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const Json* q = questionByDisplay(s, req.params.value(QStringLiteral("displayId")));
    if (!q) return reply::fail(r, Status::NotFound, QStringLiteral("No MCQ with that display id"));
    createPost(server, *q, *uid, req.body, r);
}

void related(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const Json* q = questionOr404(s, req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    Json items = Json::array();
    for (const Json& other : s.content().questions()) {
        // Compares topic ids, and questions that have none share the empty default and so count as
        // one topic. The question itself is left out.
        if (other["_id"] == (*q)["_id"] || other.value("topic_id", "") != q->value("topic_id", "")) continue;
        // A cheap look before the summary is built: questions without a stored post are skipped,
        // and the loop stops at five, taken in content order and not by activity.
        if (postsOf(textOf(other, "_id")).isEmpty()) continue;
        items.push_back(threadRecord(s, other, *uid));
        if (items.size() >= 5) break;
    }
    reply::ok(r, Json{{"items", items}});
}

// POST /discussion/q/:questionId/follow and /unfollow: the student's follow of the thread.
void follow(SandboxServer& server, const Request& req, Response& r, bool on) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const Json* q = questionOr404(s, req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    // A reference to the stored list, so changes last. Both directions check the list first, which
    // makes repeated calls harmless: a second follow adds no duplicate, and an unfollow without a
    // follow removes nothing.
    Json& followers = threadMeta(threadIdOf(textOf(*q, "_id")))["followers"];
    const Json me(uid->toStdString());
    const auto at = std::find(followers.begin(), followers.end(), me);
    if (on && at == followers.end()) followers.push_back(me);
    if (!on && at != followers.end()) followers.erase(at);
    reply::ok(r, Json{{"following", on}, {"followers_count", followers.size()}});
}

void views(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const Json* q = questionOr404(s, req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    Json& meta = threadMeta(threadIdOf(textOf(*q, "_id")));
    // Each call adds one view, with no check for repeat visits by the same student.
    meta["views"] = meta.value("views", 0) + 1;
    reply::ok(r, Json{{"views", meta["views"]}});
}

void streamState(SandboxServer& server, const Request& req, Response& r) {
    if (!signedInUser(server.state(), req, r)) return;
    // Lets a client read the text so far when it missed room events: "streaming" tells whether
    // more is to come, and updated_at moves with each chunk. It works for any post id, and
    // ordinary posts simply answer that they aren't streaming.
    const Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!p) return reply::fail(r, Status::NotFound, QStringLiteral("Post not found"));
    reply::ok(r, Json{{"content", p->value("content", "")}, {"streaming", p->value("streaming", false)}, {"updated_at", p->value("updated_at", "")}});
}

void questionLite(SandboxServer& server, const Request& req, Response& r) {
    if (!signedInUser(server.state(), req, r)) return;
    const Json* q = questionOr404(server.state(), req.params.value(QStringLiteral("questionId")), r);
    if (!q) return;
    reply::ok(r, Json{{"question", *q}});
}

// GET /discussion/counts?question_ids=a,b: the visible posts of each known question (ids
// percent-encoded one by one; at most 200 a call).
void discussionCounts(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    Json data = Json::object();
    // The list is split while still percent-encoded, and each id is decoded afterwards. A comma
    // inside an id arrives as %2C and so doesn't cut that id in two; decoding first would lose the
    // difference.
    const QStringList ids = req.query.queryItemValue(QStringLiteral("question_ids"), QUrl::FullyEncoded).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.size() > 200) return reply::fail(r, Status::BadRequest, QStringLiteral("at most 200 ids"));
    for (const QString& raw : ids) {
        const QString id = QUrl::fromPercentEncoding(raw.toUtf8());
        // Unknown ids are left out of the answer, while a known question without visible posts is
        // reported as 0. An id sent twice gives one entry, because the result is keyed by id.
        if (!s.content().question(id)) continue;
        int n = 0;
        for (Json* p : postsOf(id)) n += discussionCountsPost(*p) ? 1 : 0;
        data[id.toStdString()] = n;
    }
    reply::ok(r, data);
}

// GET /discussion/trending[?days=n] and /discussion/my: thread summaries of the questions that
// have visible posts, busiest first; "days" keeps threads with a post in that many days, "my"
// those the student posted in; "topic" and "label" narrow them to one topic or label.
void threadList(SandboxServer& server, const Request& req, Response& r, bool mine) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const int days = std::clamp(req.queryValue(QStringLiteral("days")).toInt(), 0, 365);
    // An empty `since` means no time limit, which is the case when "days" is missing, unreadable
    // or 0. Seven days become 7 * 24 * 60 = 10080 minutes, and the resulting text is compared
    // directly with last_post_at.
    const std::string since = days > 0 ? agoText(days * 24 * 60) : std::string();
    const QString topic = req.queryValue(QStringLiteral("topic"));
    const QString label = req.queryValue(QStringLiteral("label"));
    std::vector<Json> items;
    for (const Json& q : s.content().questions()) {
        bool joined = false;
        for (Json* p : postsOf(textOf(q, "_id"))) joined = joined || p->value("user_id", "") == uid->toStdString();
        // Tested before threadRecord so that "my" doesn't build summaries of threads it will drop.
        if (mine && !joined) continue;
        Json t = threadRecord(s, q, *uid);
        if (t.value("post_count", 0) == 0) continue;
        if (!topic.isEmpty() && textOf(t, "topic_name_cached") != topic) continue;
        if (!label.isEmpty() && textOf(t, "label") != label) continue;
        if (!since.empty() && t.value("last_post_at", Json()).is_string() && t["last_post_at"].get<std::string>() < since) continue;
        items.push_back(t);
    }
    // Sorting comes before the cut to 30, so the busiest threads are kept; the stable sort leaves
    // ties in content order.
    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) { return a.value("post_count", 0) > b.value("post_count", 0); });
    Json out = Json::array();
    for (std::size_t i = 0; i < items.size() && i < 30; ++i) out.push_back(items[i]);
    reply::ok(r, Json{{"items", out}});
}

// GET /discussion/search?q=&sort=relevance|upvotes|recent|posts[&has_faculty=true][&has_ai=true]:
// threads whose display id, question, topic or a post match the words; a display id alone is
// a direct match. Open to anyone (no sign-in), as the thread lists are public.
void search(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    seed(s);
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    // Queries under two characters answer an empty result instead of an error, so a search box can
    // send each keystroke.
    if (q.size() < 2) return reply::ok(r, Json{{"results", Json::array()}, {"total", 0}, {"search_type", "keyword"}});
    const QString sort = req.queryValue(QStringLiteral("sort"));
    const bool faculty = req.queryValue(QStringLiteral("has_faculty")) == QLatin1String("true");
    const bool ai = req.queryValue(QStringLiteral("has_ai")) == QLatin1String("true");
    const Json* direct = questionByDisplay(s, q);
    std::vector<std::pair<int, Json>> hits;
    for (const Json& question : s.content().questions()) {
        // When the query is exactly a display id, all other questions are skipped and the words no
        // longer decide anything. The filters and the need for a visible post still apply, so even
        // a direct match can give no result.
        if (direct && question["_id"] != (*direct)["_id"]) continue;
        Json t = threadRecord(s, question, QString());
        if (t.value("post_count", 0) == 0) continue;
        if ((faculty && !t.value("has_faculty_answer", false)) || (ai && !t.value("has_ai_answer", false))) continue;
        int score = direct ? 100 : 0;
        const QString hay = (textOf(t, "question_text_cached") + QLatin1Char(' ') + textOf(t, "topic_name_cached")).toLower();
        // Each query word found in the question or topic gives 2 points, and each post containing
        // the whole query gives 1 more. For "heart rate" with both words in the question and two
        // posts holding the phrase, the score is 2 + 2 + 1 + 1 = 6. Words match inside longer
        // words too.
        for (const QString& word : q.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) score += hay.contains(word) ? 2 : 0;
        for (Json* p : postsOf(textOf(question, "_id"))) {
            const QString content = textOf(*p, "content");
            const int at = int(content.toLower().indexOf(q.toLower()));
            // Held posts must not add to the score or appear as a snippet, since this route
            // answers anyone.
            if (at < 0 || p->value("hidden_pending_review", false)) continue;
            ++score;
            // The first matching post becomes the preview. The snippet begins up to 30 characters
            // before the match and runs for at most 120; a match at position 10 starts it at 0,
            // because a negative start is raised to zero.
            if (!t.contains("matching_post")) t["matching_post"] = Json{{"_id", (*p)["_id"]}, {"snippet", content.mid(std::max(0, at - 30), 120).toStdString()}};
        }
        if (score > 0) hits.emplace_back(score, t);
    }
    // The chosen order replaces the score completely, and any other value of "sort" falls back to
    // it. Equal hits stay in content order.
    std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
        if (sort == QLatin1String("upvotes")) return a.second.value("total_upvotes", 0) > b.second.value("total_upvotes", 0);
        if (sort == QLatin1String("posts")) return a.second.value("post_count", 0) > b.second.value("post_count", 0);
        if (sort == QLatin1String("recent")) return a.second.value("last_post_at", Json("")).dump() > b.second.value("last_post_at", Json("")).dump();
        return a.first > b.first;
    });
    Json results = Json::array();
    // At most 20 results are sent, but "total" counts all hits, so a client can say that there are
    // more.
    for (std::size_t i = 0; i < hits.size() && i < 20; ++i) results.push_back(hits[i].second);
    reply::ok(r, Json{{"results", results}, {"total", hits.size()}, {"search_type", direct ? "mcq_id" : "keyword"}});
}

// What an inbox row says: who did what.
QString inboxSummary(const Json& item) {
    const QString who = textOf(item, "actor_name");
    // Reads "kind", while the stored rows hold "type"; inbox copies one into the other before it
    // calls this. An unrecognised kind is worded as a reply.
    const std::string kind = item.value("kind", "reply");
    if (kind == "mention") return who + QStringLiteral(" mentioned you");
    if (kind == "faculty_answer") return who + QStringLiteral(" answered your doubt");
    if (kind == "ai_answer") return QStringLiteral("The AI tutor answered your doubt");
    return who + QStringLiteral(" replied to you");
}

// The thread behind an inbox row: its reply count, faculty presence, the post's upvotes and the
// reader's own doubt.
void addThreadMetrics(SandboxState& s, const Json& q, const QString& uid, Json& item) {
    const Json t = threadRecord(s, q, uid);
    // The opening post isn't a reply, so one is taken off the count: three visible posts give 2.
    // The floor at 0 covers a thread whose posts are all held, deleted or streaming.
    item["thread_reply_count"] = std::max(0, t.value("post_count", 0) - 1);
    item["thread_has_faculty"] = t.value("has_faculty_answer", false);
    // Upvotes are read from the post as it is now, unlike the snippet and name in the row, which
    // date from when the row was written.
    if (const Json* post = postById(textOf(item, "post_id"))) item["post_upvotes"] = post->value("upvote_count", 0);
    for (Json* p : postsOf(textOf(q, "_id")))
        if (p->value("user_id", "") == uid.toStdString() && !p->value("is_deleted", false)) {
            // The first of the student's posts in stored order, which is their earliest in this
            // thread. A student who was merely mentioned has none, and the field is then absent.
            item["doubt_snippet"] = (*p)["content"];
            break;
        }
}

// GET /discussion/inbox?limit=&topic=&label=: the student's replies and mentions, newest first;
// "topic" keeps one topic's threads, "label" threads of that label.
void inbox(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const int limit = std::clamp(req.query.hasQueryItem(QStringLiteral("limit")) ? req.queryValue(QStringLiteral("limit")).toInt() : 30, 1, 100);
    const QString topic = req.queryValue(QStringLiteral("topic"));
    const QString label = req.queryValue(QStringLiteral("label"));
    Json items = Json::array();
    const Json& all = discussionBook().inbox;
    // Rows are appended as things happen, so walking from the back gives the newest first without
    // a sort. The limit counts accepted rows, so rows of other students or topics don't use it up.
    for (auto it = all.rbegin(); it != all.rend() && int(items.size()) < limit; ++it) {
        if (it->value("user_id", "") != uid->toStdString()) continue;
        const QString qid = textOf(*it, "question_id");
        const Json* q = s.content().question(qid);
        const Json meta = threadMeta(threadIdOf(qid));
        if (!topic.isEmpty() && (!q || textOf(*q, "topicName") != topic)) continue;
        if (!label.isEmpty() && meta.value("label", "") != label.toStdString()) continue;
        // A copy is reshaped for the client, and the stored row stays as it was. "kind" must be
        // set before inboxSummary reads it.
        Json item = *it;
        item.erase("user_id");
        item["kind"] = item.value("type", "reply");
        item["summary"] = inboxSummary(item).toStdString();
        if (q) addThreadMetrics(s, *q, *uid, item);
        item["createdAt"] = item["created_at"];
        // No time of reading is stored, so a row that has been read reports its creation time here
        // and an unread one reports null. Clients can rely on null or not null, but not on the
        // time itself.
        item["read_at"] = item.value("read", false) ? item["created_at"] : Json();
        item["discussion_id"] = threadIdOf(qid);
        item["topic_name_cached"] = q ? (*q).value("topicName", "") : "";
        item["dedupe_key"] = item["_id"];
        items.push_back(item);
    }
    reply::ok(r, Json{{"items", items}});
}

// POST /discussion/inbox/mark-read {notification_ids?}: those (or, without ids, all) are read.
void markRead(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    // Without a list, every row is marked read.
    const bool listed = body.has("notification_ids");
    const QStringList ids = body.texts("notification_ids");
    int marked = 0;
    for (Json& item : discussionBook().inbox) {
        if (item.value("user_id", "") != uid->toStdString()) continue;
        if (listed && !ids.contains(textOf(item, "_id"))) continue;
        // Added before the flag is set, so "marked" counts rows that were really unread. A
        // repeated call answers 0.
        marked += !item.value("read", false);
        item["read"] = true;
    }
    reply::ok(r, Json{{"marked", marked}});
}

// GET /discussion/inbox/unread-count: the student's inbox rows not yet read.
void unreadCount(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    int count = 0;
    for (const Json& item : discussionBook().inbox) count += item.value("user_id", "") == uid->toStdString() && !item.value("read", false);
    reply::ok(r, Json{{"count", count}});
}

// GET /discussion/post/:postId/replies: the replies under a top-level post, oldest first, at
// any depth.
void postReplies(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    const QString top = req.params.value(QStringLiteral("postId"));
    if (!postById(top)) return reply::fail(r, Status::NotFound, QStringLiteral("Post not found"));
    // Ids already known to lie under the top post. It starts with the post itself, and each
    // accepted reply is added, so replies to replies are found in a single pass. With post-5 on
    // top, post-6 answering it and post-7 answering post-6, post-7 is accepted because post-6 went
    // in just before.
    QSet<QString> under{top};
    Json out = Json::array();
    for (const Json& p : discussionBook().posts) {  // posts are stored in creation order
        const Json parent = p.value("parent_post_id", Json());
        // A held reply that this student can't see isn't added to the set, so the answers below it
        // are hidden as well instead of appearing without their parent.
        if (!parent.is_string() || !under.contains(QString::fromStdString(parent.get<std::string>())) || !visibleTo(p, *uid)) continue;
        under.insert(QString::fromStdString(p.value("_id", std::string())));
        out.push_back(postView(p, *uid));
    }
    reply::ok(r, Json{{"replies", out}});
}

// Refusal with a fixed `code` for the client to branch on next to the readable message. It just
// fills in the response; the handler still has to return.
void discussionRefuse(Response& r, Status status, const char* code, const char* message) {
    reply::json(r, Json{{"success", false}, {"code", code}, {"message", message}}, status);
}

// POST /discussion/post/:postId/react {emoji}: one reaction per student and post; the same
// emoji again takes it back. The thumbs-up count is the post's upvotes.
void react(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!p) return discussionRefuse(r, Status::NotFound, "NOT_FOUND", "Post not found");
    const QString emoji = req.body.text("emoji");
    static const QStringList allowed{QStringLiteral("👍"), QStringLiteral("\u2764\uFE0F"), QStringLiteral("🎉"), QStringLiteral("🤔"), QStringLiteral("🚀")};
    // Checked before the post is touched, so reaction_counts can't gain keys from free text sent
    // by a client.
    if (!allowed.contains(emoji)) return discussionRefuse(r, Status::BadRequest, "BAD_EMOJI", "Unknown reaction");
    Json& mine = (*p)["reactions_by"];
    if (!mine.is_object()) mine = Json::object();
    const std::string me = uid->toStdString();
    const std::string before = mine.value(me, std::string());
    Json& counts = (*p)["reaction_counts"];
    if (!counts.is_object()) counts = Json::object();
    // The old reaction is taken off before the new one is added, so a student counts once. With
    // two thumbs-up, one of them by this student, a switch to the rocket leaves one of each. A
    // count that reaches zero loses its key, so clients see just the reactions in use.
    if (!before.empty()) {
        const int n = counts.value(before, 1) - 1;
        if (n <= 0) counts.erase(before); else counts[before] = n;
        mine.erase(me);
    }
    // Sending the same emoji again gives an empty `now`, and then nothing is added back: the
    // removal above is the whole effect.
    const std::string now = emoji.toStdString() == before ? std::string() : emoji.toStdString();
    if (!now.empty()) {
        counts[now] = counts.value(now, 0) + 1;
        mine[me] = now;
    }
    (*p)["upvote_count"] = counts.value("👍", 0);
    Json data{{"my_reaction", now.empty() ? Json() : Json(now)}, {"reaction_counts", counts}, {"upvote_count", (*p)["upvote_count"]}};
    // The room gets the counts alone. Whose reaction it was goes just to the caller, in
    // my_reaction.
    broadcastDiscussion(QString::fromStdString(p->value("question_id", std::string())), QStringLiteral("react_toggled"),
                        Json{{"post_id", (*p)["_id"]}, {"reaction_counts", counts}, {"upvote_count", (*p)["upvote_count"]}});
    reply::ok(r, data);
}

// POST /discussion/post/:postId/vote-poll {option_index}: one vote per student and poll; the
// room hears the new counts.
void votePoll(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!p || !p->contains("poll") || !(*p)["poll"].is_object()) return discussionRefuse(r, Status::NotFound, "NOT_FOUND", "Poll not found");
    Json& poll = (*p)["poll"];
    const BodyReader& body = req.body;
    const int index = int(body.integer("option_index", -1, -1, 1000));
    // The -1 passed as default makes a missing index fail this check instead of counting as a vote
    // for the first option.
    if (index < 0 || index >= int(poll["options"].size())) return discussionRefuse(r, Status::BadRequest, "BAD_OPTION", "No such option");
    if (!poll["voters"].is_object()) poll["voters"] = Json::object();
    // A vote is final: a second one is refused with 409, even for the same option. This check must
    // come before the counts change, or a repeated tap would be counted twice.
    if (poll["voters"].contains(uid->toStdString())) return discussionRefuse(r, Status::Conflict, "ALREADY_VOTED", "You have already voted");
    poll["voters"][uid->toStdString()] = index;
    // Voter, option count and total change together and nothing in between can return early, so
    // the votes and the total stay in step.
    poll["options"][std::size_t(index)]["votes"] = poll["options"][std::size_t(index)].value("votes", 0) + 1;
    poll["total_votes"] = poll.value("total_votes", 0) + 1;
    // The event has the new counts but not the voters or the index chosen. The caller's own choice
    // comes back through pollView in the reply.
    broadcastDiscussion(QString::fromStdString(p->value("question_id", std::string())), QStringLiteral("poll_voted"),
                        Json{{"post_id", (*p)["_id"]}, {"options", poll["options"]}, {"total_votes", poll["total_votes"]}});
    reply::ok(r, Json{{"poll", pollView(poll, *uid)}});
}

// POST /discussion/post/:postId/report {reason, notes?}: never one's own post.
void reportPost(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!p) return discussionRefuse(r, Status::NotFound, "NOT_FOUND", "Post not found");
    // Tested before the reason is read, so an author gets SELF_REPORT whatever else the body
    // holds. Accepted reports are appended to the stored post, and postView strips them from what
    // students receive.
    if (p->value("user_id", "") == uid->toStdString()) return discussionRefuse(r, Status::Forbidden, "SELF_REPORT", "You can't report your own post");
    const BodyReader& body = req.body;
    static const QStringList reasons{"spam", "inappropriate", "off_topic", "other"};
    const QString reason = body.text("reason");
    if (!reasons.contains(reason)) return discussionRefuse(r, Status::BadRequest, "BAD_REASON", "Unknown reason");
    (*p)["reports"].push_back(Json{{"by", uid->toStdString()}, {"reason", reason.toStdString()}, {"notes", body.text("notes").left(500).toStdString()}});
    reply::ok(r, Json{{"reported", true}});
}

// Guard shared by delete and edit. On false it has already written the refusal (404 for no post,
// 403 for another's), so the caller must return at once; on true the pointer is known to be
// non-null.
bool ownPostOr403(const Json* p, const QString& uid, Response& r) {
    if (!p) { discussionRefuse(r, Status::NotFound, "NOT_FOUND", "Post not found"); return false; }
    if (p->value("user_id", "") != uid.toStdString()) { discussionRefuse(r, Status::Forbidden, "FORBIDDEN", "Only the author may change this post"); return false; }
    return true;
}

// DELETE /discussion/post/:postId[?undo=true]: the author's own post; undo within 24 hours.
void deletePost(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!ownPostOr403(p, *uid, r)) return;
    const QString qid = QString::fromStdString(p->value("question_id", std::string()));
    if (req.queryValue(QStringLiteral("undo")) == QLatin1String("true")) {
        // A post that isn't deleted has no deleted_at, so parsing gives an invalid time and the
        // undo is refused in the same way as one that comes too late. Exactly 24 hours still
        // passes, because the test is for more than that.
        const QDateTime at = QDateTime::fromString(QString::fromStdString(p->value("deleted_at", std::string())), Qt::ISODateWithMs);
        if (!at.isValid() || at.secsTo(QDateTime::currentDateTimeUtc()) > 24 * 3600) return discussionRefuse(r, Status::Gone, "UNDO_EXPIRED", "Undo window has expired");
        // Removed before the broadcast below, so the view sent to the room no longer carries the
        // deletion mark.
        p->erase("deleted_at");
        // Open screens show the post as a tombstone: the whole record brings it back there.
        if (!p->value("parent_post_id", Json()).is_string())
            broadcastDiscussion(qid, QStringLiteral("new_post"), Json{{"post", postView(*p, QString())}});
        return reply::ok(r, Json{{"restored", true}});
    }
    (*p)["deleted_at"] = utcNowString();
    // Deletion just sets a time on the record. The post stays in the book, which is what makes the
    // undo possible and keeps its replies linked to a parent; counts drop it through
    // discussionCountsPost.
    broadcastDiscussion(qid, QStringLiteral("post_deleted"), Json{{"post_id", (*p)["_id"]}});
    reply::ok(r, Json{{"deleted", true}});
}

// PATCH /discussion/post/:postId {text_content, tag?}: the author's own post, within 7 days.
void editPost(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    Json* p = postById(req.params.value(QStringLiteral("postId")));
    if (!ownPostOr403(p, *uid, r)) return;
    // A deleted post has to be restored before it can be changed. The order of the checks decides
    // which refusal a client sees: ownership, then deletion, then age, then the text.
    if (!p->value("deleted_at", std::string()).empty()) return discussionRefuse(r, Status::Conflict, "POST_DELETED", "This post has been deleted");
    const QDateTime created = QDateTime::fromString(QString::fromStdString(p->value("created_at", std::string())), Qt::ISODateWithMs);
    // The age limit applies when the creation time can be parsed; an unreadable time doesn't block
    // the edit.
    if (created.isValid() && created.secsTo(QDateTime::currentDateTimeUtc()) > 7 * 24 * 3600)
        return discussionRefuse(r, Status::Forbidden, "EDIT_WINDOW_EXPIRED", "Posts older than 7 days can't be edited");
    const BodyReader& body = req.body;
    const QString text = body.text("text_content").trimmed();
    // The lower limit here is 5 characters, stricter than the single character createPost accepts,
    // so a very short post can't be saved again unchanged.
    if (text.size() < 5 || text.size() > 5000) return discussionRefuse(r, Status::BadRequest, "BAD_TEXT", "Post must be 5 to 5000 characters");
    (*p)["content"] = text.toStdString();
    (*p)["tag"] = body.text("tag").isEmpty() ? Json() : Json(body.text("tag").left(200).toStdString());
    (*p)["is_edited"] = true;
    (*p)["edited_at"] = utcNowString();
    // Sends the changed fields and not the whole post, so a client should merge them into the
    // record it holds and keep its own vote and reaction.
    broadcastDiscussion(QString::fromStdString(p->value("question_id", std::string())), QStringLiteral("post_edited"),
                        Json{{"post_id", (*p)["_id"]}, {"content", (*p)["content"]}, {"edited_at", (*p)["edited_at"]}});
    reply::ok(r, Json{{"post", postView(*p, *uid)}});
}

// POST /__sandbox/discussion {ai_stalled?, ai_start_ms?, ai_chunk_ms?, peer_reply_ms?}: the
// AI answer's pace (or a stall after its start) and the delay of the peer's post.
void discussionSwitch(const Request& req, Response& r) {
    const BodyReader& body = req.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("expected a JSON object"));
    DiscussionBook& b = discussionBook();
    // Keys left out keep their current value, since that value is passed as the default, so an
    // empty object simply reads the settings. The two start delays are used when a doubt is
    // posted; the stall and the chunk pace are read when the AI starts. A reset replaces the book
    // and with it these settings.
    b.aiStalled = body.flag("ai_stalled", b.aiStalled);
    const auto ms = [&](const char* key, int& into) { into = int(body.integer(key, into, 1, 600000)); };
    ms("ai_start_ms", b.aiStartMs);
    ms("ai_chunk_ms", b.aiChunkMs);
    ms("peer_reply_ms", b.peerReplyMs);
    reply::ok(r, Json{{"ai_stalled", b.aiStalled}, {"ai_start_ms", b.aiStartMs}, {"ai_chunk_ms", b.aiChunkMs}, {"peer_reply_ms", b.peerReplyMs}});
}

// ---- Topics, today's challenge, reputation and the leaderboard ----

// GET /discussion/topics?limit=: the topics of threads with visible posts, busiest first.
void topics(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const int limit = std::clamp(req.query.hasQueryItem(QStringLiteral("limit")) ? req.queryValue(QStringLiteral("limit")).toInt() : 12, 1, 50);
    // A list searched by hand instead of a map: topics stay in the order they are first met, and
    // the stable sort then keeps that order among equal counts.
    std::vector<std::pair<std::string, int>> counts;
    for (const Json& q : s.content().questions()) {
        const Json t = threadRecord(s, q, QString());
        if (t.value("post_count", 0) == 0) continue;
        const std::string topic = t.value("topic_name_cached", "");
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == topic; });
        // Counts threads, not posts. A topic with one thread of ten posts has 1 and ranks below a
        // topic with two short threads.
        if (it == counts.end()) counts.emplace_back(topic, 1);
        else ++it->second;
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json out = Json::array();
    for (std::size_t i = 0; i < counts.size() && int(i) < limit; ++i) out.push_back(Json{{"topic", counts[i].first}, {"thread_count", counts[i].second}});
    reply::ok(r, Json{{"topics", out}});
}

// GET /discussion/challenge/today: the thread whose students' doubts have waited longest without
// a faculty answer; none when every doubt is answered.
void challengeToday(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    if (!signedInUser(s, req, r)) return;
    // Stays null when no thread qualifies, and the answer then has a null challenge, which is a
    // normal result and not an error.
    Json best;
    std::string oldest;
    int doubts = 0;
    for (const Json& q : s.content().questions()) {
        const Json t = threadRecord(s, q, QString());
        if (t.value("post_count", 0) == 0 || t.value("has_faculty_answer", false)) continue;
        int students = 0;
        std::string first;
        // Counts the students' public posts and finds the earliest. Times are compared as text,
        // and the empty start value is replaced by the first time met, since an empty string would
        // otherwise win each comparison.
        for (Json* p : postsOf(textOf(q, "_id")))
            if (p->value("author_type", "") == "student" && !p->value("hidden_pending_review", false)) {
                ++students;
                first = first.empty() ? p->value("created_at", "") : std::min(first, p->value("created_at", std::string()));
            }
        // A thread replaces the current best just when its first doubt is strictly older, so ties
        // stay with the earlier question. Among the seeded threads, "q-neph-002" is the one
        // without a faculty answer, so it is chosen with one doubt, about 90 minutes old at
        // seeding.
        if (students == 0 || (!oldest.empty() && first >= oldest)) continue;
        oldest = first;
        doubts = students;
        best = Json{{"question_id", t["question_id"]}, {"mcq_display_id", t["mcq_display_id"]}, {"topic_name_cached", t["topic_name_cached"]},
                    {"question_text_cached", plainText(textOf(t, "question_text_cached")).toStdString()}, {"post_count", doubts}};
    }
    reply::ok(r, Json{{"challenge", best}});
}

// A contributor's activity: seeded history (threads older than this sandbox) plus every post
// in the thread store.
struct Activity {
    // `received` gathers upvotes and other reactions to the student's posts. The last two fields
    // count answers given to the student, and they don't enter the score.
    int posts = 0, bestAnswers = 0, received = 0, facultyAnswers = 0, aiHelpful = 0;
};

// Adds up activity per user id in two passes over the book: first what students wrote and
// received, then the faculty and AI answers in their threads. It is recomputed on each call, so a
// new vote shows at once. A student without history gets a zeroed entry on first use.
std::map<std::string, Activity> contributorActivity() {
    struct History { const char* uid; int posts, best, received; };
    // The older threads of the cohort; "u-guest-41" signed up with an e-mail address only.
    static const History history[] = {
        {"u-c01", 55, 9, 240}, {"u-c02", 41, 6, 188}, {"u-c03", 28, 3, 97}, {"u-c05", 19, 2, 64}, {"u-c07", 12, 1, 31},
        {"u-c09", 7, 0, 12},   {"u-c04", 9, 1, 22},   {"u-guest-41", 6, 0, 9}, {"u-c11", 2, 0, 1}, {"u-demo", 3, 0, 6},
    };
    std::map<std::string, Activity> out;
    for (const History& h : history) out[h.uid] = Activity{h.posts, h.best, h.received, 0, 0};
    const Json& posts = discussionBook().posts;
    for (const Json& p : posts) {
        const std::string uid = p.value("user_id", "");
        if (uid.empty() || p.value("author_type", "") != "student" || p.value("is_deleted", false)) continue;
        Activity& a = out[uid];
        ++a.posts;
        a.bestAnswers += p.value("is_accepted_answer", false) ? 1 : 0;
        a.received += p.value("upvote_count", 0);
        // Reactions other than the thumbs-up are added on top of the upvotes. The thumbs-up is
        // skipped because react already stores it as upvote_count, and counting it here would
        // double it.
        const Json& reactions = p.value("reaction_counts", Json::object());
        if (reactions.is_object())
            for (auto it = reactions.begin(); it != reactions.end(); ++it)
                if (it.key() != "👍" && it.value().is_number()) a.received += it.value().get<int>();
    }
    // Answers the student got in the threads they asked in.
    for (const Json& p : posts) {
        const std::string type = p.value("author_type", "");
        if (type != "faculty" && type != "ai") continue;
        // A set, so a student with several posts in the thread is credited once per answer. An
        // answer counts for all students who posted there, not just for the one who opened the
        // thread.
        std::set<std::string> askers;
        for (Json* other : postsOf(textOf(p, "question_id")))
            if (other->value("author_type", "") == "student") askers.insert(other->value("user_id", ""));
        for (const std::string& uid : askers) {
            if (uid.empty()) continue;
            // Faculty answers count as they are, while an AI answer needs at least one upvote to
            // count as helpful.
            if (type == "faculty") ++out[uid].facultyAnswers;
            else if (p.value("upvote_count", 0) > 0) ++out[uid].aiHelpful;
        }
    }
    return out;
}

// Example: "u-c02" has 41 older posts, 6 best answers and 188 received, and the seeded doubt adds
// one post and 4 upvotes. That gives 42 * 5 + 6 * 25 + 192 * 2 = 210 + 150 + 384 = 744.
int discussionScoreOf(const Activity& a) { return a.posts * 5 + a.bestAnswers * 25 + a.received * 2; }

// Tested from the highest bound down, and each bound belongs to its own tier: 500 is a mentor, 499
// a scholar. The 744 points worked out above give "mentor". New tiers must be inserted in falling
// order, or a lower one would catch the score first.
const char* tierOf(int score) {
    if (score >= 1000) return "sage";
    if (score >= 500) return "mentor";
    if (score >= 250) return "scholar";
    if (score >= 100) return "helper";
    if (score >= 20) return "contributor";
    return "newcomer";
}

// Badges are independent of one another and can be held together. The 42 posts, 6 best answers,
// 192 received and 744 points of the example earn all four. The "scholar" badge depends on the
// number of posts and is separate from the tier of the same name.
Json badgesOf(const Activity& a) {
    Json out = Json::array();
    if (a.posts >= 25) out.push_back("scholar");
    if (a.bestAnswers > 0) out.push_back("best_answer");
    if (a.received >= 100) out.push_back("helping_hand");
    if (discussionScoreOf(a) >= 700) out.push_back("community_pillar");
    return out;
}

// The contributor as the leaderboard names them: first and last name from the account (the
// title dropped); the e-mail address is never sent to other students.
Json contributorOf(SandboxState& s, const std::string& uid) {
    // A first word that ends in a dot is taken as a title. Then the last word becomes the last
    // name and the rest the first: "Dr. A B C" gives "A B" and "C". A single word stays the first
    // name with an empty last name, and a user without a name gives two empty strings.
    QStringList words = userName(s, QString::fromStdString(uid)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first().endsWith(QLatin1Char('.'))) words.removeFirst();
    const QString last = words.size() > 1 ? words.takeLast() : QString();
    return Json{{"_id", uid}, {"firstname", words.join(QLatin1Char(' ')).toStdString()}, {"lastname", last.toStdString()}};
}

// Contributors from the highest score down. The map delivers them by user id and the sort is
// stable, so equal scores are in id order and ranks don't jump between calls. Both the leaderboard
// and reputation use this list, which keeps their positions consistent.
std::vector<std::pair<std::string, Activity>> ranked() {
    const auto activity = contributorActivity();
    std::vector<std::pair<std::string, Activity>> out(activity.begin(), activity.end());
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return discussionScoreOf(a.second) > discussionScoreOf(b.second); });
    return out;
}

// GET /discussion/leaderboard?limit=: contributors by score.
void leaderboard(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    if (!signedInUser(s, req, r)) return;
    const int limit = std::clamp(req.query.hasQueryItem(QStringLiteral("limit")) ? req.queryValue(QStringLiteral("limit")).toInt() : 50, 1, 100);
    Json items = Json::array();
    for (const auto& [uid, a] : ranked()) {
        if (int(items.size()) >= limit) break;
        // Here "user_id" is an object with the id and the two name parts, unlike the plain string
        // of that name in posts.
        items.push_back(Json{{"user_id", contributorOf(s, uid)}, {"score", discussionScoreOf(a)}, {"badge_tier", tierOf(discussionScoreOf(a))}, {"post_count", a.posts}});
    }
    reply::ok(r, Json{{"items", items}});
}

// GET /discussion/user/:userId/reputation: one contributor's score, tier, rank and badges.
void reputation(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    if (!signedInUser(s, req, r)) return;
    const std::string uid = req.params.value(QStringLiteral("userId")).toStdString();
    const auto list = ranked();
    // A user who isn't in the list keeps this zeroed activity: score 0, tier "newcomer", no badges
    // and an empty rank label. An unknown id therefore gets an ordinary answer and not a 404.
    Activity a;
    int rank = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].first == uid) {
            a = list[i].second;
            rank = int(i) + 1;
        }
    // Ranks start at 1, so the first of ten reads "#1 of 10". Rank 0 means "not ranked" and gives
    // no label.
    const std::string label = rank > 0 ? "#" + std::to_string(rank) + " of " + std::to_string(list.size()) : std::string();
    reply::ok(r, Json{{"reputation", Json{{"score", discussionScoreOf(a)}, {"badge_tier", tierOf(discussionScoreOf(a))}, {"rank_label", label}, {"post_count", a.posts},
                                          {"upvotes_received", a.received}, {"faculty_answers_received", a.facultyAnswers},
                                          {"ai_answers_helpful", a.aiHelpful}, {"badges_earned", badgesOf(a)}}}});
}

// ---- Concept doubts: free-form threads without an MCQ. The thread record lives beside the
// question threads' (kind "concept"); its posts carry the thread id and no question id. A new
// doubt gets the AI tutor's answer at once (the concept screen joins no room).

Json conceptRecord(const std::string& tid) {
    // Takes a copy of the stored thread and overlays figures computed from its posts, so the store
    // itself isn't changed. Call it just for a thread known to exist: indexing with an unknown id
    // would create an empty entry. Callers check isConcept first or have just written the thread.
    Json t = discussionBook().threads[tid];
    int count = 0;
    bool ai = false;
    std::string last;
    for (Json* p : postsOf(QString::fromStdString(tid))) {
        if (p->value("hidden_pending_review", false)) continue;
        ++count;
        ai = ai || p->value("author_type", "") == "ai";
        last = std::max(last, p->value("created_at", std::string()));
    }
    t["_id"] = tid;
    t["question_id"] = nullptr;
    t["post_count"] = count;
    t["has_ai_answer"] = ai;
    t["last_post_at"] = last.empty() ? Json() : Json(last);
    // The followers are user ids, so they are dropped from the copy before it is sent.
    t.erase("followers");
    return t;
}

// Question threads share this store but are created without a "kind", so they answer false here.
// The `contains` check has to come first, as indexing a const object with a missing key isn't
// allowed.
bool isConcept(const QString& tid) {
    const Json& threads = discussionBook().threads;
    return threads.contains(tid.toStdString()) && threads[tid.toStdString()].value("kind", "") == "concept";
}

// basePost derives a "disc-" thread id from the question, which means nothing for a concept
// thread, so the real id is written over it. Posts are then found through thread_id, and their
// question id stays empty.
Json conceptPost(const std::string& tid, const QString& uid, const std::string& type, const QString& name, const QString& content) {
    Json p = basePost(QString(), uid, type, name, content);
    p["question_id"] = "";
    p["thread_id"] = tid;
    return p;
}

void conceptById(const QString& id, Response& r) {
    if (!isConcept(id)) return reply::fail(r, Status::NotFound, QStringLiteral("Thread not found"));
    reply::ok(r, Json{{"thread", conceptRecord(id.toStdString())}});
}

// POST /discussion/concept {title, topic, content, label}: a title of 6 characters or more and a
// body of 10 or more; answers the new thread.
void createConcept(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    seed(s);
    const BodyReader& body = req.body;
    if (!body.isObject()) return reply::json(r, Json{{"success", false}, {"message", "expected a JSON object"}}, Status::BadRequest);
    const QString title = body.text("title").trimmed(), topic = body.text("topic").trimmed(), content = body.text("content").trimmed();
    if (title.size() < 6 || title.size() > 120) return reply::json(r, Json{{"success", false}, {"message", "Title must be 6 to 120 characters"}}, Status::BadRequest);
    if (content.size() < 10 || content.size() > 2000) return reply::json(r, Json{{"success", false}, {"message", "Doubt must be 10 to 2000 characters"}}, Status::BadRequest);
    static const QStringList labels{"concept_doubt", "option_confusion", "exam_strategy", "mnemonic", "case_discussion", "resource", "bug_report"};
    // An unknown label is dropped without an error and the doubt is created without one. This list
    // has fewer entries than the one in createPost.
    const QString label = labels.contains(body.text("label")) ? body.text("label") : QString();
    // Reads the next post number without using it up; the opening post built below takes it. If
    // the number is 12, the thread is "concept-12", the doubt "post-12" and the AI's answer
    // "post-13". Creating the post first would change that pairing.
    const std::string tid = "concept-" + std::to_string(discussionBook().nextPost);
    // The record must be stored before conceptRecord is called for the answer. It holds the fields
    // threadMeta would give plus the kind, title, topic and owner.
    discussionBook().threads[tid] = Json{{"kind", "concept"}, {"concept_title", title.left(120).toStdString()},
                                         {"concept_topic", topic.left(60).toStdString()}, {"label", label.toStdString()},
                                         {"user_id", uid->toStdString()}, {"created_at", utcNowString()}, {"views", 0}, {"followers", Json::array()}};
    Json opening = conceptPost(tid, *uid, "student", userName(s, *uid), content);
    if (!label.isEmpty()) opening["label"] = label.toStdString();
    discussionBook().posts.push_back(opening);
    Json ai = conceptPost(tid, QString(), "ai", QString(),
                          QStringLiteral("Good question on %1. Start from the defining feature of each entity, then compare them on one axis at a time "
                                         "(mechanism, presentation, key investigation). If you share the exact point where the two seem to overlap, "
                                         "faculty can verify the distinction here.").arg(topic.isEmpty() ? title : topic));
    ai["user_id"] = "";
    // One millisecond later than now, so the answer sorts after the doubt even when both are made
    // within the same millisecond.
    ai["created_at"] = QDateTime::currentDateTimeUtc().addMSecs(1).toString(Qt::ISODateWithMs).toStdString();
    ai["ai_metadata"] = Json{{"key_concept", (topic.isEmpty() ? title : topic).toStdString()}};
    discussionBook().posts.push_back(ai);
    reply::json(r, Json{{"success", true}, {"data", Json{{"thread", conceptRecord(tid)}, {"post", postView(opening, *uid)}}}});
}

// GET /discussion/thread/:threadId?sort=: a concept thread's posts (top-level, at most 50).
void conceptPosts(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString tid = req.params.value(QStringLiteral("threadId"));
    if (!isConcept(tid)) return reply::fail(r, Status::NotFound, QStringLiteral("Thread not found"));
    const QString sort = req.queryValue(QStringLiteral("sort"));
    // Copies of the visible top-level posts, sorted by the same rules as questionPosts. There is
    // no paging: the first 50 after sorting are sent, while "total" counts all of them.
    std::vector<Json> mine;
    for (Json* p : postsOf(tid))
        if (visibleTo(*p, *uid) && !p->value("parent_post_id", Json()).is_string()) mine.push_back(*p);
    std::stable_sort(mine.begin(), mine.end(), [&](const Json& a, const Json& b) {
        if (sort == QLatin1String("top") && a.value("upvote_count", 0) != b.value("upvote_count", 0))
            return a.value("upvote_count", 0) > b.value("upvote_count", 0);
        if (sort == QLatin1String("oldest")) return a.value("created_at", "") < b.value("created_at", "");
        return a.value("created_at", "") > b.value("created_at", "");
    });
    Json posts = Json::array();
    for (const Json& p : mine)
        if (posts.size() < 50) posts.push_back(postView(p, *uid));
    reply::ok(r, Json{{"discussion", conceptRecord(tid.toStdString())}, {"posts", posts}, {"total", mine.size()}});
}

// POST /discussion/thread/:threadId/post {content, images, audio_*, poll}: a post in a concept thread.
void conceptPostCreate(SandboxServer& server, const Request& req, Response& r) {
    SandboxState& s = server.state();
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString tid = req.params.value(QStringLiteral("threadId"));
    if (!isConcept(tid)) return reply::json(r, Json{{"success", false}, {"message", "Thread not found"}}, Status::NotFound);
    const BodyReader& body = req.body;
    // A body that isn't an object is treated as empty text and refused just below, so the reads
    // further down work on a real object.
    const QString content = body.isObject() ? body.text("content").trimmed() : QString();
    if (content.isEmpty() || content.size() > 5000)
        return reply::json(r, Json{{"success", false}, {"message", "Post must be 1 to 5000 characters"}}, Status::BadRequest);
    Json post = conceptPost(tid.toStdString(), *uid, "student", userName(s, *uid), content);
    // A reply names the thread's post it answers, as on a question's thread.
    const QString parentId = body.text("parent_post_id");
    if (!parentId.isEmpty()) {
        Json* parent = postById(parentId);
        // The parent has to be in this thread, compared by thread id because concept posts have no
        // question id to go by.
        if (!parent || parent->value("thread_id", "") != tid.toStdString())
            return reply::json(r, Json{{"success", false}, {"message", "The post you reply to is gone"}}, Status::NotFound);
        post["parent_post_id"] = parentId.toStdString();
        post["depth"] = std::min(3, parent->value("depth", 0) + 1);
        // Same climb as in createPost: the reply is counted on the top-level post, while the inbox
        // row goes to the author of the post answered directly.
        Json* top = parent;
        while (top && top->value("parent_post_id", Json()).is_string()) top = postById(QString::fromStdString((*top)["parent_post_id"].get<std::string>()));
        if (top) (*top)["reply_count"] = top->value("reply_count", 0) + 1;
        noteInbox(*parent, *uid, "reply", post);
    }
    attachPostMedia(post, body);
    const bool held = hasOutsideLink(content, s.origin());
    if (held) post["hidden_pending_review"] = true;
    // Stored last, after the work on `parent`, since the append may move the records that pointer
    // leads to. No event is sent and no AI answer is started for later posts, so the reply is how
    // the client learns of the new post.
    discussionBook().posts.push_back(post);
    Json out{{"success", true}, {"data", Json{{"post", postView(post, *uid)}, {"thread", conceptRecord(tid.toStdString())}, {"hidden", held}}}};
    if (held) out["message"] = "Posted — under brief review before going public.";
    reply::json(r, out);
}

// ---- Uploads: multipart forms whose file is kept for the run and served back under
// /media/discussion/. A voice note comes back with a transcript (canned: the sandbox has no
// speech recognition).

struct FormPart {
    // One part of a multipart form. A plain field such as the duration has just a name and data;
    // fileName and contentType stay empty when the part doesn't give them.
    QByteArray name, fileName, contentType, data;
};

// Splits a multipart body at its boundary. A missing boundary gives an empty list, and a malformed
// part ends the scan while the parts read before it are kept. Callers notice both as a missing
// part, so no separate error is reported.
QList<FormPart> formParts(const QByteArray& body, const QByteArray& contentType) {
    QList<FormPart> parts;
    const int at = contentType.indexOf("boundary=");
    if (at < 0) return parts;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    // The boundary may be sent in quotes, which don't belong to it. The size check keeps a lone
    // quote character from being cut as if it were a pair.
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() > 1) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        qsizetype start = pos + delimiter.size();
        // Two dashes after the delimiter mark the end of the form: with boundary "abc", "--abc"
        // starts a part and "--abc--" closes the body.
        if (body.mid(start, 2) == "--") break;
        if (body.mid(start, 2) == "\r\n") start += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", start);
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        // Headers end at the first blank line, and the data runs to the line break before the next
        // delimiter. If either is missing, or the blank line lies beyond that delimiter, the part
        // is incomplete and reading stops.
        if (headEnd < 0 || next < 0 || headEnd > next) break;
        FormPart part;
        for (const QByteArray& line : body.mid(start, headEnd - start).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                // The word boundary before "name" keeps the first pattern from matching inside
                // "filename", which would give the file's name as the field's name when it comes
                // first.
                static const QRegularExpression name(QStringLiteral("\\bname=\"([^\"]*)\"")), file(QStringLiteral("filename=\"([^\"]*)\""));
                part.name = name.match(QString::fromUtf8(l)).captured(1).toUtf8();
                part.fileName = file.match(QString::fromUtf8(l)).captured(1).toUtf8();
            } else if (l.toLower().startsWith("content-type:")) {
                part.contentType = l.mid(13).trimmed();
            }
        }
        // Skips the four bytes of the blank line and stops before the line break that belongs to
        // the delimiter, so the data is exactly what was sent. Binary content is fine, as it is
        // copied by position.
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts << part;
        // Steps over the line break, so `pos` is again at the start of a delimiter, as the loop
        // expects.
        pos = next + 2;
    }
    return parts;
}

// The result points into `parts`, so the list has to outlive it; both upload handlers keep theirs
// in a local variable. The first part of that name wins, and null means there is none.
const FormPart* partNamed(const QList<FormPart>& parts, const char* name) {
    for (const FormPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// Keeps the bytes under a fresh name and answers its address.
QString keepUpload(SandboxServer& server, const QByteArray& bytes, const QString& extension, const QByteArray& mime) {
    // Counter and time together make the name unique, even for two uploads in the same
    // millisecond. The process id in the folder name keeps servers running side by side apart.
    static int next = 1;
    const QString dir = QDir(QDir::tempPath()).filePath(QStringLiteral("sandbox-discussion-uploads-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    const QString name = QStringLiteral("discussion/upload-%1-%2.%3").arg(QDateTime::currentMSecsSinceEpoch()).arg(next++).arg(extension);
    // On disk the file has just the part after the slash, while the media store is given the full
    // "discussion/..." name, which is also the one in the address.
    const QString path = QDir(dir).filePath(name.section(QLatin1Char('/'), 1));
    QFile file(path);
    // A file that can't be opened or is written short gives an empty string, and callers turn that
    // into a 500. It is registered afterwards, so a failed upload gets no address.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    file.close();
    server.media().add(name, path, mime);
    return server.state().origin() + QStringLiteral("/media/") + name;
}

// POST /discussion/upload-images (part "images"): one picture (PNG, JPEG, GIF or WebP, 8 MB at most).
void uploadImages(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    const QList<FormPart> parts = formParts(req.http.body(), req.header("content-type"));
    const FormPart* image = partNamed(parts, "images");
    if (!image || image->data.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "No image in the upload"}}, Status::BadRequest);
    if (image->data.size() > 8 * 1024 * 1024) return reply::json(r, Json{{"success", false}, {"message", "Image too large"}}, Status::PayloadTooLarge);
    QImage decoded;
    // The picture is decoded just to prove that it is one; the bytes stored are the original ones.
    // The size test comes first, so an oversized upload isn't decoded.
    if (!decoded.loadFromData(image->data)) return reply::json(r, Json{{"success", false}, {"message", "Not an image"}}, Status::BadRequest);
    const bool png = image->data.startsWith("\x89PNG");
    const QString url = keepUpload(server, image->data, png ? QStringLiteral("png") : QStringLiteral("jpg"), png ? "image/png" : "image/jpeg");
    if (url.isEmpty()) return reply::fail(r, Status::InternalServerError, QStringLiteral("could not keep the upload"));
    reply::ok(r, Json{{"urls", Json::array({url.toStdString()})}});
}

// POST /discussion/upload-audio (part "audio", field "duration_seconds"): a voice note of at
// most 180 s; answers its address, the transcript and the length.
void uploadAudio(SandboxServer& server, const Request& req, Response& r) {
    const auto uid = signedInUser(server.state(), req, r);
    if (!uid) return;
    const QList<FormPart> parts = formParts(req.http.body(), req.header("content-type"));
    const FormPart* audio = partNamed(parts, "audio");
    if (!audio || audio->data.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "No audio in the upload"}}, Status::BadRequest);
    if (audio->data.size() > 8 * 1024 * 1024) return reply::json(r, Json{{"success", false}, {"message", "Voice note too large"}}, Status::PayloadTooLarge);
    const FormPart* seconds = partNamed(parts, "duration_seconds");
    // A missing or unreadable length becomes 0, and one above the limit is lowered: 200 becomes
    // 180. The length is what the client states; it isn't measured from the sound.
    const int duration = std::clamp(seconds ? QString::fromUtf8(seconds->data).trimmed().toInt() : 0, 0, 180);
    const QString url = keepUpload(server, audio->data, QStringLiteral("m4a"), "audio/mp4");
    if (url.isEmpty()) return reply::fail(r, Status::InternalServerError, QStringLiteral("could not keep the upload"));
    reply::ok(r, Json{{"url", url.toStdString()}, {"duration_seconds", duration},
                      {"transcript", "I picked the other option because the history sounded classic for it. Can someone explain which finding rules it out?"}});
}

}  // namespace

namespace sandbox {

// The one store behind all these routes: posts, threads, inbox, numbering and the switch settings.
// It is built on first use and lives as long as the process. A reset assigns a new value to the
// same object, so references to the book stay good while pointers to posts inside it do not.
DiscussionBook& discussionBook() {
    static DiscussionBook book;
    return book;
}

void setDiscussionHub(SocketIoHub* hub) { gHub = hub; }

// Adds the question id to the payload, which is why it is taken by value, and sends it to that
// question's room. For "q-card-003" and "new_post", the room is "discussion:q-card-003" and the
// event "discussion:new_post".
void broadcastDiscussion(const QString& questionId, const QString& event, Json payload) {
    if (!gHub) return;
    payload["question_id"] = questionId.toStdString();
    gHub->emitToRoom(QStringLiteral("discussion:") + questionId, QStringLiteral("discussion:") + event, payload);
}

// Numbers are used once and rise within a book, so ids follow the order of creation. A reset
// starts the numbering again, and an id from before it may then name a different post.
std::string nextDiscussionPostId() { return "post-" + std::to_string(discussionBook().nextPost++); }

// The single rule for what counts as a public, finished post, used by summaries, counts and
// discussionThreadOf. Missing fields mean "not streaming, not held, not deleted", so older or
// simpler records count.
bool discussionCountsPost(const Json& p) {
    return !p.value("streaming", false) && !p.value("hidden_pending_review", false) && p.value("deleted_at", std::string()).empty();
}

// Gives other routes a short summary of a question's thread, or nothing when no post counts. It
// seeds first, so the answer doesn't depend on whether a discussion route was called before, and
// unlike threadRecord it doesn't create a thread record.
std::optional<Json> discussionThreadOf(SandboxState& s, const QString& questionId) {
    seed(s);
    int count = 0;
    for (Json* p : postsOf(questionId)) count += discussionCountsPost(*p) ? 1 : 0;
    if (count == 0) return std::nullopt;
    return Json{{"_id", threadIdOf(questionId)}, {"post_count", count}};
}

}  // namespace sandbox

SANDBOX_ROUTES(discussion) {
    Router& router = server.router();
    SandboxServer* srv = &server;
    // The hub has to be in place before requests arrive, since posts made without it are stored
    // but not announced.
    setDiscussionHub(&server.socketHub());
    server.state().onReset([srv] {
        // The old number must be read before the book is replaced, because a new book starts with
        // its own default. Timers begun earlier hold the old number and stop when they see the new
        // one.
        const int generation = discussionBook().generation + 1;
        discussionBook() = DiscussionBook();
        discussionBook().generation = generation;
        // A fresh book has no state pointer, and without it noteMentions would skip all mentions.
        // Seeding comes last, into the new book.
        discussionBook().state = &srv->state();
        seed(srv->state());
    });
    discussionBook().state = &server.state();
    seed(server.state());
    // Turns a plain handler into the callable the router takes, with the server filled in. It
    // holds a pointer, so the server must outlive its routes. Handlers that need an extra
    // argument, such as threadList and follow, are wrapped by hand below.
    const auto bind = [srv](void (*f)(SandboxServer&, const Request&, Response&)) {
        return [srv, f](const Request& q, Response& r) { f(*srv, q, r); };
    };
    router.add("GET", "/api/discussion/by-mcq-id/:displayId", bind(byMcqId));
    router.add("POST", "/api/discussion/by-mcq-id/:displayId/post", bind(draftByMcq));
    router.add("GET", "/api/discussion/by-id/:id", bind(byId));
    router.add("GET", "/api/discussion/counts", bind(discussionCounts));
    router.add("GET", "/api/discussion/trending", [srv](const Request& q, Response& r) { threadList(*srv, q, r, false); });
    router.add("GET", "/api/discussion/my", [srv](const Request& q, Response& r) { threadList(*srv, q, r, true); });
    router.add("GET", "/api/discussion/inbox/unread-count", bind(unreadCount));
    router.add("GET", "/api/discussion/search", bind(search));
    router.add("GET", "/api/discussion/inbox", bind(inbox));
    router.add("POST", "/api/discussion/inbox/mark-read", bind(markRead));
    router.add("GET", "/api/discussion/topics", bind(topics));
    router.add("GET", "/api/discussion/challenge/today", bind(challengeToday));
    router.add("GET", "/api/discussion/leaderboard", bind(leaderboard));
    router.add("GET", "/api/discussion/user/:userId/reputation", bind(reputation));
    router.add("GET", "/api/discussion/q/:questionId", bind(questionPosts));
    router.add("GET", "/api/discussion/q/:questionId/related", bind(related));
    router.add("POST", "/api/discussion/q/:questionId/views", bind(views));
    router.add("POST", "/api/discussion/q/:questionId/follow", [srv](const Request& q, Response& r) { follow(*srv, q, r, true); });
    router.add("POST", "/api/discussion/q/:questionId/unfollow", [srv](const Request& q, Response& r) { follow(*srv, q, r, false); });
    router.add("POST", "/api/discussion/question/:questionId/post-v4", bind(postV4));
    router.add("GET", "/api/discussion/post/:postId/stream-state", bind(streamState));
    router.add("GET", "/api/discussion/post/:postId/replies", bind(postReplies));
    router.add("POST", "/api/discussion/post/:postId/react", bind(react));
    router.add("POST", "/api/discussion/post/:postId/report", bind(reportPost));
    router.add("POST", "/api/discussion/post/:postId/vote-poll", bind(votePoll));
    router.add("DELETE", "/api/discussion/post/:postId", bind(deletePost));
    router.add("PATCH", "/api/discussion/post/:postId", bind(editPost));
    router.add("GET", "/api/question/:questionId/lite", bind(questionLite));
    router.add("POST", "/api/discussion/concept", bind(createConcept));
    router.add("GET", "/api/discussion/thread/:threadId", bind(conceptPosts));
    router.add("POST", "/api/discussion/thread/:threadId/post", bind(conceptPostCreate));
    router.add("POST", "/api/discussion/upload-images", bind(uploadImages));
    router.add("POST", "/api/discussion/upload-audio", bind(uploadAudio));
    router.add("POST", "/api/discussion", bind(draftNewThread));
    router.add("POST", "/__sandbox/discussion", [](const Request& q, Response& r) { discussionSwitch(q, r); });
}
