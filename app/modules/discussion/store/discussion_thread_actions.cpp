// The actions on one post of a thread (the third part of the store): replies, reactions,
// reporting, deleting and editing. Each checks that the store is still alive after every await.
#include <QDateTime>
#include <algorithm>
#include <QUrl>

#include "app/services/progress/student_activity.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/discussion/store/discussion_reactions.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_thread_store.h"

namespace dr = discussion_records;

namespace {
QString nowIso() { return Clock::now().toUTC().toString(Qt::ISODateWithMs); }
QString code(const DiscussionReply& r) { return r.body.is_object() ? dr::text(r.body, "code") : QString(); }
}  // namespace

// The pointer leads into the thread's list or the replies cache, so it is good only until either
// one changes. The coroutines therefore look the post up again after their awaits instead of
// carrying the pointer across. Null means that neither place holds the post, and callers must
// expect it.
Json* DiscussionThreadStore::findPost(const QString& postId) {
    for (Json& p : lists_.posts)
        if (dr::postId(p) == postId) return &p;
    // A reply drawn under its post lives in the replies cache, not in the thread's list.
    return replies_.findReply(postId);
}

void DiscussionThreadStore::toggleReplyComposer(const QString& postId) {
    replies_.toggleComposer(postId);
    emit changed();
}

// Resolves to true once the server has accepted the reply, even if no usable post came back with
// it; otherwise false. The strings are taken by value because the coroutine outlives the call that
// started it, and references could dangle after the first await.
QCoro::Task<bool> DiscussionThreadStore::submitReply(QString parentId, QString text) {
    QPointer<DiscussionThreadStore> self(this);
    const QString content = text.trimmed();
    // Measured after trimming, so "  ok  " counts as 2 characters and is refused before anything
    // is sent.
    if (content.size() < 5) {
        emit toast(Tone::warning, QStringLiteral("Please write at least 5 characters."));
        co_return false;
    }
    QString qid = dr::text(lists_.thread, "question_id");
    if (qid.isEmpty()) qid = params_.questionId;
    // A concept thread has no question: its replies go to the thread, as its posts do.
    QString discussionId = dr::text(lists_.thread, "_id");
    if (discussionId.isEmpty()) discussionId = params_.discussionId;
    const bool conceptThread = qid.isEmpty() && !discussionId.isEmpty();
    // One flag covers the replies of the whole thread, not one per parent. No await lies between
    // this test and setSending(true), so a second tap cannot slip in between.
    if (replies_.sending()) co_return false;
    if (qid.isEmpty() && !conceptThread) {
        emit toast(Tone::danger, QStringLiteral("Couldn't identify this thread. Pull to refresh and try again."));
        co_return false;
    }
    replies_.setSending(true);
    emit changed();
    bool emptied = false;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return false;
        const Json body{{"content", content.toStdString()}, {"parent_post_id", parentId.toStdString()}};
        auto call = conceptThread ? api_.postToThread(discussionId, body, h) : api_.postToQuestion(qid, body, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return false;
        // Thrown on purpose: the catch below shows the error, and the code after it frees the
        // composer again. A plain return here would leave the sending flag set.
        if (!r.body.is_object()) throw std::runtime_error("not a JSON object");
        if (r.succeeded()) {
            emptied = true;
            StudentActivity::instance().recordActivity();  // as a post: the thread's counts changed
            const Json data = r.data();
            if (data.contains("post") && data["post"].is_object()) {
                // Must be asked before place(): afterwards a reply that had already arrived by
                // another way could not be told from a new one. Such a reply is not counted a
                // second time.
                const bool held = replies_.findReply(dr::postId(data["post"])) != nullptr;
                // Under a post whose earlier replies were never fetched the new reply would stand
                // alone in its list: the list is fetched whole, the new reply kept in it.
                const bool earlierUnfetched = !replies_.cached(parentId) && replyCountOf(parentId) > 0;
                // Both answers above are taken before this call, since place() may change the
                // cache they ask about. Say the parent shows 4 replies and none are cached: the
                // list is fetched as well. With a count of 0, or a list already cached, placing
                // the reply is enough.
                if (replies_.place(lists_.posts, parentId, data["post"]) && !held) countPosts(1);
                if (earlierUnfetched) startTask(QStringLiteral("discussion replies"), fetchReplies(parentId, true));
            }
            emit toast(Tone::success, QStringLiteral("Reply posted."));
        } else {
            QString message = dr::text(r.body, "message");
            if (message.isEmpty()) message = dr::text(r.body, "error");
            emit toast(Tone::danger, message.isEmpty() ? QStringLiteral("Could not reply") : message);
        }
    } catch (const std::exception&) {
        if (!self) co_return false;
        emit toast(Tone::danger, QStringLiteral("Network error"));
    }
    replies_.setSending(false);
    emit changed();
    co_return emptied;
}

