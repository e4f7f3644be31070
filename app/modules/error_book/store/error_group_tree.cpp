/*
 * Turns the grouped book's JSON object into ErrorGroupNode values and picks the wording, icons and
 * chips that go with them. shapeOf says which reader suits a grouping; twoLevel and hierarchy then
 * walk the object level by level, building groups with errorGroupNode and the lowest level with
 * errorGroupChildren. Entries that are not objects are skipped at each level, and a tree that is
 * not an object gives an empty list. The display helpers work on finished nodes or rows and never
 * go back to the JSON.
 */
#include "app/modules/error_book/store/error_group_tree.h"

namespace {
// The number passes through double, so a fraction is cut toward zero: 3.9 reads as 3.
qint64 errorGroupCount(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    return v.is_number() ? qint64(v.get<double>()) : 0;
}

// Shared by groups and topics; the caller names the total's key because groups carry it as "total"
// and topics as "count".
ErrorGroupNode errorGroupNode(const std::string& key, const Json& object, const char* totalKey) {
    ErrorGroupNode node;
    node.key = QString::fromStdString(key);
    const Json& name = json_kit::valueAt(object, "name");
    // Only a null name falls back to the key; an empty string does not trigger the fallback.
    node.name = name.is_null() ? node.key : json_kit::textForm(name);
    node.total = errorGroupCount(object, totalKey);
    node.highPriority = errorGroupCount(object, "high_priority");
    node.staleCount = errorGroupCount(object, "stale_count");
    // Anything but an array is swapped for an empty one, since looping over a JSON object would
    // visit its values as if they were previews. The conditional yields a Json value, not a
    // reference, and the range-for keeps it alive for the whole loop.
    for (const Json& p : json_kit::valueAt(object, "preview").is_array() ? json_kit::valueAt(object, "preview") : Json::array())
        if (p.is_object()) node.preview.append(GroupedErrorPreview::fromJson(p));
    return node;
}

// Reads the lowest level, so the nodes returned have no children of their own. A child value that
// is not an object gives an empty list, and the group above it is still kept.
QList<ErrorGroupNode> errorGroupChildren(const Json& object, const char* childKey, const char* totalKey) {
    QList<ErrorGroupNode> out;
    const Json& children = json_kit::valueAt(object, childKey);
    if (!children.is_object()) return out;
    for (auto it = children.begin(); it != children.end(); ++it)
        if (it.value().is_object()) out.append(errorGroupNode(it.key(), it.value(), totalKey));
    return out;
}
}  // namespace

namespace error_group_tree {

// A two-level grouping has to be listed here to be recognised; an unlisted word is treated as the
// flat "topic" shape.
QString shapeOf(const QString& g) {
    static const QStringList two{"subtopic", "source", "priority", "graduation", "mock"};
    if (two.contains(g)) return QStringLiteral("two");
    if (g == QLatin1String("hierarchy")) return g;
    return QStringLiteral("topic");
}

QString childKeyOf(const QString& g) { return g == QLatin1String("subtopic") ? QStringLiteral("subtopics") : QStringLiteral("topics"); }

QList<ErrorGroupNode> twoLevel(const Json& tree, const QString& groupBy) {
    QList<ErrorGroupNode> out;
    if (!tree.is_object()) return out;
    // Held in a named string because its c_str() is used on every turn of the loop; a pointer
    // taken from the temporary would dangle.
    const std::string childKey = childKeyOf(groupBy).toStdString();
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (!it.value().is_object()) continue;
        // Totals are taken as sent and not summed from the children: {"a": {"total": 3, "topics":
        // {"t": {"count": 2}}}} gives a group with total 3 holding one topic with total 2.
        ErrorGroupNode parent = errorGroupNode(it.key(), it.value(), "total");
        parent.children = errorGroupChildren(it.value(), childKey.c_str(), "count");
        out.append(parent);
    }
    return out;
}

