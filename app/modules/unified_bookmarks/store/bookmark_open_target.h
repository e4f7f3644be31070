#pragma once
#include <QVariantMap>

#include "app/services/bookmarks/unified_bookmark.h"

// Where tapping a bookmark leads: a content screen by route, a discussion thread, a read-mode
// practice of its question, or nowhere (its content is gone; the hub offers to clean it up).
struct BookmarkOpenTarget {
    enum class Kind { route, discussion, practice, none };
    Kind kind = Kind::none;
    QString route;
    QVariantMap arguments;
    QString discussionId;
    QString postId;
    static BookmarkOpenTarget of(const UnifiedBookmark& bookmark);
};

// The stale-source dialog's text for a bookmark.
QString bookmarkStaleText(const UnifiedBookmark& bookmark);
// The removal dialog's text: the title in quotes (its first 60 characters and "…" when longer).
QString bookmarkRemoveText(const UnifiedBookmark& bookmark);