// Closing leaves the cache alone, so opening the same post again shows its replies without a new
// call. The opening is announced before the fetch starts, and fetchReplies() announces again when
// the list is stored.
void DiscussionThreadStore::toggleReplies(const QString& postId) {
    if (postId.isEmpty()) return;
    if (replies_.expanded(postId)) {
        replies_.setExpanded(postId, false);
        emit changed();
        return;
    }
    replies_.setExpanded(postId, true);
    emit changed();
    if (!replies_.cached(postId)) startTask(QStringLiteral("discussion replies"), fetchReplies(postId));
}

QCoro::Task<void> DiscussionThreadStore::fetchReplies(QString postId, bool recount) {
    QPointer<DiscussionThreadStore> self(this);
    QList<Json> list;
    // Tells an empty answer from a failed one: both can leave the list empty, but only the first
    // may set the parent's count to 0.
    bool listed = false;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.postReplies(postId, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            listed = true;
            const Json data = r.data();
            // The list is read from "replies", or from "posts" when that is not an array. Entries
            // that are not objects are dropped, since the merge below reads an id from each.
            const Json items = data.contains("replies") && data["replies"].is_array() ? data["replies"]
                               : data.contains("posts") && data["posts"].is_array() ? data["posts"]
                                                                                     : Json::array();
            for (const Json& item : items)
                if (item.is_object()) list.append(item);
        }
    } catch (const std::exception&) {
        if (!self) co_return;
    }
    // A reply placed here while the list was on its way (or that the server's list lacks) stays.
    for (const Json& held : replies_.repliesOf(postId))
        if (std::none_of(list.begin(), list.end(), [&](const Json& r) { return dr::postId(r) == dr::postId(held); })) list.append(held);
    // Counted after the merge. If the server lists 3 replies and the one just placed is not among
    // them, the list holds 4 and so does the count. A failed fetch leaves the count as it was.
    if (recount && listed)
        for (Json& p : lists_.posts)
            if (dr::postId(p) == postId) p["reply_count"] = int(list.size());
    replies_.store(postId, list);
    emit changed();
}

// Looks at the thread's own list only, not at the cached replies. For a reply or an unknown id it
// gives 0, which submitReply() takes as nothing earlier to fetch.
int DiscussionThreadStore::replyCountOf(const QString& postId) const {
    for (const Json& p : lists_.posts)
        if (dr::postId(p) == postId) return dr::count(p, "reply_count");
    return 0;
}

void DiscussionThreadStore::react(const QString& postId, const QString& emoji) {
    Json* post = findPost(postId);
    if (!post || emoji.isEmpty()) return;
    Haptics::light();  // the tap itself is felt; the server's answer may still take it back
    // Kept before apply() changes the post, as this is what a failed call puts back.
    const Json before = discussion_reactions::keep(*post);
    discussion_reactions::apply(*post, discussion_reactions::afterTap(*post, emoji));
    emit reactionsChanged(postId, *post);
    startTask(QStringLiteral("discussion react"), sendReaction(postId, emoji, before));
}

// Settles the tap shown by react(). A status of 200 with a data object adopts the server's
// reactions, a 200 without one leaves the post alone, and any other status or an exception
// restores the kept state.
QCoro::Task<void> DiscussionThreadStore::sendReaction(QString postId, QString emoji, Json before) {
    QPointer<DiscussionThreadStore> self(this);
    bool ok = false;
    Json data;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.react(postId, emoji, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        ok = r.status == 200;
        if (ok && r.body.is_object() && r.body.contains("data") && r.body["data"].is_object()) data = r.body["data"];
    } catch (const std::exception&) {
        if (!self) co_return;
    }
    // Searched anew: the lists may have changed during the awaits, and a post that is gone by now
    // needs no settling.
    Json* post = findPost(postId);
    if (!post) co_return;
    if (!ok) discussion_reactions::restore(*post, before);
    else if (data.is_object()) discussion_reactions::adopt(*post, data);
    else co_return;  // an unreadable success keeps what the tap showed
    emit reactionsChanged(postId, *post);
}

