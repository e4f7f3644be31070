/*
 * Applies one live event to the thread lists and the AI answer tracker passed in by the caller.
 * apply sends events that carry a whole post to applyPostEvent and those that carry only changes
 * to applyMeta, where posts are found by id. The returned Outcome tells the caller whether the
 * lists or the tracker's shown state changed and whether the post count has to be invalidated.
 * Events may repeat or name a post that is not listed, so most branches first settle whether the
 * post is present.
 */
#include "app/modules/discussion/store/discussion_live_applier.h"

#include <cmath>

#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace {

// An empty id gives -1 straight away; otherwise it could match a post that has no id itself.
int indexOf(const QList<Json>& posts, const QString& id) {
    if (id.isEmpty()) return -1;
    for (int i = 0; i < posts.size(); ++i)
        if (dr::postId(posts[i]) == id) return i;
    return -1;
}

// A number truncated to an integer, or nothing.
std::optional<qint64> truncated(const Json& v) {
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_unsigned()) return static_cast<qint64>(v.get<quint64>());
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. NaN and infinity are refused
    // because converting them to an integer is undefined.
    if (v.is_number_float() && std::isfinite(v.get<double>())) return static_cast<qint64>(std::trunc(v.get<double>()));
    return std::nullopt;
}

// The longest AI answer the chunks may build; past it, chunks are dropped (the final
// "ai_response" still brings the whole stored answer). Real answers are a few kilobytes.
constexpr qsizetype kMaxStreamedAnswerChars = 256 * 1024;

// Gives null for a missing member, which the callers' type checks then treat like a value of the
// wrong type.
Json field(const Json& meta, const char* key) { return meta.is_object() && meta.contains(key) ? meta[key] : Json(); }

}  // namespace

DiscussionLiveApplier::Outcome DiscussionLiveApplier::apply(DiscussionThreadLists& lists, AiAnswerTracker& ai,
                                                            const DiscussionLiveEvent& event, const QDateTime& now) {
    const QString& t = event.type;
    if (t == QLatin1String("new_post") || t == QLatin1String("ai_start") || t == QLatin1String("ai_response"))
        return applyPostEvent(lists, ai, event);
    return applyMeta(lists, ai, event, now);
}

DiscussionLiveApplier::Outcome DiscussionLiveApplier::applyPostEvent(DiscussionThreadLists& lists, AiAnswerTracker& ai,
                                                                     const DiscussionLiveEvent& event) {
    Outcome out;
    const QString id = dr::postId(event.post);
    if (id.isEmpty()) return out;
    const int at = indexOf(lists.posts, id);
    const bool response = event.type == QLatin1String("ai_response");
    if (at >= 0) {
        // A restored post comes back as a whole record: it replaces the tombstone shown.
        if (event.type == QLatin1String("new_post") && dr::isDeleted(lists.posts[at]) && !dr::isDeleted(event.post)) {
            Json restored = event.post;
            // The broadcast record is nobody's in particular: this reader's own marks stay.
            for (const char* own : {"my_reaction", "did_i_upvote"})
                if (lists.posts[at].contains(own)) restored[own] = lists.posts[at][own];
            lists.posts[at] = restored;
            out.changed = true;
            // The number of visible posts grows again although the list keeps its length.
            out.invalidateCount = true;
            return out;
        }
        if (!response) return out;  // a duplicate of a post already shown
        // The final answer is laid over the shown post member by member. Its content replaces the
        // text built from chunks, while members the event lacks, such as the reader's own marks,
        // survive.
        Json merged = lists.posts[at];
        for (auto it = event.post.begin(); it != event.post.end(); ++it) merged[it.key()] = it.value();
        merged["streaming"] = false;
        lists.posts[at] = merged;
        ai.clearTyping();
        out.changed = true;
        return out;
    }
    // From here the post is not listed yet. A new post affects the count; an AI event instead ends
    // the typing sign and any earlier failure.
    if (event.type == QLatin1String("new_post")) {
        out.invalidateCount = true;
    } else {
        ai.clearTyping();
        ai.clearFailure();
    }
    Json added = event.post;
    // Only a final response is marked finished; a post from "ai_start" is added as it came.
    if (response) added["streaming"] = false;
    lists.posts.append(added);
    out.changed = true;
    return out;
}

