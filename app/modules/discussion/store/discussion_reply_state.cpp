/*
 * Keeps replies in one flat list per top-level post, with nesting told only by each reply's depth
 * and parent id. A new reply, posted here or arriving live, takes the same path: locate() finds
 * the top-level post that owns the parent, append() adds a copy to that post's list, and
 * countOne() raises the count in the caller's own list of posts. place() and placeLive() differ in
 * what they do to the composer and to folded replies.
 */
#include "app/modules/discussion/store/discussion_reply_state.h"

#include <algorithm>

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

void DiscussionReplyState::setExpanded(const QString& postId, bool on) {
    if (on) expanded_.insert(postId);
    else expanded_.remove(postId);
}

bool DiscussionReplyState::cached(const QString& postId) const {
    return std::any_of(cache_.begin(), cache_.end(), [&](const auto& e) { return e.first == postId; });
}

QList<Json> DiscussionReplyState::repliesOf(const QString& postId) const {
    for (const auto& [id, list] : cache_)
        if (id == postId) return list;
    return {};
}

// An existing entry is replaced where it stands, so there is one entry per post id, and
// repliesOf() can stop at the first match.
void DiscussionReplyState::store(const QString& postId, QList<Json> replies) {
    for (auto& entry : cache_)
        if (entry.first == postId) {
            entry.second = std::move(replies);
            return;
        }
    cache_.append({postId, std::move(replies)});
}

// The pointer leads into cache_ itself: edits through it stay, but a later store() can leave it
// dangling.
Json* DiscussionReplyState::findReply(const QString& replyId) {
    // An empty id matches nothing, so place() adds a reply without an id each time it is given
    // one.
    if (replyId.isEmpty()) return nullptr;
    for (auto& entry : cache_)
        for (Json& r : entry.second)
            if (dr::postId(r) == replyId) return &r;
    return nullptr;
}

DiscussionReplyState::Spot DiscussionReplyState::locate(const QList<Json>& topPosts, const QString& parentId) const {
    Spot spot;
    if (parentId.isEmpty()) return spot;
    for (int i = 0; i < topPosts.size() && spot.topIndex < 0; ++i)
        if (dr::postId(topPosts[i]) == parentId) spot.topIndex = i;
    if (spot.topIndex >= 0) {
        spot.topId = parentId;
        return spot;
    }
    for (const auto& [id, list] : cache_) {
        const auto hit = std::find_if(list.begin(), list.end(), [&](const Json& r) { return dr::postId(r) == parentId; });
        if (hit == list.end()) continue;
        spot.topId = id;
        // A cached reply without a numeric depth is taken as a direct reply, depth 1.
        const Json& d = (*hit).contains("depth") ? (*hit)["depth"] : Json();
        spot.parentDepth = d.is_number() ? int(d.get<double>()) : 1;
        break;
    }
    // The parent was a nested reply here. The index stays -1 when its top post is not in this
    // list, and countOne() then does nothing.
    for (int i = 0; i < topPosts.size() && !spot.topId.isEmpty() && spot.topIndex < 0; ++i)
        if (dr::postId(topPosts[i]) == spot.topId) spot.topIndex = i;
    return spot;
}

void DiscussionReplyState::append(const Spot& spot, const QString& parentId, const Json& reply) {
    Json copy = reply;
    // An answer to a depth 3 reply would get 3 + 1 = 4 and is held at 3; the parent id still names
    // the reply it answers.
    copy["depth"] = std::clamp(spot.parentDepth + 1, 1, kMaxDepth);
    copy["parent_post_id"] = parentId.toStdString();
    QList<Json> list = repliesOf(spot.topId);
    list.append(copy);
    store(spot.topId, list);
}

void DiscussionReplyState::countOne(QList<Json>& topPosts, const Spot& spot) {
    if (spot.topIndex >= 0) topPosts[spot.topIndex]["reply_count"] = dr::count(topPosts[spot.topIndex], "reply_count") + 1;
}

bool DiscussionReplyState::place(QList<Json>& topPosts, const QString& parentId, const Json& reply) {
    if (!reply.is_object() || parentId.isEmpty()) return false;
    const Spot spot = locate(topPosts, parentId);
    if (spot.topId.isEmpty()) return false;
    // The room may have brought this very reply already (it is broadcast to every reader, the
    // sender's own screens too): it is not put or counted twice.
    if (!findReply(dr::postId(reply))) {
        append(spot, parentId, reply);
        countOne(topPosts, spot);
    }
    // Reached for a reply already held as well, so the sender's composer closes even when the room
    // was faster.
    expanded_.insert(spot.topId);
    target_.clear();
    return true;
}

bool DiscussionReplyState::placeLive(QList<Json>& topPosts, const Json& reply) {
    if (!reply.is_object()) return false;
    const QString id = dr::postId(reply);
    const QString parentId = dr::text(reply, "parent_post_id");
    if (id.isEmpty() || parentId.isEmpty() || findReply(id)) return false;
    const Spot spot = locate(topPosts, parentId);
    if (spot.topId.isEmpty()) return false;
    // Replies never fetched stay unfetched: the count says there is one more, and showing them
    // fetches it with the rest.
    if (cached(spot.topId)) append(spot, parentId, reply);
    countOne(topPosts, spot);
    return true;
}