QCoro::Task<void> DiscussionThreadStore::report(QString postId, QString reason, QString notes) {
    QPointer<DiscussionThreadStore> self(this);
    if (postId.isEmpty()) co_return;
    Json body{{"reason", reason.toStdString()}};
    if (!notes.trimmed().isEmpty()) body["notes"] = notes.trimmed().toStdString();
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.report(postId, body, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            Haptics::medium();  // the report went in: a firmer tick than a selection's
            emit toast(Tone::success, QStringLiteral("Reported. Our team will review."));
        } else if (code(r) == QLatin1String("SELF_REPORT")) emit toast(Tone::danger, QStringLiteral("You can't report your own post."));
        else emit toast(Tone::danger, QStringLiteral("Could not report. Try again later."));
    } catch (const std::exception&) {
        // The exception may arrive after the store is gone, and a signal emitted then would go
        // through a dead object. Nothing follows this line, so a test is enough and no early
        // return is needed.
        if (self) emit toast(Tone::danger, QStringLiteral("Network error"));
    }
}

// The post is marked rather than removed, so undoDelete() can find it again and lift the mark.
// Nothing changes in the list until the server has answered 200.
QCoro::Task<void> DiscussionThreadStore::deletePost(QString postId) {
    QPointer<DiscussionThreadStore> self(this);
    if (postId.isEmpty()) co_return;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.deletePost(postId, false, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            Haptics::medium();
            if (Json* post = findPost(postId)) {
                // The live notice of this deletion may have come first and counted it already.
                const bool wasVisible = dr::isVisible(*post);
                (*post)["deleted_at"] = nowIso().toStdString();
                if (wasVisible) countPosts(-1);
            }
            emit changed();
            emit deletedNotice(postId);
        } else {
            emit toast(Tone::danger, code(r) == QLatin1String("FORBIDDEN") ? QStringLiteral("You can only delete your own posts.") : QStringLiteral("Could not delete."));
        }
    } catch (const std::exception&) {
        if (self) emit toast(Tone::danger, QStringLiteral("Network error"));
    }
}

QCoro::Task<void> DiscussionThreadStore::undoDelete(QString postId) {
    QPointer<DiscussionThreadStore> self(this);
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.deletePost(postId, true, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            Haptics::medium();
            if (Json* post = findPost(postId)) {
                // The post counts again, once: a live restore that came first counted it already.
                const bool wasVisible = dr::isVisible(*post);
                post->erase("deleted_at");
                // Asked again after the mark is gone, because the post may still be hidden for
                // another reason. From hidden to visible adds 1; visible before, or still hidden
                // now, adds nothing.
                if (!wasVisible && dr::isVisible(*post)) countPosts(1);
            }
            emit changed();
            emit toast(Tone::success, QStringLiteral("Post restored."));
        } else {
            emit toast(Tone::warning, code(r) == QLatin1String("UNDO_EXPIRED") ? QStringLiteral("Undo window has expired.") : QStringLiteral("Could not undo."));
        }
    } catch (const std::exception&) {
        if (self) emit toast(Tone::danger, QStringLiteral("Network error"));
    }
}

QCoro::Task<void> DiscussionThreadStore::editPost(QString postId, QString text, QString tag) {
    QPointer<DiscussionThreadStore> self(this);
    text = text.trimmed();
    tag = tag.trimmed();
    if (postId.isEmpty() || text.size() < 5) co_return;  // too short: dropped without a word
    // The request names the text "text_content", while the post record keeps it under "content".
    Json body{{"text_content", text.toStdString()}};
    if (!tag.isEmpty()) body["tag"] = tag.toStdString();
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.editPost(postId, body, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status == 200) {
            const Json data = r.data();
            // When the server returns the post, its fields are taken over, and a missing
            // "edited_at" becomes null. When it returns none, the text, tag and time are filled in
            // from here.
            const bool came = data.contains("post") && data["post"].is_object();
            const Json back = came ? data["post"] : Json::object();
            if (Json* post = findPost(postId)) {
                (*post)["content"] = back.contains("content") ? back["content"] : Json(text.toStdString());
                (*post)["tag"] = back.contains("tag") && !back["tag"].is_null() ? back["tag"] : Json(tag.toStdString());
                (*post)["is_edited"] = true;
                (*post)["edited_at"] = came ? (back.contains("edited_at") ? back["edited_at"] : Json()) : Json(nowIso().toStdString());
            }
            emit changed();
            Haptics::selection();
            emit toast(Tone::success, QStringLiteral("Post updated."));
        } else {
            const QString c = code(r);
            emit toast(Tone::danger, c == QLatin1String("EDIT_WINDOW_EXPIRED") ? QStringLiteral("Posts older than 7 days can't be edited.")
                                     : c == QLatin1String("POST_DELETED")      ? QStringLiteral("This post has been deleted.")
                                                                                : QStringLiteral("Could not update."));
        }
    } catch (const std::exception&) {
        if (self) emit toast(Tone::danger, QStringLiteral("Network error"));
    }
}