DiscussionLiveApplier::Outcome DiscussionLiveApplier::applyMeta(DiscussionThreadLists& lists, AiAnswerTracker& ai,
                                                                const DiscussionLiveEvent& event, const QDateTime& now) {
    Outcome out;
    const Json& m = event.meta;
    const QString& t = event.type;
    const QString id = dr::text(m, "post_id");
    // Handled before the id check because a failure may arrive without a post id; the tracker
    // receives the id as it is, even when empty.
    if (t == QLatin1String("ai_failed")) {
        ai.serverFailed(lists.posts, id, m);
        out.changed = true;
        return out;
    }
    if (id.isEmpty()) return out;
    const int at = indexOf(lists.posts, id);
    // This comes before the check for a listed post, since the thread's "best_post_id" changes
    // even when the post itself is not in the list.
    if (t == QLatin1String("best_marked") || t == QLatin1String("best_unmarked")) {
        const bool marked = t == QLatin1String("best_marked");
        for (int i = 0; i < lists.posts.size(); ++i) {
            if (i == at) lists.posts[i]["is_accepted_answer"] = marked;
            else if (marked && dr::flag(lists.posts[i], "is_accepted_answer")) lists.posts[i]["is_accepted_answer"] = false;
        }
        if (!lists.thread.is_object()) lists.thread = Json::object();
        // Unmarking stores null rather than removing the member.
        lists.thread["best_post_id"] = marked ? Json(id.toStdString()) : Json();
        out.changed = true;
        return out;
    }
    if (t == QLatin1String("ai_cancel")) {
        // The unfinished answer is taken out entirely, leaving no tombstone. The typing sign is
        // cleared even if the post was never listed.
        if (at >= 0) lists.posts.removeAt(at);
        ai.clearTyping();
        out.changed = true;
        return out;
    }
    if (at < 0) return out;
    // The edits below go straight into the list through this reference, so no branch after it may
    // add or remove posts.
    Json& post = lists.posts[at];
    if (t == QLatin1String("ai_chunk")) {
        // Any chunk shows the answer is still being written, whatever it carries.
        ai.chunkArrived();
        const QString delta = dr::textForm(field(m, "delta"));
        if (delta.isEmpty()) return out;
        const QString content = dr::text(post, "content");
        // The limit counts UTF-16 units, 256 * 1024 = 262144. A chunk that would cross it is
        // skipped whole, never cut, and the text so far stays.
        if (content.size() + delta.size() > kMaxStreamedAnswerChars) return out;
        post["content"] = (content + delta).toStdString();
        post["streaming"] = true;
    } else if (t == QLatin1String("post_edited")) {
        QString body = dr::text(m, "body");
        // "content" is used only when "body" is absent; a "body" that is present but empty does
        // empty the post.
        if (!m.contains("body")) body = dr::text(m, "content");
        post["content"] = body.toStdString();
        if (m.contains("updated_at")) post["updated_at"] = m["updated_at"];
        post["is_edited"] = true;
    } else if (t == QLatin1String("post_deleted")) {
        // The post stays in the list with its content and gains the deletion marks; the time is
        // the caller's now, not one from the event.
        post["deleted_at"] = now.toString(Qt::ISODateWithMs).toStdString();
        post["deleted_by"] = dr::text(m, "deleted_by").toStdString();
    } else if (t == QLatin1String("react_toggled")) {
        // The counts are replaced as a whole, so a reaction missing from the event disappears.
        // {"a": 2.7, "b": "x"} becomes {"a": 2, "b": 0}.
        Json counts = Json::object();
        const Json given = field(m, "reaction_counts");
        if (given.is_object())
            for (auto it = given.begin(); it != given.end(); ++it) counts[it.key()] = truncated(it.value()).value_or(0);
        post["reaction_counts"] = counts;
        // Unlike the reaction counts, a missing or non-numeric total leaves the old one in place.
        if (const auto up = truncated(field(m, "upvote_count"))) post["upvote_count"] = *up;
    } else if (t == QLatin1String("poll_voted")) {
        // Starts from the shown poll so that members the event does not carry are kept.
        Json poll = post.contains("poll") && post["poll"].is_object() ? post["poll"] : Json::object();
        Json options = Json::array();
        const Json given = field(m, "options");
        if (given.is_array())
            for (const Json& o : given)
                if (o.is_object()) options.push_back(o);
        // An event without usable options must not wipe the choices already shown.
        if (!options.empty()) poll["options"] = options;
        if (const auto total = truncated(field(m, "total_votes"))) poll["total_votes"] = *total;
        post["poll"] = poll;
    } else {
        // An unknown event type leaves the post as it was and reports no change.
        return out;
    }
    out.changed = true;
    return out;
}
