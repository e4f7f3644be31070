/*
 * Checks what a discussion thread does when the student replies, reacts, votes, follows, reports,
 * edits, deletes or undoes, with the server played by a FakeTransport. The store tests build a
 * PostActionsWorld, wait for loaded(), register answers for a path, run a store task to its end,
 * then compare the posts, the toasts and the request that went out. Optimistic changes are checked
 * between starting an action and its delayed answer. Other tests call the reply state, reaction
 * and poll helpers directly on Json values, and one drives a shown DiscussionThreadScreen to see
 * its widgets survive a change.
 */
#include <QPointer>
#include <QTest>

#include "app/helpers/haptics.h"
#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_poll.h"
#include "app/modules/discussion/store/discussion_reactions.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_reply_state.h"
#include "app/modules/discussion/store/discussion_thread_store.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_reaction_chip.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;
namespace rx = discussion_reactions;


namespace {

// Keeps only the path of the full address, without scheme, host or query, because answers are
// registered and counted by method and path. A plain delete and an undo, which differ only in
// their query, therefore share one entry.
QString path(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// A store over a faked server whose thread "q1" holds two top-level posts.
struct PostActionsWorld {
    // The order matters: the messenger is made current and the thread's answer is registered
    // before start(), which sends the load. Answers for later actions can be added by each test
    // once the load is done.
    PostActionsWorld() {
        messenger.makeCurrent();
        // The two posts differ on purpose. p1 belongs to someone else and carries a full set of
        // reaction fields, so a rollback has something to return to. p2 is the signed-in student's
        // own and has no tag, counts or edit time, so a field that appears on it was written by
        // the action under test.
        fake.on("GET", path(QStringLiteral("/discussion/q/q1")), FakeTransport::Answer::json(200, R"({"success":true,"data":{
            "discussion":{"_id":"disc-q1","question_id":"q1","post_count":2},
            "posts":[{"_id":"p1","content":"first","user_id":"u-x","my_reaction":"👍","reaction_counts":{"👍":3},"did_i_upvote":true,"upvote_count":3,"reply_count":2},
                     {"_id":"p2","content":"second","user_id":"u-me"}]}})"));
        DiscussionThreadStore::Dependencies deps;
        deps.client = &fake;
        deps.currentUserId = QStringLiteral("u-me");
        store = std::make_unique<DiscussionThreadStore>(DiscussionThreadParams{QStringLiteral("q1"), {}, {}, {}}, deps);
        // Connected before start() so that a toast raised during the load would be recorded too.
        // Tests compare the whole list, which makes an unexpected extra toast fail them as surely
        // as a missing one.
        QObject::connect(store.get(), &DiscussionThreadStore::toast, [this](DiscussionThreadStore::Tone, const QString& t) { toasts << t; });
        store->start();
    }
    // Turns the event loop until both posts are in the store, and gives false after 5 seconds.
    // Tests check it first, since before that post() finds nothing and the recorded requests may
    // not yet include the load.
    bool loaded() { return QTest::qWaitFor([&] { return store->posts().size() == 2; }, 5000); }
    // Looks through the thread's own posts, not the replies held apart, and returns a copy. The
    // copy does not follow later changes, so ask again after each action; an unknown id gives a
    // null Json.
    Json post(const char* id) const {
        for (const Json& p : store->posts())
            if (dr::postId(p) == QLatin1String(id)) return p;
        return {};
    }
    // Members are built from here down and destroyed from the bottom up. The store holds a plain
    // pointer to the fake, so the fake has to stay declared above it to outlive it.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    std::unique_ptr<DiscussionThreadStore> store;
    QStringList toasts;
};

// t2 has no reply_count, which lets a test tell a missing count from a stored one. A new list is
// made on each call because placing a reply changes the posts it is given.
QList<Json> tops() { return {Json{{"_id", "t1"}, {"reply_count", 2}}, Json{{"_id", "t2"}}}; }

}  // namespace

// Replies placed under their parent, reactions changed at once and put back when refused, and
// the refusal texts of reporting, editing and deleting.
class DiscussionPostActionsTest : public QObject {
    Q_OBJECT
private slots:
    // The unsent text of a thread is kept when it closes, but not once another student has
    // signed in on this computer (a sign-in ended, then someone else's): they would find it.
    void anUnsentPostIsKeptOnlyForItsStudent_data() {
        // An empty name means that no user_id is written at all, which counts as no reason to drop
        // the text.
        QTest::addColumn<QString>("signedInNow");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same student") << "u-me" << true;
        QTest::newRow("no student known") << "" << true;
        QTest::newRow("another student") << "u-other" << false;
    }
    // The store has no client and is never started: keeping the draft needs only the student it
    // was opened for and the one signed in now.
    void anUnsentPostIsKeptOnlyForItsStudent() {
        QFETCH(QString, signedInNow);
        QFETCH(bool, kept);
        testing_support::TempStorage dirs;
        QStringList keptTexts;
        DiscussionThreadStore::Dependencies deps;
        deps.currentUserId = QStringLiteral("u-me");
        // Stands in for the real keeping of unsent text. It records the body and finishes without
        // suspending, so a kept text is in the list as soon as the coroutine has run.
        deps.keepUnsent = [&keptTexts](QString, QString body) -> QCoro::Task<void> {
            keptTexts << body;
            co_return;
        };
        DiscussionThreadStore store(DiscussionThreadParams{QStringLiteral("q1"), {}, {}, {}}, deps);
        // Written after the store is built, as when the sign-in changes while the thread is open.
        // The store still holds u-me from its dependencies, so u-other in the preferences is a
        // mismatch and the draft is dropped.
        if (!signedInNow.isEmpty()) Preferences::instance().setString(QStringLiteral("user_id"), signedInNow);
        store.saveDraftIfDirty(QStringLiteral("Is the axis deviation from the LBBB?"));
        // Gives queued work a turn before the check, so that the row expecting nothing does not
        // pass merely because the keeping had not run yet.
        QCoreApplication::processEvents();
        QCOMPARE(keptTexts, kept ? QStringList{QStringLiteral("Is the axis deviation from the LBBB?")} : QStringList{});
    }