// The same walk as twoLevel with one more level between. Categories and subcategories both read
// "total", and topics read "count".
QList<ErrorGroupNode> hierarchy(const Json& tree) {
    QList<ErrorGroupNode> out;
    if (!tree.is_object()) return out;
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (!it.value().is_object()) continue;
        ErrorGroupNode category = errorGroupNode(it.key(), it.value(), "total");
        const Json& subs = json_kit::valueAt(it.value(), "subcategories");
        // A category whose subcategories are not an object is still appended, just without
        // children.
        if (subs.is_object())
            for (auto s = subs.begin(); s != subs.end(); ++s) {
                if (!s.value().is_object()) continue;
                ErrorGroupNode sub = errorGroupNode(s.key(), s.value(), "total");
                // Topics sit under "topics" at this depth whatever the grouping, so childKeyOf is
                // not consulted.
                sub.children = errorGroupChildren(s.value(), "topics", "count");
                category.children.append(sub);
            }
        out.append(category);
    }
    return out;
}

// For "source" the wording is chosen by the key and the node's name is ignored; a key without
// wording of its own is shown as it stands.
QString displayName(const QString& groupBy, const ErrorGroupNode& n) {
    if (groupBy != QLatin1String("source")) return n.name;
    if (n.key == QLatin1String("mock")) return QStringLiteral("Mock exams");
    if (n.key == QLatin1String("mcq_bank")) return QStringLiteral("MCQ Bank practice");
    if (n.key == QLatin1String("quiz")) return QStringLiteral("Quiz of the day");
    if (n.key == QLatin1String("manual")) return QStringLiteral("Added manually");
    return n.key;
}

QString iconOf(const QString& groupBy, const ErrorGroupNode& n) {
    const QString& name = n.name;
    if (groupBy == QLatin1String("source"))
        return name == QLatin1String("mock") ? QStringLiteral("emoji_events") : name == QLatin1String("mcq_bank") ? QStringLiteral("layers") : QStringLiteral("source");
    // Looks for the word anywhere in the name, in either case, and tests "High" first, so a name
    // holding both words gets the fire icon.
    if (groupBy == QLatin1String("priority"))
        return name.contains(QLatin1String("High"), Qt::CaseInsensitive)     ? QStringLiteral("local_fire_department")
               : name.contains(QLatin1String("Medium"), Qt::CaseInsensitive) ? QStringLiteral("warning_amber")
                                                                             : QStringLiteral("check_circle_outline");
    // Matches the start of the name with case respected, so "almost" in lower case would fall
    // through to the unchecked circle.
    if (groupBy == QLatin1String("graduation"))
        return name.startsWith(QLatin1String("Almost"))      ? QStringLiteral("school")
               : name.startsWith(QLatin1String("Started"))   ? QStringLiteral("timelapse")
               : name.startsWith(QLatin1String("Graduated")) ? QStringLiteral("verified")
                                                             : QStringLiteral("radio_button_unchecked");
    if (groupBy == QLatin1String("mock")) return QStringLiteral("emoji_events");
    return QStringLiteral("folder");
}

QList<MiniChip> topicChips(const TopicGroupRow& row) {
    // The table's order is the order on the card. Each text is built as before + count + after, so
    // 3 high-priority errors read "🔴 3 high". The pieces are narrow strings holding emoji, hence
    // the UTF-8 decoding below.
    const struct {
        const char* before;
        const char* after;
        MiniChip::Tone tone;
        qint64 count;
    } chips[] = {{"🔴 ", " high", MiniChip::Tone::priorityRed, row.highPriority},   {"⏰ ", " stale", MiniChip::Tone::amber, row.staleCount},
                 {"●●○ ", " close", MiniChip::Tone::green, row.almostGraduated},    {"🏆 ", " mock", MiniChip::Tone::violet, row.fromMock},
                 {"✗ ", " wrong", MiniChip::Tone::muted, row.wrongCount},           {"🔄 ", " flipped", MiniChip::Tone::brown, row.changedWrongCount}};
    QList<MiniChip> out;
    for (const auto& c : chips)
        if (c.count > 0) out << MiniChip{QString::fromUtf8(c.before) + QString::number(c.count) + QString::fromUtf8(c.after), c.tone};
    return out;
}

// Uses the same wording and tones as the first two rows of topicChips, so a change to either
// should be made in both places.
QList<MiniChip> groupChips(const ErrorGroupNode& node) {
    QList<MiniChip> out;
    if (node.highPriority > 0) out << MiniChip{QStringLiteral("🔴 %1 high").arg(node.highPriority), MiniChip::Tone::priorityRed};
    if (node.staleCount > 0) out << MiniChip{QStringLiteral("⏰ %1 stale").arg(node.staleCount), MiniChip::Tone::amber};
    return out;
}

}  // namespace error_group_tree
