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

void DiscussionReplyState::store(const QString& postId, QList<Json> replies) {
    for (auto& entry : cache_)
        if (entry.first == postId) {
            entry.second = std::move(replies);
            return;
        }
    cache_.append({postId, std::move(replies)});
}

Json* DiscussionReplyState::findReply(const QString& replyId) {
    if (replyId.isEmpty()) return nullptr;
    for (auto& entry : cache_)
        for (Json& r : entry.second)
            if (dr::postId(r) == replyId) return &r;
    return nullptr;
}

bool DiscussionReplyState::place(QList<Json>& topPosts, const QString& parentId, const Json& reply) {
    if (!reply.is_object() || parentId.isEmpty()) return false;
    int topIndex = -1;
    int parentDepth = 0;
    for (int i = 0; i < topPosts.size() && topIndex < 0; ++i)
        if (dr::postId(topPosts[i]) == parentId) topIndex = i;
    QString topId = topIndex >= 0 ? parentId : QString();
    if (topIndex < 0) {
        for (const auto& [id, list] : cache_) {
            const auto hit = std::find_if(list.begin(), list.end(), [&](const Json& r) { return dr::postId(r) == parentId; });
            if (hit == list.end()) continue;
            topId = id;
            const Json& d = (*hit).contains("depth") ? (*hit)["depth"] : Json();
            parentDepth = d.is_number() ? int(d.get<double>()) : 1;
            break;
        }
        if (topId.isEmpty()) return false;
        for (int i = 0; i < topPosts.size() && topIndex < 0; ++i)
            if (dr::postId(topPosts[i]) == topId) topIndex = i;
    }
    Json copy = reply;
    copy["depth"] = std::clamp(parentDepth + 1, 1, kMaxDepth);
    copy["parent_post_id"] = parentId.toStdString();
    QList<Json> list = repliesOf(topId);
    list.append(copy);
    store(topId, list);
    expanded_.insert(topId);
    if (topIndex >= 0) topPosts[topIndex]["reply_count"] = dr::count(topPosts[topIndex], "reply_count") + 1;
    target_.clear();
    return true;
}
