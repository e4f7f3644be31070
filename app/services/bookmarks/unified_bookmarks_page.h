#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "app/services/bookmarks/unified_bookmark.h"

// Counts by key in the reply's order (the facet defaults have a fixed order).
using BookmarkCounts = QList<QPair<QString, qint64>>;
// The count under `key`, 0 when absent.
APP_EXPORT qint64 bookmarkCount(const BookmarkCounts& counts, const QString& key);
// The bookmarked MCQs among counts by type: every kind that is an MCQ (`UnifiedBookmark::isMcq`),
// a question saved from a mock's report included, as the practice over them takes them all.
APP_EXPORT qint64 bookmarkMcqCount(const BookmarkCounts& byType);

// The totals that come with every page of the unified list.
struct APP_EXPORT UnifiedBookmarksStats {
    qint64 total = 0;
    BookmarkCounts byType;
    BookmarkCounts bySource;
    BookmarkCounts mcqTags;  // "wrong", "guessed", "slow", "correct", "error_book"
    QStringList topics;
    QStringList books;
    // A count that is neither null nor a number throws json_kit::ModelReadError.
    static UnifiedBookmarksStats fromJson(const Json& object);
};

// One page of the unified list, or the hub's pages so far appended into one.
struct APP_EXPORT UnifiedBookmarksPage {
    UnifiedBookmarksStats stats;
    QList<UnifiedBookmark> bookmarks;
    qint64 totalFiltered = 0;  // matching bookmarks over all pages
    qint64 page = 1;
    bool hasMore = false;
    bool loadFailed = false;

    static UnifiedBookmarksPage empty() { return {}; }
    static UnifiedBookmarksPage failure();
    static UnifiedBookmarksPage fromJson(const Json& object);
    // `older` followed by `next`'s bookmarks, with `next`'s stats and paging.
    static UnifiedBookmarksPage appended(const UnifiedBookmarksPage& older, const UnifiedBookmarksPage& next);
};

// Counts for the practice filter; never fails (a non-number counts 0).
struct APP_EXPORT BookmarkFilterFacets {
    BookmarkCounts mcqTags;
    BookmarkCounts bySource;
    // The default counts: every MCQ tag and both sources at 0.
    static BookmarkFilterFacets empty();
    static BookmarkFilterFacets fromJson(const Json& object);
};
