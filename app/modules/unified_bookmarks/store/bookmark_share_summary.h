#pragma once
#include <QString>

#include "app/services/bookmarks/unified_bookmarks_page.h"

// The plain-text summary of every loaded bookmark (not only the visible ones), grouped by topic
// ("Other" for none) in the order of each topic's first bookmark, ready to paste anywhere.
QString bookmarkShareSummary(const UnifiedBookmarksPage& page);

// What the revision sheet viewer shows of the server's reply; nothing when the reply has no
// markdown text, so an empty viewer is never opened.
struct RevisionSheetContent {
    QString markdown;
    qint64 bookmarkCount = 0;
    qint64 topicCount = 0;
    bool truncated = false;
    static std::optional<RevisionSheetContent> fromReply(const std::optional<Json>& data);
};
