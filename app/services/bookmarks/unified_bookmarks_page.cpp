/*
 * Holds what one call for the unified list returns, joins successive pages and reads the counts
 * used by the filters. Counts are kept as ordered pairs, not a map, so they can be shown in the
 * order they came. The page totals are read strictly and the facets leniently: a broken total
 * fails the page, while a broken facet shows as 0.
 */
#include "app/services/bookmarks/unified_bookmarks_page.h"

#include "app/services/bookmarks/bookmark_reading.h"

// Scans from the front and compares the exact text, so the first of two equal keys would win.
qint64 bookmarkCount(const BookmarkCounts& counts, const QString& key) {
    for (const auto& [k, n] : counts)
        if (k == key) return n;
    return 0;
}

// Sets each type on a scratch bookmark and asks isMcq, so the rule is not repeated here. Counts of
// mcq 5, mock 2 and video 4 give 7.
qint64 bookmarkMcqCount(const BookmarkCounts& byType) {
    qint64 n = 0;
    for (const auto& [type, count] : byType) {
        UnifiedBookmark kind;
        kind.type = type;
        if (kind.isMcq()) n += count;
    }
    return n;
}

UnifiedBookmarksStats UnifiedBookmarksStats::fromJson(const Json& j) {
    namespace r = bookmark_reading;
    UnifiedBookmarksStats s;
    s.total = r::number(j, "total");
    s.byType = r::strictCounts(j, "by_type");
    s.bySource = r::strictCounts(j, "by_source");
    s.mcqTags = r::strictCounts(j, "mcq_tags");
    s.topics = r::textList(j, "topics");
    s.books = r::textList(j, "books");
    return s;
}

// The flag is all that tells this page from an empty one, so a caller must look at it before
// showing "no bookmarks".
UnifiedBookmarksPage UnifiedBookmarksPage::failure() {
    UnifiedBookmarksPage p;
    p.loadFailed = true;
    return p;
}

UnifiedBookmarksPage UnifiedBookmarksPage::fromJson(const Json& j) {
    namespace r = bookmark_reading;
    UnifiedBookmarksPage p;
    p.stats = UnifiedBookmarksStats::fromJson(json_kit::asObject(json_kit::valueAt(j, "stats")));
    // Elements that are not objects are skipped, but an object with a malformed number throws and
    // the whole page is lost.
    for (const Json& e : json_kit::asArray(json_kit::valueAt(j, "bookmarks")))
        if (e.is_object()) p.bookmarks.append(UnifiedBookmark::fromJson(e));
    p.totalFiltered = r::number(j, "total_filtered");
    p.page = r::number(j, "page", 1);
    p.hasMore = r::flag(j, "has_more");
    return p;
}

// Starts from a copy of `next`, so the totals, page number and hasMore are the latest ones: 40
// bookmarks from page 1 and 15 from page 2 give 55 on page 2. Repeated bookmarks are not removed.
// Test next.loadFailed before calling, as the result always has the flag cleared.
UnifiedBookmarksPage UnifiedBookmarksPage::appended(const UnifiedBookmarksPage& older, const UnifiedBookmarksPage& next) {
    UnifiedBookmarksPage p = next;
    p.bookmarks = older.bookmarks + next.bookmarks;
    p.loadFailed = false;
    return p;
}

BookmarkFilterFacets BookmarkFilterFacets::empty() {
    BookmarkFilterFacets f;
    for (const char* tag : {"wrong", "guessed", "slow", "correct"}) f.mcqTags.append({QString::fromLatin1(tag), 0});
    for (const char* source : {"mcq_bank", "mock_exam"}) f.bySource.append({QString::fromLatin1(source), 0});
    return f;
}

// Keys the reply leaves out are not filled in, so the lists can be shorter than those of empty();
// bookmarkCount still answers 0 for them.
BookmarkFilterFacets BookmarkFilterFacets::fromJson(const Json& j) {
    BookmarkFilterFacets f;
    f.mcqTags = bookmark_reading::lenientCounts(j, "mcq_tags");
    f.bySource = bookmark_reading::lenientCounts(j, "by_source");
    return f;
}
