/*
 * Picks the tones, percentages and captions for mastery, daily drill and pattern views, and maps a
 * pattern's topic names to topic ids from the scopes tree. The functions are stateless, and
 * recovery values come in on a 0 to 100 scale.
 */
#include "app/modules/error_book/store/error_drill_rules.h"

#include <QList>
#include <QPair>
#include <algorithm>

namespace error_drill_rules {

Tone severityTone(const QString& severity) {
    if (severity == QLatin1String("high")) return Tone::danger;
    if (severity == QLatin1String("low")) return Tone::success;
    // "medium" and any unknown or empty severity end here.
    return Tone::warning;
}

Tone recoveryTone(double recoveryPct) {
    const double pct = std::clamp(recoveryPct, 0.0, 100.0);
    // The tone uses the unrounded value: 74.6 is still a warning, though recoveryPercent gives 75.
    if (pct >= 75.0) return Tone::success;
    if (pct >= 40.0) return Tone::warning;
    return Tone::danger;
}

int recoveryPercent(double recoveryPct) { return qRound(std::clamp(recoveryPct, 0.0, 100.0)); }

double recoveryFraction(double recoveryPct) { return std::clamp(recoveryPct, 0.0, 100.0) / 100.0; }

QString masteryCaption(const TopicMasteryRow& row) {
    return QString::number(row.graduated) + QStringLiteral(" fixed · ") + QString::number(row.active) + QStringLiteral(" still active");
}

QString dailyDrillSubtitle(const QList<DailyDrillEntry>& entries) {
    // Overdue entries also stay in the total: five entries, two with negative dueDays, read "2
    // overdue · 5 due today".
    const auto overdue = std::count_if(entries.cbegin(), entries.cend(), [](const DailyDrillEntry& e) { return e.dueDays < 0; });
    const QString due = QString::number(entries.size()) + QStringLiteral(" due today");
    if (overdue < 1) return due;
    return QString::number(overdue) + QStringLiteral(" overdue · ") + due;
}

QString patternsSubtitle(const PatternsPayload& payload) {
    return payload.source == QLatin1String("haiku") ? QStringLiteral("Morventa Vidir spotted these patterns in your last 30 misses.")
                                                    : QStringLiteral("Topics that need your attention.");
}

// Ids follow the order of the given names; a name that matches nothing adds none.
QStringList resolveTopicIds(const QStringList& affectedTopics, const ScopesTreeResult& tree) {
    // Name (lower case) → id over the topic level; a later topic of the same name replaces the
    // earlier one, in tree order.
    QList<QPair<QString, QString>> table;
    auto put = [&table](const QString& key, const QString& id) {
        for (auto& entry : table)
            if (entry.first == key) {
                // The replaced entry keeps its first position, which sets the order of partial
                // matches below.
                entry.second = id;
                return;
            }
        table.append({key, id});
    };
    // Only third-level nodes count. Those with an empty name are left out, because every string
    // contains an empty key and it would match every partial search.
    for (const ErrorScopeTreeNode& category : tree.nodes)
        for (const ErrorScopeTreeNode& sub : category.children)
            for (const ErrorScopeTreeNode& topic : sub.children)
                if (topic.sourceId && !topic.sourceId->isEmpty() && !topic.sourceName.isEmpty()) put(topic.sourceName.toLower(), *topic.sourceId);
    QStringList ids;
    auto add = [&ids](const QString& id) {
        // Several names can lead to one topic; its first place is kept.
        if (!ids.contains(id)) ids << id;
    };
    for (const QString& name : affectedTopics) {
        const QString t = name.toLower().trimmed();
        // A blank name would be contained in every key and pull in all topics.
        if (t.isEmpty()) continue;
        const auto exact = std::find_if(table.cbegin(), table.cend(), [&t](const auto& entry) { return entry.first == t; });
        if (exact != table.cend()) {
            add(exact->second);
            // An exact hit skips the partial search: with topics "heart" and "heart failure",
            // "Heart" gives just the first, while "heart fail" gives both.
            continue;
        }
        for (const auto& [key, id] : table)
            if (key.contains(t) || t.contains(key)) add(id);
    }
    return ids;
}

}  // namespace error_drill_rules
