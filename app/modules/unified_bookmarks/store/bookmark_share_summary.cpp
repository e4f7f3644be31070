/*
 * Turns a loaded bookmarks page into plain text to share, and reads a revision sheet reply into a
 * struct for its viewer; the two functions share no state.
 */
#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"

#include <QStringList>

QString bookmarkShareSummary(const UnifiedBookmarksPage& page) {
    // The total comes from the page's stats while the lines below come from its loaded bookmarks,
    // so the two numbers can differ.
    QStringList lines{QStringLiteral("📚 Morventa ZQD — My bookmarks (%1 total)").arg(page.stats.total), QString()};
    QList<QPair<QString, QStringList>> groups;
    for (const UnifiedBookmark& b : page.bookmarks) {
        const QString topic = b.topicName.isEmpty() ? QStringLiteral("Other") : b.topicName;
        // A linear search over a list, not a map, keeps topics in order of first appearance.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == topic; });
        if (it == groups.end()) groups.append({topic, {b.title}});
        else it->second.append(b.title);
    }
    for (const auto& [topic, titles] : groups) {
        lines << QStringLiteral("### %1 (%2)").arg(topic).arg(titles.size());
        for (const QString& title : titles) lines << QStringLiteral("• ") + title;
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<RevisionSheetContent> RevisionSheetContent::fromReply(const std::optional<Json>& data) {
    if (!data || !data->is_object()) return std::nullopt;
    const Json& markdown = json_kit::valueAt(*data, "markdown");
    // An empty string counts as no sheet, the same as a missing or non-text value.
    if (!markdown.is_string() || markdown.get<std::string>().empty()) return std::nullopt;
    RevisionSheetContent c;
    c.markdown = QString::fromStdString(markdown.get<std::string>());
    c.bookmarkCount = json_kit::lenientInt(json_kit::valueAt(*data, "bookmark_count"));
    c.topicCount = json_kit::lenientInt(json_kit::valueAt(*data, "topic_count"));
    const Json& truncated = json_kit::valueAt(*data, "truncated");
    // A value that is not a boolean reads as not truncated.
    c.truncated = truncated.is_boolean() && truncated.get<bool>();
    return c;
}