// A vote is not shown ahead of the answer. pollVoting_ holds the posts whose vote is on its way: a
// second tap on the same poll is ignored, while another post's poll can be voted on meanwhile.
QCoro::Task<void> DiscussionThreadStore::votePoll(QString postId, int optionIndex) {
    QPointer<DiscussionThreadStore> self(this);
    if (postId.isEmpty() || pollVoting_.contains(postId)) co_return;
    pollVoting_.insert(postId);
    emit changed();
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.votePoll(postId, optionIndex, h);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status != 200 || !r.body.is_object()) throw std::runtime_error("vote refused");
        // A missing or null "data" is accepted: the vote went through and the poll stays as it is.
        // An array or a text there counts as unreadable and ends in the catch, like a refused
        // vote.
        const Json data = r.body.contains("data") ? r.body["data"] : Json();
        if (!data.is_null() && !data.is_object()) throw std::runtime_error("unreadable vote reply");
        if (data.is_object() && data.contains("poll") && data["poll"].is_object())
            if (Json* post = findPost(postId)) (*post)["poll"] = data["poll"];
    } catch (const std::exception&) {
        if (!self) co_return;
        emit toast(Tone::danger, QStringLiteral("Could not record vote"));
    }
    // Must be reached on success and failure alike: an id left in the set would refuse later votes
    // on this poll.
    pollVoting_.remove(postId);
    emit changed();
}

// Flips the flag at once, then takes it back if the call fails. A thread without a question id is
// left alone, since the address is built from that id.
QCoro::Task<void> DiscussionThreadStore::toggleFollow() {
    QPointer<DiscussionThreadStore> self(this);
    QString qid = dr::text(lists_.thread, "question_id");
    if (qid.isEmpty()) qid = params_.questionId;
    if (qid.isEmpty()) co_return;
    const bool following = dr::flag(lists_.thread, "following");
    Json flipped = lists_.thread.is_object() ? lists_.thread : Json::object();
    // Kept as read, because the sum below cannot always be reversed: unfollowing at a count of 0
    // gives 0, not -1, and adding 1 back would make it 1. Null stands for a missing count.
    const Json keptFollowers = flipped.value("followers_count", Json());
    flipped["following"] = !following;
    // The follower count is not shown, but a record written back must not keep a stale one.
    flipped["followers_count"] = std::max<qint64>(0, dr::count(flipped, "followers_count") + (following ? -1 : 1));
    lists_.thread = flipped;
    emit changed();
    bool ok = false;
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = api_.send("POST", QStringLiteral("/discussion/q/") + QString::fromLatin1(QUrl::toPercentEncoding(qid)) +
                                          (following ? QStringLiteral("/unfollow") : QStringLiteral("/follow")),
                              h, Json::object());
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        ok = r.status >= 200 && r.status <= 299;
    } catch (const std::exception&) {
        if (!self) co_return;
    }
    if (ok) {
        emit toast(Tone::success, following ? QStringLiteral("Unfollowed — no more push for new posts.") : QStringLiteral("Following — we'll ping you on new activity."));
        co_return;
    }
    // Starts from the record as it is now, not from a copy made before the tap, so changes that
    // came in during the awaits stay. Just the two flipped fields go back; a count that did not
    // exist is erased instead of written as null.
    Json back = lists_.thread.is_object() ? lists_.thread : Json::object();
    back["following"] = following;
    if (keptFollowers.is_null()) back.erase("followers_count");
    else back["followers_count"] = keptFollowers;
    lists_.thread = back;
    emit changed();
    emit toast(Tone::danger, QStringLiteral("Could not update follow — try again"));
}
