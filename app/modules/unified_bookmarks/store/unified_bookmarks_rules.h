#pragma once
// The hub's local view of the loaded bookmarks: which are stale, which the local filters keep,
// and the flat list grouped by topic. Pure functions, so tests need no screen.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/services/bookmarks/unified_bookmark.h"
#include "app/services/bookmarks/unified_bookmarks_page.h"

namespace unified_bookmarks_rules {

inline constexpr int kStaleDays = 14;
// A first page counting this many bookmarks opens the tree instead of the flat list.
inline constexpr int kAutoTreeTotal = 200;

// What the caller handed the hub: "tab", "source", "preselectedItemIds" (or "item_ids").
struct HubArguments {
    QString tab;
    QString source;
    QStringList preselectedItemIds;
    static HubArguments fromRoute(const QVariant& arguments);
};

// The filters applied on the loaded pages, in this order.
struct LocalFilters {
    bool staleOnly = false;
    QString tagFilter;
    QSet<QString> preselectedIds;
    QString query;  // trimmed
};

// One entry of the flat list: a topic header or a bookmark.
struct GroupedRow {
    bool isHeader = false;
    QString label;
    int count = 0;
    int bookmarkIndex = -1;  // into the visible list, bookmark rows only
};

// Saved 14 or more whole days before `now` and not reviewed since (no answer on record, no
// review time): the same test the server's clean-up uses for "Old & never reviewed", so the
// hub's count and the clean-up's group agree. An empty or unreadable time is never stale.
bool isStale(const UnifiedBookmark& bookmark, const QDateTime& now);
QList<UnifiedBookmark> visibleBookmarks(const QList<UnifiedBookmark>& loaded, const LocalFilters& filters, const QDateTime& now);
int staleCount(const QList<UnifiedBookmark>& loaded, const QDateTime& now);
// The counts the type chips show while only the stale bookmarks are listed: the server's totals
// would promise bookmarks the list does not show, so the total, the by-type and the by-source
// counts are those of the stale bookmarks among the loaded ones. Topics, books and tag counts
// stay the server's.
UnifiedBookmarksStats staleStats(const QList<UnifiedBookmark>& loaded, const UnifiedBookmarksStats& server, const QDateTime& now);
// The notice over a hub opened with `count` preselected ids: "Showing 2 flagged errors from
// your plan", "from Corvane" when the error-book clean-up sent them.
QString flaggedNotice(qsizetype count, const QString& source);
// Grouped by topic ("Untitled" for none), larger groups first, each header before its bookmarks.
QList<GroupedRow> flatRows(const QList<UnifiedBookmark>& visible);

}  // namespace unified_bookmarks_rules