    // A reply sits one level below its parent, at most at depth 3, and it is the top post's count
    // that rises, however deep the parent is.
    void placesReplies_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<Json>("cached");      // t1's replies loaded before
        QTest::addColumn<QString>("top");      // where the reply goes ("" = nowhere)
        QTest::addColumn<int>("depth");
        QTest::addColumn<qint64>("topCount");
        const Json none = Json::array();
        // Three ways a parent's depth can arrive. r1 at 3 would put its reply at 4, held to 3; r2
        // at 1.9 is read as 1, giving 2; r3 has none and is read as 1, also giving 2.
        const Json deep = Json::array({Json{{"_id", "r1"}, {"depth", 3}}, Json{{"_id", "r2"}, {"depth", 1.9}}, Json{{"_id", "r3"}}});
        QTest::newRow("to a top post, none loaded") << "t1" << none << "t1" << 1 << qint64(3);
        QTest::newRow("count missing becomes 1") << "t2" << none << "t2" << 1 << qint64(1);
        QTest::newRow("to a depth-3 reply: clamped") << "r1" << deep << "t1" << 3 << qint64(3);
        QTest::newRow("fraction of a depth dropped") << "r2" << deep << "t1" << 2 << qint64(3);
        QTest::newRow("reply without depth counts 1") << "r3" << deep << "t1" << 2 << qint64(3);
        // Nothing may change when the parent is in neither the posts nor the loaded replies: t1
        // keeps its count of 2.
        QTest::newRow("unknown parent") << "zz" << deep << "" << 0 << qint64(2);
    }
    void placesReplies() {
        QFETCH(QString, parent);
        QFETCH(Json, cached);
        QFETCH(QString, top);
        QFETCH(int, depth);
        QFETCH(qint64, topCount);
        DiscussionReplyState state;
        // Stored only when there is something to store, so the first rows run with replies that
        // were never loaded rather than loaded and found empty.
        if (!cached.empty()) state.store(QStringLiteral("t1"), QList<Json>(cached.begin(), cached.end()));
        // Opens the composer under the parent first, so that the checks below can tell whether
        // placing the reply closed it.
        state.toggleComposer(parent);
        QList<Json> posts = tops();
        const bool placed = state.place(posts, parent, Json{{"_id", "new"}, {"content", "hello there"}});
        QCOMPARE(placed, !top.isEmpty());
        // Picks the post whose count to look at: index 1 for t2, otherwise index 0. The unknown
        // parent also lands on t1, whose count must then be untouched.
        QCOMPARE(dr::count(posts[top == QLatin1String("t2") ? 1 : 0], "reply_count"), topCount);
        if (!placed) {
            QCOMPARE(state.target(), parent);  // the composer stays open
            return;
        }
        // A placed reply closes the composer and opens the top post's replies, so the student sees
        // what was just written.
        QVERIFY(state.target().isEmpty());
        QVERIFY(state.expanded(top));
        const QList<Json> list = state.repliesOf(top);
        // The new reply goes last in the top post's flat list. Its parent_post_id still names the
        // post that was answered: a reply to r1 is listed under t1 but points to r1.
        QCOMPARE(dr::postId(list.last()), QStringLiteral("new"));
        QCOMPARE(list.last()["depth"].get<int>(), depth);
        QCOMPARE(dr::text(list.last(), "parent_post_id"), parent);
    }

    // One composer is open at a time: asking for another post moves it, and asking again for the
    // same post closes it.
    void composerTogglesAndMoves() {
        DiscussionReplyState s;
        s.toggleComposer(QStringLiteral("a"));
        QCOMPARE(s.target(), QStringLiteral("a"));
        s.toggleComposer(QStringLiteral("b"));
        QCOMPARE(s.target(), QStringLiteral("b"));
        s.toggleComposer(QStringLiteral("b"));
        QVERIFY(s.target().isEmpty());
    }

    void reactions_data() {
        QTest::addColumn<Json>("post");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<Json>("counts");
        QTest::addColumn<bool>("upvoted");
        QTest::addColumn<int>("upvotes");
        // The heart is two code points, the sign and a variation selector. Both belong to the key
        // in the counts map, so a heart without the selector would be counted as another emoji.
        const QString heart = QStringLiteral("\u2764\uFE0F");
        // A student has one reaction at a time, so the new one takes the old one away: thumbs go
        // from 3 to 2 and the heart starts at 1. The upvote fields follow the thumbs alone, hence
        // 2 and not upvoted.
        QTest::newRow("heart moves off thumbs")
            << Json{{"my_reaction", "👍"}, {"reaction_counts", {{"👍", 3}}}, {"did_i_upvote", true}, {"upvote_count", 3}} << heart
            << Json{{"👍", 2}, {heart.toStdString(), 1}} << false << 2;
        // Tapping the reaction already given takes it back. The count falls from 1 to 0, and an
        // emoji at 0 leaves the map instead of staying as a zero.
        QTest::newRow("thumbs taken back empties the map")
            << Json{{"my_reaction", "👍"}, {"reaction_counts", {{"👍", 1}}}, {"upvote_count", 1}} << QStringLiteral("👍") << Json::object() << false << 0;
        QTest::newRow("first reaction, no map") << Json{{"_id", "x"}} << QStringLiteral("👍") << Json{{"👍", 1}} << true << 1;
        // The student's own 🎉 is absent from the map, so it is taken as 1 and drops to 0 without
        // going negative or leaving an entry. Thumbs are not touched and stay at 2, which is also
        // the upvote count.
        QTest::newRow("own count missing counts 1") << Json{{"my_reaction", "🎉"}, {"reaction_counts", {{"👍", 2}}}} << QStringLiteral("🤔")
                                                     << Json{{"👍", 2}, {"🤔", 1}} << false << 2;
    }
    void reactions() {
        QFETCH(Json, post);
        QFETCH(QString, tap);
        QFETCH(Json, counts);
        QFETCH(bool, upvoted);
        QFETCH(int, upvotes);
        // The snapshot has to be taken before apply() changes the post, as it is all that
        // restore() has to go back to.
        const Json before = rx::keep(post);
        Json p = post;
        rx::apply(p, rx::afterTap(p, tap));
        QVERIFY2(p["reaction_counts"] == counts, p["reaction_counts"].dump().c_str());
        QCOMPARE(p["did_i_upvote"].get<bool>(), upvoted);
        QCOMPARE(p["upvote_count"].get<int>(), upvotes);
        rx::restore(p, before);
        // Compares the four fields that a tap writes. An absent field and a null one count as
        // equal here, so a field the post never had may come back either way.
        for (const char* key : {"my_reaction", "reaction_counts", "did_i_upvote", "upvote_count"})
            QVERIFY((p.contains(key) ? p[key] : Json()) == (post.contains(key) ? post[key] : Json()));
    }

    // Without a counts map the thumbs chip falls back to upvote_count, here 5. Once a map exists
    // it alone decides: with only 🎉 in it, thumbs show 0 even though upvote_count still says 5.
    void chipCounts() {
        QCOMPARE(rx::chipCount(Json{{"upvote_count", 5}}, QStringLiteral("👍")), qint64(5));
        QCOMPARE(rx::chipCount(Json{{"upvote_count", 5}, {"reaction_counts", {{"🎉", 1}}}}, QStringLiteral("👍")), qint64(0));
        QCOMPARE(rx::describe(QStringLiteral("\u2764\uFE0F")), QStringLiteral("Heart"));
        QCOMPARE(rx::describe(QStringLiteral("😀")), QStringLiteral("Emoji"));
    }

    // A poll is real when at least two options carry text that is not blank. An empty list of
    // percentages marks a poll not voted on yet, for which only the footer and the row label are
    // checked.
    void polls_data() {
        QTest::addColumn<Json>("poll");
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("percents");
        const auto opts = [](std::initializer_list<std::pair<const char*, int>> list) {
            Json a = Json::array();
            for (const auto& [t, v] : list) a.push_back(Json{{"text", t}, {"votes", v}});
            return a;
        };
        QTest::newRow("one text, one blank") << Json{{"options", opts({{"A text", 0}, {"  ", 0}})}} << false << QString() << QStringList();
        QTest::newRow("single letters are real") << Json{{"options", opts({{"x", 0}, {"y", 0}})}, {"total_votes", 1}} << true
                                                 << QStringLiteral("Tap to vote · 1 vote so far") << QStringList();
        // The total is read from total_votes and not summed from the options: with 2 and 1 votes
        // but no total, the footer says 0 votes and both shares are 0% instead of dividing by
        // zero.
        QTest::newRow("no total: 0%") << Json{{"options", opts({{"x", 2}, {"y", 1}})}, {"my_vote_index", 0}} << true
                                      << QStringLiteral("0 votes · you voted A") << QStringList{"0%", "0%"};
        QTest::newRow("one option") << Json{{"question", "Q?"}, {"options", opts({{"only", 0}})}} << false << QString() << QStringList();
        // Strings and numbers among the options are passed over without an error. That leaves one
        // usable option, too few for a poll.
        QTest::newRow("entries of another shape skipped") << Json{{"options", Json::array({"x", 3, Json{{"text", "y"}}})}} << false << QString() << QStringList();
        QTest::newRow("nobody yet") << Json{{"options", opts({{"x", 0}, {"y", 0}})}, {"total_votes", 0}} << true
                                    << QStringLiteral("Tap to vote · 0 votes so far") << QStringList();
        QTest::newRow("one vote, mine") << Json{{"options", opts({{"x", 1}, {"y", 0}})}, {"my_vote_index", 0}, {"total_votes", 1.0}} << true
                                        << QStringLiteral("1 vote · you voted A") << QStringList{"100%", "0%"};
        // 1 of 3 is 33.3 and 2 of 3 is 66.7, shown as 33% and 67%. The vote index comes as 1.0,
        // since JSON numbers may arrive as fractions, and still names option B.
        QTest::newRow("thirds round") << Json{{"options", opts({{"x", 1}, {"y", 2}})}, {"my_vote_index", 1.0}, {"total_votes", 3}} << true
                                      << QStringLiteral("3 votes · you voted B") << QStringList{"33%", "67%"};
    }
    void polls() {
        QFETCH(Json, poll);
        QFETCH(bool, real);
        QFETCH(QString, footer);
        QFETCH(QStringList, percents);
        QCOMPARE(discussion_poll::isRealPoll(poll), real);
        if (!real) return;
        QCOMPARE(discussion_poll::footer(poll), footer);
        for (int i = 0; i < percents.size(); ++i)
            QCOMPARE(discussion_poll::percent(discussion_poll::votesOf(poll["options"][std::size_t(i)]), discussion_poll::totalVotes(poll)), percents[i]);
        // The correct mark is told only after voting.
        Json unvoted = poll;
        // Works on a copy with a correct answer set and the vote removed. The label must then be
        // the bare option text, or a screen reader would give the answer away before the vote.
        unvoted["correct_index"] = 0;
        unvoted.erase("my_vote_index");
        QCOMPARE(discussion_poll::rowLabel(unvoted, 0), QStringLiteral("Option A: ") + QString::fromStdString(poll["options"][0]["text"].get<std::string>()));
    }

    // A refused vote says so and leaves the poll votable; a reply without a poll changes nothing.
    void pollVoteTakesOnlyTheServersPoll() {
        // p1 is loaded without a poll, so whether it has one later shows exactly whether a server
        // reply was written into it.
        PostActionsWorld w;
        QVERIFY(w.loaded());
        // The answers are used in turn, one for each request. The first is held back 50 ms to
        // leave a time in which a vote is under way.
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p1/vote-poll")),
                  {FakeTransport::Answer::json(500, "{}").after(50), FakeTransport::Answer::json(200, R"({"success":true})"),
                   FakeTransport::Answer::json(200, R"({"success":true,"data":{"poll":{"options":[{"text":"a","votes":1},{"text":"b"}],"my_vote_index":0,"total_votes":1}}})")});
        // The task is kept and not awaited yet. It starts running at the call, so pollVoting() is
        // already true on the next line.
        auto first = w.store->votePoll(QStringLiteral("p1"), 0);
        QVERIFY(w.store->pollVoting(QStringLiteral("p1")));
        testing_support::awaitTask(w.store->votePoll(QStringLiteral("p1"), 1));  // falls while the first is on its way
        testing_support::awaitTask(std::move(first));
        // One request for two calls: the second vote ended without sending, and so did not use up
        // the next answer.
        QCOMPARE(w.fake.count("POST", path(QStringLiteral("/discussion/post/p1/vote-poll"))), 1);
        QVERIFY(!w.store->pollVoting(QStringLiteral("p1")));
        QCOMPARE(w.toasts, QStringList{QStringLiteral("Could not record vote")});
        testing_support::awaitTask(w.store->votePoll(QStringLiteral("p1"), 0));
        // The second answer is a success without a poll. The post stays as it was and no toast is
        // added.
        QVERIFY(!w.post("p1").contains("poll"));
        QCOMPARE(w.toasts.size(), 1);
        testing_support::awaitTask(w.store->votePoll(QStringLiteral("p1"), 0));
        QCOMPARE(discussion_poll::myVote(w.post("p1")["poll"]), 0);
        QCOMPARE(w.fake.requests.last().body, QByteArray(R"({"option_index":0})"));
    }

    // Following shows at once; a refusal puts it back and says so; success tells which way.
    void followRollsBackWhenRefused() {
        PostActionsWorld w;
        QVERIFY(w.loaded());
        // The refusal is delayed so that the optimistic state can be read first. The 204 after it
        // has no body, and must count as success by its status.
        w.fake.on("POST", path(QStringLiteral("/discussion/q/q1/follow")), {FakeTransport::Answer::json(500, "{}").after(50), FakeTransport::Answer::json(204, "")});
        auto first = w.store->toggleFollow();
        QVERIFY(dr::flag(w.store->thread(), "following"));
        // The thread came without a follower count, which is read as 0 and raised to 1 at once.
        QCOMPARE(dr::count(w.store->thread(), "followers_count"), 1);
        testing_support::awaitTask(std::move(first));
        QVERIFY(!dr::flag(w.store->thread(), "following"));
        // The rollback removes the count again instead of leaving a 0, so the thread is as the
        // server sent it.
        QVERIFY(!w.store->thread().contains("followers_count"));
        testing_support::awaitTask(w.store->toggleFollow());
        QVERIFY(dr::flag(w.store->thread(), "following"));
        // Unfollowing has a path of its own, so its answer cannot be mixed up with those queued
        // for following. The count then goes from 1 back to 0.
        w.fake.on("POST", path(QStringLiteral("/discussion/q/q1/unfollow")), FakeTransport::Answer::json(200, "{}"));
        testing_support::awaitTask(w.store->toggleFollow());
        QVERIFY(!dr::flag(w.store->thread(), "following"));
        QCOMPARE(dr::count(w.store->thread(), "followers_count"), 0);
        QCOMPARE(w.toasts, (QStringList{QStringLiteral("Could not update follow — try again"), QStringLiteral("Following — we'll ping you on new activity."), QStringLiteral("Unfollowed — no more push for new posts.")}));
    }

    // An edit takes what the server sends back, else what was sent; a refusal says why by its
    // code and leaves the post as it was.
    void editOutcomes_data() {
        QTest::addColumn<int>("status");  // 0: no connection
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("editedAt");  // "*": a fresh time; "null"; "" untouched
        QTest::addColumn<QString>("toast");
        // On success the server's post wins over what was typed, field by field. The text, the tag
        // and the time here all differ from those sent, so a store keeping its own values would
        // fail.
        QTest::newRow("server's post") << 200 << QByteArray(R"({"success":true,"data":{"post":{"content":"Server text","tag":"case","edited_at":"2026-01-02T00:00:00Z"}}})")
                                       << "Server text" << "case" << "2026-01-02T00:00:00Z" << "Post updated.";
        QTest::newRow("no post back") << 200 << QByteArray(R"({"success":true})") << "Edited text" << "option" << "*" << "Post updated.";
        QTest::newRow("unreadable success") << 200 << QByteArray("<html>") << "Edited text" << "option" << "*" << "Post updated.";
        // The post that came back has no text and a null tag, so both stay as sent. It has no
        // edited_at either, and that becomes null; a fresh local time is used only when no post
        // comes back at all.
        QTest::newRow("post with a null tag") << 200 << QByteArray(R"({"data":{"post":{"tag":null}}})") << "Edited text" << "option" << "null" << "Post updated.";
        QTest::newRow("window expired") << 403 << QByteArray(R"({"code":"EDIT_WINDOW_EXPIRED"})") << "second" << "" << "" << "Posts older than 7 days can't be edited.";
        QTest::newRow("post deleted") << 409 << QByteArray(R"({"code":"POST_DELETED"})") << "second" << "" << "" << "This post has been deleted.";
        // The code is known for other actions but has no text of its own for an edit, so the
        // general message is shown.
        QTest::newRow("another action's code") << 403 << QByteArray(R"({"code":"FORBIDDEN"})") << "second" << "" << "" << "Could not update.";
        QTest::newRow("unreadable refusal") << 500 << QByteArray("oops") << "second" << "" << "" << "Could not update.";
        QTest::newRow("no connection") << 0 << QByteArray() << "second" << "" << "" << "Network error";
    }
    void editOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, content);
        QFETCH(QString, tag);
        QFETCH(QString, editedAt);
        QFETCH(QString, toast);
        PostActionsWorld w;
        QVERIFY(w.loaded());
        w.fake.on("PATCH", path(QStringLiteral("/discussion/post/p2")),
                  status == 0 ? FakeTransport::Answer::fail(FakeTransport::Fault::Connection) : FakeTransport::Answer::json(status, reply));
        // The spaces around the text and the tag are there to be trimmed: the request carries
        // "Edited text" and "option". It is checked in the failing rows too, since the fake
        // records a request before its answer is known.
        testing_support::awaitTask(w.store->editPost(QStringLiteral("p2"), QStringLiteral("  Edited text "), QStringLiteral(" option ")));
        QCOMPARE(w.fake.requests.last().body, QByteArray(R"({"text_content":"Edited text","tag":"option"})"));
        const Json p2 = w.post("p2");
        QCOMPARE(dr::text(p2, "content"), content);
        QCOMPARE(dr::text(p2, "tag"), tag);
        // The edited mark goes with an accepted edit only; in the refused rows, where no time is
        // expected, it has to be absent or false.
        QCOMPARE(dr::flag(p2, "is_edited"), !editedAt.isEmpty());
        if (editedAt == QLatin1String("*")) QVERIFY(dr::time(p2, "edited_at").isValid());
        else if (editedAt == QLatin1String("null")) QVERIFY(p2.contains("edited_at") && p2["edited_at"].is_null());
        else if (editedAt.isEmpty()) QVERIFY(!p2.contains("edited_at"));
        else QCOMPARE(dr::text(p2, "edited_at"), editedAt);
        QCOMPARE(w.toasts, QStringList{toast});
    }

    // Every outcome of a report: its toast and tone, one medium tick only when the server took it,
    // the reason as sent and notes only when they hold more than spaces.
    void reportOutcomes_data() {
        QTest::addColumn<int>("status");  // 0: no connection
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("success");
        QTest::newRow("taken") << 200 << QByteArray(R"({"success":true})") << "  posts links  " << QByteArray(R"({"reason":"spam","notes":"posts links"})")
                               << "Reported. Our team will review." << true;
        // The status decides. An unreadable body under a 200 is still a report taken, with the
        // same toast and tick as a readable one.
        QTest::newRow("taken, unreadable body") << 200 << QByteArray("<html>") << "" << QByteArray(R"({"reason":"spam"})") << "Reported. Our team will review." << true;
        QTest::newRow("own post") << 403 << QByteArray(R"({"code":"SELF_REPORT"})") << "   " << QByteArray(R"({"reason":"spam"})") << "You can't report your own post." << false;
        QTest::newRow("another code") << 429 << QByteArray(R"({"code":"RATE_LIMITED"})") << "" << QByteArray(R"({"reason":"spam"})") << "Could not report. Try again later." << false;
        // The known code sits in an array and not under "code" in an object, so it is not used and
        // the general refusal is shown.
        QTest::newRow("not an object") << 500 << QByteArray(R"(["SELF_REPORT"])") << "" << QByteArray(R"({"reason":"spam"})") << "Could not report. Try again later." << false;
        QTest::newRow("no connection") << 0 << QByteArray() << "" << QByteArray(R"({"reason":"spam"})") << "Network error" << false;
    }
    void reportOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, notes);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(bool, success);
        PostActionsWorld w;
        QVERIFY(w.loaded());
        QList<Haptics::Kind> ticks;
        // The haptics player and its switch are shared by the whole process. The player here
        // captures a local list, so it has to be removed before this method returns.
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        const bool wasOn = Haptics::enabled();
        Haptics::setEnabled(true);
        QList<DiscussionThreadStore::Tone> tones;
        QObject::connect(w.store.get(), &DiscussionThreadStore::toast, [&tones](DiscussionThreadStore::Tone t, const QString&) { tones << t; });
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p1/report")),
                  status == 0 ? FakeTransport::Answer::fail(FakeTransport::Fault::Connection) : FakeTransport::Answer::json(status, reply));
        testing_support::awaitTask(w.store->report(QStringLiteral("p1"), QStringLiteral("spam"), notes));
        // Put back before the first comparison, because a failing QCOMPARE returns at once and
        // would leave a player pointing at a dead list for later tests.
        Haptics::setPlayer({});
        Haptics::setEnabled(wasOn);
        QCOMPARE(w.fake.requests.last().method, QByteArray("POST"));
        QCOMPARE(w.fake.requests.last().body, body);
        QCOMPARE(w.toasts, QStringList{toast});
        QCOMPARE(tones, QList<DiscussionThreadStore::Tone>{success ? DiscussionThreadStore::Tone::success : DiscussionThreadStore::Tone::danger});
        QCOMPARE(ticks, success ? QList<Haptics::Kind>{Haptics::Kind::medium} : QList<Haptics::Kind>{});
        // A post without an id reports nothing.
        const qsizetype sent = w.fake.requests.size();
        // An empty id ends the call before a request is made, so the number of requests stays the
        // same.
        testing_support::awaitTask(w.store->report(QString(), QStringLiteral("spam"), QString()));
        QCOMPARE(w.fake.requests.size(), sent);
    }

    // A deletion leaves a tombstone; an undo the server refuses keeps it, one it accepts lifts it.
    void deleteAndUndo() {
        PostActionsWorld w;
        QVERIFY(w.loaded());
        QStringList notices;
        QObject::connect(w.store.get(), &DiscussionThreadStore::deletedNotice, [&](const QString& id) { notices << id; });
        const QString postPath = path(QStringLiteral("/discussion/post/p2"));
        // Deleting and undoing both send DELETE to this path, so they draw on one queue: two
        // answers for the deletions, then three for the undos. Adding or moving a call below
        // shifts each answer after it.
        w.fake.on("DELETE", postPath, {FakeTransport::Answer::json(500, "<html>"), FakeTransport::Answer::json(200, R"({"success":true})"),
                                       FakeTransport::Answer::json(410, R"({"code":"UNDO_EXPIRED"})"), FakeTransport::Answer::json(400, R"({"code":"FORBIDDEN"})"),
                                       FakeTransport::Answer::json(200, R"({"success":true})")});
        testing_support::awaitTask(w.store->deletePost(QStringLiteral("p2")));
        QVERIFY(!dr::isDeleted(w.post("p2")));
        testing_support::awaitTask(w.store->deletePost(QStringLiteral("p2")));
        QVERIFY(dr::isDeleted(w.post("p2")));
        // The notice is given for the accepted deletion only. No toast goes with it, which is why
        // the list at the end has none for that step.
        QCOMPARE(notices, QStringList{QStringLiteral("p2")});
        QVERIFY(!w.fake.requests.last().url.hasQuery());
        // Expired, then refused with a code that undo has no text for, then accepted. The
        // tombstone has to outlast the first two, so that the undo can still be tried.
        testing_support::awaitTask(w.store->undoDelete(QStringLiteral("p2")));
        QCOMPARE(w.fake.requests.last().url.query(), QStringLiteral("undo=true"));
        QVERIFY(dr::isDeleted(w.post("p2")));
        testing_support::awaitTask(w.store->undoDelete(QStringLiteral("p2")));
        QVERIFY(dr::isDeleted(w.post("p2")));
        testing_support::awaitTask(w.store->undoDelete(QStringLiteral("p2")));
        QVERIFY(!w.post("p2").contains("deleted_at"));
        QCOMPARE(w.toasts, (QStringList{QStringLiteral("Could not delete."), QStringLiteral("Undo window has expired."), QStringLiteral("Could not undo."),
                                        QStringLiteral("Post restored.")}));
    }

    // Deleting a post takes it out of the heading's count and an undo puts it back, once,
    // whether the room's notice of the change comes before the server's answer, after it or
    // not at all, and for a reply drawn under its post as for a post of the thread.
    void headingFollowsDeleteAndUndo_data() {
        // Both the store's own action and the room's notice could change the count, and only one
        // of them may. Starting from 2, the heading must read 1 after the delete and 2 after the
        // undo; counting twice would give 0 or 3.
        QTest::addColumn<bool>("reply");
        QTest::addColumn<QString>("notices");  // "", "first" or "after"
        QTest::newRow("a post, no notices") << false << "";
        QTest::newRow("a post, notices first") << false << "first";
        QTest::newRow("a post, notices after") << false << "after";
        QTest::newRow("a reply") << true << "";
    }
    void headingFollowsDeleteAndUndo() {
        QFETCH(bool, reply);
        QFETCH(QString, notices);
        PostActionsWorld w;
        QVERIFY(w.loaded());
        QString id = QStringLiteral("p2");
        qint64 before = 2;
        if (reply) {
            // The reply is posted through the store so that it is held under p2 as a real one is.
            // The heading counts replies too, hence 3 before the delete.
            w.fake.on("POST", path(QStringLiteral("/discussion/question/q1/post-v4")),
                      FakeTransport::Answer::json(200, R"({"success":true,"data":{"post":{"_id":"r9","user_id":"u-me","parent_post_id":"p2","content":"a reply of mine"}}})"));
            QVERIFY(testing_support::awaitTask(w.store->submitReply(QStringLiteral("p2"), QStringLiteral("a reply of mine"))));
            id = QStringLiteral("r9");
            before = 3;
        }
        QCOMPARE(w.store->headingCount(), before);
        const QString postPath = path(QStringLiteral("/discussion/post/") + id);
        w.fake.on("DELETE", postPath, {FakeTransport::Answer::json(200, R"({"deleted":true})"), FakeTransport::Answer::json(200, R"({"restored":true})")});
        DiscussionLiveEvent deleted;
        deleted.type = QStringLiteral("post_deleted");
        deleted.questionId = QStringLiteral("q1");
        deleted.meta = Json{{"post_id", id.toStdString()}};
        DiscussionLiveEvent restored;
        // A restored post is announced as a new_post with its old id. It has to be recognised by
        // that id, or it would be added to the heading a second time.
        restored.type = QStringLiteral("new_post");
        restored.questionId = QStringLiteral("q1");
        restored.post = Json{{"_id", id.toStdString()}, {"content", "second"}, {"user_id", "u-me"}};
        if (notices == QLatin1String("first")) w.store->onLiveEvent(deleted);
        testing_support::awaitTask(w.store->deletePost(id));
        if (notices == QLatin1String("after")) w.store->onLiveEvent(deleted);
        // Read after the delete and, where there is one, its notice, so both orders must arrive at
        // the same number.
        QCOMPARE(w.store->headingCount(), before - 1);
        if (notices == QLatin1String("first")) w.store->onLiveEvent(restored);
        testing_support::awaitTask(w.store->undoDelete(id));
        if (notices == QLatin1String("after")) w.store->onLiveEvent(restored);
        QCOMPARE(w.toasts.last(), QStringLiteral("Post restored."));
        QCOMPARE(w.store->headingCount(), before);
    }

    // Each action's tick: felt on the tap for a reaction (even one the server refuses), and for
    // a delete, an undo or an edit only once the server took it.
    void actionTicks_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("ticks");  // the kinds felt, in order
        QTest::newRow("delete taken") << "delete" << 200 << "medium";
        QTest::newRow("delete refused") << "delete" << 403 << "";
        QTest::newRow("undo taken") << "undo" << 200 << "medium";
        QTest::newRow("undo expired") << "undo" << 410 << "";
        QTest::newRow("edit taken") << "edit" << 200 << "selection";
        QTest::newRow("edit refused") << "edit" << 403 << "";
        QTest::newRow("reaction taken") << "react" << 200 << "light";
        QTest::newRow("reaction refused") << "react" << 500 << "light";
    }
    void actionTicks() {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, ticks);
        PostActionsWorld w;
        QVERIFY(w.loaded());
        const QByteArray reply = status == 200 ? QByteArray(R"({"success":true})") : QByteArray(R"({"code":"NOPE"})");
        // This one answer serves both delete and undo. The undo rows run without a delete before
        // them, since the tick depends on the server's answer and not on a tombstone.
        w.fake.on("DELETE", path(QStringLiteral("/discussion/post/p2")), FakeTransport::Answer::json(status, reply));
        w.fake.on("PATCH", path(QStringLiteral("/discussion/post/p2")), FakeTransport::Answer::json(status, reply));
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p2/react")), FakeTransport::Answer::json(status, reply));
        QStringList felt;
        const bool wasOn = Haptics::enabled();
        Haptics::setEnabled(true);
        // A kind other than light, medium or heavy is written as "selection", the last branch.
        Haptics::setPlayer([&felt](Haptics::Kind k) {
            felt << (k == Haptics::Kind::light ? "light" : k == Haptics::Kind::medium ? "medium" : k == Haptics::Kind::heavy ? "heavy" : "selection");
        });
        const qsizetype sent = w.fake.requests.size();
        // Delete, undo and edit are awaited to their end, while react() is simply called. The wait
        // below is what lets the reaction's request go out before the ticks are compared.
        if (action == QLatin1String("delete")) testing_support::awaitTask(w.store->deletePost(QStringLiteral("p2")));
        else if (action == QLatin1String("undo")) testing_support::awaitTask(w.store->undoDelete(QStringLiteral("p2")));
        else if (action == QLatin1String("edit")) testing_support::awaitTask(w.store->editPost(QStringLiteral("p2"), QStringLiteral("Edited text"), QString()));
        else w.store->react(QStringLiteral("p2"), QStringLiteral("👍"));
        const bool answered = QTest::qWaitFor([&] { return w.fake.requests.size() > sent; }, 5000);
        QTest::qWait(20);  // the reply's own handling runs after the request is seen
        // Restored before the checks, as they may return early while the player still refers to
        // the local list.
        Haptics::setPlayer({});
        Haptics::setEnabled(wasOn);
        QVERIFY(answered);
        QCOMPARE(felt.join(QLatin1Char(' ')), ticks);
    }

    // A refused reaction puts the post back as it was; an accepted one takes the server's counts.
    void reactionRollsBackWhenRefused() {
        PostActionsWorld w;
        QVERIFY(w.loaded());
        // The refusal waits 100 ms so that the changed counts can be seen before they are put
        // back.
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p1/react")),
                  {FakeTransport::Answer::json(500, "{}").after(100),
                   FakeTransport::Answer::json(200, R"({"success":true,"data":{"my_reaction":"🎉","reaction_counts":{"👍":2,"🎉":4},"upvote_count":2}})")});
        w.store->react(QStringLiteral("p1"), QStringLiteral("\u2764\uFE0F"));
        QCOMPARE(w.post("p1")["upvote_count"].get<int>(), 2);  // at once, before the answer
        QVERIFY(!w.post("p1")["did_i_upvote"].get<bool>());
        QVERIFY(QTest::qWaitFor([&] { return w.post("p1")["upvote_count"] == Json(3); }, 5000));
        QCOMPARE(dr::text(w.post("p1"), "my_reaction"), QStringLiteral("👍"));
        QVERIFY(w.post("p1")["reaction_counts"] == (Json{{"👍", 3}}));
        QVERIFY(w.post("p1")["did_i_upvote"].get<bool>());
        // The tap alone would bring 🎉 to 1. Waiting for 4 shows that the server's counts replaced
        // the local ones instead of being added to them.
        w.store->react(QStringLiteral("p1"), QStringLiteral("🎉"));
        QVERIFY(QTest::qWaitFor([&] { return w.post("p1")["reaction_counts"].value("🎉", 0) == 4; }, 5000));
        QCOMPARE(dr::text(w.post("p1"), "my_reaction"), QStringLiteral("🎉"));
        QCOMPARE(w.fake.requests.last().body, QByteArray(R"({"emoji":"🎉"})"));
    }

    // A tap on a reaction in the open thread changes the chips where they stand, so the tapped
    // one is seen easing to its new look; the server's answer moves the same chips again.
    void aReactionTapEasesTheChipsInPlace() {
        // Set up by hand instead of with PostActionsWorld, because here the screen is given the
        // dependencies and works with a store of its own.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", path(QStringLiteral("/discussion/q/q1")), FakeTransport::Answer::json(200, R"({"success":true,"data":{
            "posts":[{"_id":"p1","content":"first","user_id":"u-x","reaction_counts":{"🎉":1}}]}})"));
        // Held back 100 ms so that the count of 2 from the tap can be told from the server's 5.
        fake.on("POST", path(QStringLiteral("/discussion/post/p1/react")),
                FakeTransport::Answer::json(200, R"({"success":true,"data":{"my_reaction":"🎉","reaction_counts":{"🎉":5}}})").after(100));
        DiscussionThreadStore::Dependencies deps;
        deps.client = &fake;
        deps.currentUserId = QStringLiteral("u-me");
        DiscussionThreadScreen screen(DiscussionThreadParams{QStringLiteral("q1"), {}, {}, {}}, deps);
        screen.resize(700, 900);
        screen.show();
        QTRY_COMPARE_WITH_TIMEOUT(screen.postCards().size(), 1, 5000);
        QTest::qWait(200);  // the thread settles after its load
        DiscussionPostCard* card = screen.postCards().first();
        DiscussionReactionChip* party = nullptr;
        for (auto* chip : card->findChildren<DiscussionReactionChip*>())
            if (chip->emoji() == QStringLiteral("🎉")) party = chip;
        QVERIFY(party);
        // Becomes null if the chip is destroyed, which a plain pointer could not show. It is
        // checked again after the event loop has run, since a widget released with deleteLater()
        // goes only then.
        const QPointer<DiscussionReactionChip> tapped(party);
        QTest::mouseClick(party, Qt::LeftButton);
        QVERIFY(tapped);
        QCOMPARE(screen.postCards().first(), card);
        QVERIFY(party->selected());
        // The one 🎉 already there plus this tap, counted before the server has answered.
        QCOMPARE(party->count(), 2);
        QVERIFY(party->easing());
        QTRY_COMPARE_WITH_TIMEOUT(party->count(), 5, 3000);
        QVERIFY(tapped);
        QCOMPARE(screen.postCards().first(), card);
    }

    // The refusal texts, told by the reply's code; a too-short edit and a blank note send nothing.
    void refusalsAndQuietRules() {
        PostActionsWorld w;
        QVERIFY(w.loaded());
        // p2 is the student's own post, yet the report is sent: the text about one's own post
        // comes from the code in this refusal.
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p2/report")), FakeTransport::Answer::json(403, R"({"code":"SELF_REPORT"})"));
        w.fake.on("POST", path(QStringLiteral("/discussion/post/p1/report")), FakeTransport::Answer::json(200, R"({"success":true})"));
        w.fake.on("DELETE", path(QStringLiteral("/discussion/post/p1")), FakeTransport::Answer::json(403, R"({"code":"FORBIDDEN"})"));
        w.fake.on("PATCH", path(QStringLiteral("/discussion/post/p2")), FakeTransport::Answer::json(403, R"({"code":"EDIT_WINDOW_EXPIRED"})"));
        w.fake.on("POST", path(QStringLiteral("/discussion/question/q1/post-v4")), FakeTransport::Answer::json(200, R"({"success":true})"));
        const int before = int(w.fake.requests.size());
        // The length is measured after trimming, so " abcd  " counts as 4 characters. The edit is
        // dropped without a toast, whereas the equally short reply below is told to write more.
        testing_support::awaitTask(w.store->editPost(QStringLiteral("p2"), QStringLiteral(" abcd  "), QString()));
        QCOMPARE(w.fake.requests.size(), before);  // under 5 characters: dropped silently
        QVERIFY(!testing_support::awaitTask(w.store->submitReply(QStringLiteral("p1"), QStringLiteral("abcd   "))));
        QCOMPARE(w.fake.requests.size(), before);
        testing_support::awaitTask(w.store->report(QStringLiteral("p1"), QStringLiteral("spam"), QStringLiteral("   ")));
        QCOMPARE(w.fake.requests.last().body, QByteArray(R"({"reason":"spam"})"));
        testing_support::awaitTask(w.store->report(QStringLiteral("p2"), QStringLiteral("other"), QStringLiteral("mine")));
        testing_support::awaitTask(w.store->deletePost(QStringLiteral("p1")));
        // Exactly 5 characters is enough and the request goes out. The empty tag is left out of
        // the body instead of being sent as an empty string.
        testing_support::awaitTask(w.store->editPost(QStringLiteral("p2"), QStringLiteral("abcde"), QString()));
        QCOMPARE(w.fake.requests.last().body, QByteArray(R"({"text_content":"abcde"})"));
        // Accepted without a post back: told, nothing placed, the composer stays where it was.
        w.store->toggleReplyComposer(QStringLiteral("p1"));
        // The result is true because the server accepted the reply, even though it sent no post to
        // place.
        QVERIFY(testing_support::awaitTask(w.store->submitReply(QStringLiteral("p1"), QStringLiteral("a real reply"))));
        QCOMPARE(w.store->replies().target(), QStringLiteral("p1"));
        // The toasts in the order of the calls above. The first belongs to the short reply, as the
        // short edit before it adds none.
        QCOMPARE(w.toasts, (QStringList{QStringLiteral("Please write at least 5 characters."), QStringLiteral("Reported. Our team will review."),
                                        QStringLiteral("You can't report your own post."), QStringLiteral("You can only delete your own posts."),
                                        QStringLiteral("Posts older than 7 days can't be edited."), QStringLiteral("Reply posted.")}));
    }
};

REGISTER_TEST(DiscussionPostActionsTest);
#include "discussion_post_actions_test.moc"
