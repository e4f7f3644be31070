#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "app/models/json_kit.h"

// The replies of one thread screen: which post the one reply composer is open under, the replies
// fetched or posted per top-level post (in the order they were first stored), and which posts
// show their replies.
class DiscussionReplyState {
public:
    QString target() const { return target_; }
    bool sending() const { return sending_; }
    void setSending(bool sending) { sending_ = sending; }
    // Opens the composer under `postId`, or closes it when it is already open there.
    void toggleComposer(const QString& postId) { target_ = target_ == postId ? QString() : postId; }

    bool expanded(const QString& postId) const { return expanded_.contains(postId); }
    void setExpanded(const QString& postId, bool on);
    bool cached(const QString& postId) const;
    QList<Json> repliesOf(const QString& postId) const;
    void store(const QString& postId, QList<Json> replies);
    // The cached reply with this id (under any post), for actions on a nested card; null when none.
    Json* findReply(const QString& replyId);

    // Puts a new reply under its parent: a top-level post of `topPosts`, else a cached reply (the
    // first holding it). The copy gets the parent's depth + 1 (1 to 3) and the parent id, goes
    // at the end of its top post's replies, that post shows its replies and counts one more, and
    // the composer closes. False, with nothing changed, when the parent is in neither.
    // A reply already held (the room brought it first) is not put or counted again.
    bool place(QList<Json>& topPosts, const QString& parentId, const Json& reply);
    // A reply that arrived live, from another reader or another device: put under its parent
    // like one's own, but the composer stays open where it is and the replies stay shown or
    // folded as they were. Under a post whose replies were never fetched only the count moves.
    // False, with nothing changed, when the reply is held already or its parent is in neither.
    bool placeLive(QList<Json>& topPosts, const Json& reply);

    static constexpr int kMaxDepth = 3;

private:
    // Where a reply to `parentId` goes: its top-level post (id, and index in the list when it is
    // there) and the depth of the parent (0 for a top-level post).
    struct Spot {
        QString topId;
        int topIndex = -1;
        int parentDepth = 0;
    };
    Spot locate(const QList<Json>& topPosts, const QString& parentId) const;
    void append(const Spot& spot, const QString& parentId, const Json& reply);
    static void countOne(QList<Json>& topPosts, const Spot& spot);

    QString target_;
    bool sending_ = false;
    QList<QPair<QString, QList<Json>>> cache_;
    QSet<QString> expanded_;
};
