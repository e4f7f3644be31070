#pragma once
#include <QList>
#include <QString>

#include "app/models/json_kit.h"
#include "app/services/bookmarks/unified_bookmark.h"

// The grouped view of the bookmarks the hub lists, made on this side in the shapes the server's
// grouping sends (a two- or three-level map, or the flat list of topics), for when the hub
// narrows its list itself: under the stale-only filter the server's grouping would count and
// show every bookmark while the list shows the stale ones. Groups keep the order in which their
// first bookmark comes; a kind or a source is titled as the student reads it ("MCQs", "MCQ Bank").
namespace local_bookmark_tree {
Json build(const QList<UnifiedBookmark>& shown, const QString& groupBy);
// "mcq" → "MCQs", "mcq_bank" → "MCQ Bank", …; any other key as it is.
QString groupLabel(const QString& key);
}  // namespace local_bookmark_tree
