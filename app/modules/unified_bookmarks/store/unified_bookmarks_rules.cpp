/*
 * Turns the hub's route arguments and loaded bookmarks into what its list displays. isStale holds
 * the one age test that visibleBookmarks, staleCount and staleStats share, so for the same `now`
 * their results agree. flatRows works on an already filtered list and refers to its entries by
 * index, so its rows are meaningful only beside that same list. Nothing here keeps state between
 * calls or reads the clock; the caller passes `now`.
 */
#include "app/modules/unified_bookmarks/store/unified_bookmarks_rules.h"

#include <algorithm>

namespace unified_bookmarks_rules {

HubArguments HubArguments::fromRoute(const QVariant& arguments) {
    HubArguments out;
    // Any other type, a null variant included, becomes an empty map, so all fields keep their
    // empty defaults.
    const QVariantMap map = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    if (map.contains(QStringLiteral("tab")) && !map.value(QStringLiteral("tab")).isNull()) out.tab = map.value(QStringLiteral("tab")).toString();
    if (map.contains(QStringLiteral("source")) && !map.value(QStringLiteral("source")).isNull())
        out.source = map.value(QStringLiteral("source")).toString();
    // "item_ids" is read only when the first key is absent or null; an empty list under the first
    // key still wins.
    QVariant ids = map.value(QStringLiteral("preselectedItemIds"));
    if (ids.isNull()) ids = map.value(QStringLiteral("item_ids"));
    // A lone string gives no ids. List entries are turned into text, so a number 42 becomes "42";
    // null and empty entries are dropped, order and duplicates kept.
    if (ids.canConvert<QVariantList>() && ids.typeId() != QMetaType::QString)
        for (const QVariant& id : ids.toList())
            if (const QString text = id.isNull() ? QString() : id.toString(); !text.isEmpty()) out.preselectedItemIds.append(text);
    return out;
}

bool isStale(const UnifiedBookmark& bookmark, const QDateTime& now) {
    if (bookmark.bookmarkedAt.isEmpty() || bookmark.isCorrect.has_value()) return false;
    if (bookmark.lastReviewedAt && !bookmark.lastReviewedAt->isEmpty()) return false;
    QDateTime at = QDateTime::fromString(bookmark.bookmarkedAt, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(bookmark.bookmarkedAt, Qt::ISODate);
    if (!at.isValid()) return false;
    // Integer division drops the part day: 13 days 23 hours gives 13 and is not yet stale, exactly
    // 14 days is. A time after `now` never reaches the limit.
    const qint64 days = at.msecsTo(now) / (24LL * 3600 * 1000);
    return days >= kStaleDays;
}

namespace {
bool unifiedRulesMatchesQuery(const UnifiedBookmark& b, const QString& lower) {
    for (const QString* field : {&b.title, &b.subtitle, &b.topicName, &b.bookSource})
        if (field->toLower().contains(lower)) return true;
    return std::any_of(b.tags.begin(), b.tags.end(), [&](const QString& t) { return t.toLower().contains(lower); });
}
}  // namespace

QList<UnifiedBookmark> visibleBookmarks(const QList<UnifiedBookmark>& loaded, const LocalFilters& f, const QDateTime& now) {
    QList<UnifiedBookmark> out;
    const QString lower = f.query.toLower();
    for (const UnifiedBookmark& b : loaded) {
        if (f.staleOnly && !isStale(b, now)) continue;
        if (!f.tagFilter.isEmpty() && !b.tags.contains(f.tagFilter)) continue;
        // A preselected id may name either the bookmark itself or the question it holds, so a
        // match on one of the two is enough.
        if (!f.preselectedIds.isEmpty() && !f.preselectedIds.contains(b.id) &&
            !(b.questionId && !b.questionId->isEmpty() && f.preselectedIds.contains(*b.questionId)))
            continue;
        if (!lower.isEmpty() && !unifiedRulesMatchesQuery(b, lower)) continue;
        out.append(b);
    }
    return out;
}

int staleCount(const QList<UnifiedBookmark>& loaded, const QDateTime& now) {
    return static_cast<int>(std::count_if(loaded.begin(), loaded.end(), [&](const UnifiedBookmark& b) { return isStale(b, now); }));
}

namespace {
// Keys stay in the order they were first met: types a, b, a give {a, 2}, {b, 1}.
void unifiedRulesAddCount(BookmarkCounts& counts, const QString& key) {
    for (auto& [k, n] : counts)
        if (k == key) {
            ++n;
            return;
        }
    counts.append({key, 1});
}
}  // namespace

UnifiedBookmarksStats staleStats(const QList<UnifiedBookmark>& loaded, const UnifiedBookmarksStats& server, const QDateTime& now) {
    UnifiedBookmarksStats out;
    out.mcqTags = server.mcqTags;
    out.topics = server.topics;
    out.books = server.books;
    for (const UnifiedBookmark& b : loaded) {
        if (!isStale(b, now)) continue;
        ++out.total;
        unifiedRulesAddCount(out.byType, b.type);
        unifiedRulesAddCount(out.bySource, b.source);
    }
    return out;
}

QString flaggedNotice(qsizetype count, const QString& source) {
    return QStringLiteral("Showing %1 flagged error%2 %3")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(source == QLatin1String("brain_errors_clear") ? QStringLiteral("from Corvane") : QStringLiteral("from your plan"));
}

QList<GroupedRow> flatRows(const QList<UnifiedBookmark>& visible) {
    QList<QPair<QString, QList<int>>> groups;
    for (int i = 0; i < visible.size(); ++i) {
        // Bookmarks without a topic share one group with those whose topic is literally
        // "Untitled".
        const QString topic = visible[i].topicName.isEmpty() ? QStringLiteral("Untitled") : visible[i].topicName;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == topic; });
        if (it == groups.end()) groups.append({topic, {i}});
        else it->second.append(i);
    }
    // Stability keeps equal groups in order of first appearance. Topics A, B, B, C give B (indices
    // 1, 2), then A (0), then C (3).
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    QList<GroupedRow> rows;
    for (const auto& [topic, members] : groups) {
        rows.append({true, topic, static_cast<int>(members.size()), -1});
        for (int index : members) rows.append({false, {}, 0, index});
    }
    return rows;
}

}  // namespace unified_bookmarks_rules
