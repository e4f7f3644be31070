#pragma once
#include <QDateTime>
#include <QList>

#include "app/models/json_kit.h"
#include "app/services/socket/discussion_live_event.h"

class AiAnswerTracker;

// The posts and thread record of one open thread, as live events change them.
struct DiscussionThreadLists {
    Json thread;             // null while no thread record is held
    QList<Json> posts;
};

// Applies one live event to an open thread: post events append (duplicates settled by id, except
// that a whole record for a post shown as deleted is its restoration and replaces the tombstone),
// an AI answer completes its streaming post in place, meta events change the post they name.
class DiscussionLiveApplier {
public:
    struct Outcome {
        bool changed = false;          // the lists or the AI state changed: redraw
        bool invalidateCount = false;  // a new post arrived: the cached count is stale
    };

    static Outcome apply(DiscussionThreadLists& lists, AiAnswerTracker& ai, const DiscussionLiveEvent& event, const QDateTime& now);

private:
    static Outcome applyPostEvent(DiscussionThreadLists& lists, AiAnswerTracker& ai, const DiscussionLiveEvent& event);
    static Outcome applyMeta(DiscussionThreadLists& lists, AiAnswerTracker& ai, const DiscussionLiveEvent& event, const QDateTime& now);
};
