/*
 * Groups a list of bookmarks into JSON for the hub's grouped views. Every grouping goes through
 * one helper that splits rows by a key function, and every topic bucket at the bottom is made by
 * one leaf builder, so counts and previews follow the same rules in each view. The build function
 * picks the keys from the requested grouping and nests the helpers: source, type and topic for
 * three levels, two keys for two levels, or topic alone for a flat list. Nothing is kept between
 * calls.
 */
#include "app/modules/unified_bookmarks/store/local_bookmark_tree.h"

#include <QHash>
#include <functional>

namespace local_bookmark_tree {

namespace {

using Rows = QList<const UnifiedBookmark*>;
using Key = std::function<QString(const UnifiedBookmark&)>;

// Caps the preview of each bucket; the bucket's counts still cover all its rows.
constexpr int kPreviewItems = 3;

// Rows grouped by a key ("Untitled" for none), in order of first appearance.
QList<QPair<QString, Rows>> groups(const Rows& rows, const Key& key) {
    QList<QPair<QString, Rows>> out;
    // Maps a key to its position in the output list. A position stays valid when the list grows,
    // where a pointer to an element might not.
    QHash<QString, qsizetype> at;
    for (const UnifiedBookmark* row : rows) {
        // Trimming comes before the lookup, so "Heart " and "Heart" share one group, and a key of
        // spaces alone falls under "Untitled".
        QString k = key(*row).trimmed();
        if (k.isEmpty()) k = QStringLiteral("Untitled");
        const auto found = at.constFind(k);
        if (found == at.constEnd()) {
            at.insert(k, out.size());
            out.append({k, {row}});
        } else {
            out[*found].second.append(row);
        }
    }
    return out;
}

Json previewItem(const UnifiedBookmark& b) {
    Json item{{"type", b.type.toStdString()}, {"source", b.source.toStdString()}, {"title", b.title.toStdString()},
              {"mcq_display_id", b.mcqDisplayId.toStdString()}};
    // The optional fields are written only when set, so a reader can tell an unanswered question
    // (no key) from a wrong one (false).
    if (b.isCorrect) item["is_correct"] = *b.isCorrect;
    if (b.wasGuessed) item["was_guessed"] = *b.wasGuessed;
    if (b.pageNumber) item["page_number"] = *b.pageNumber;
    if (b.timestamp) item["timestamp"] = *b.timestamp;
    return item;
}

// One topic's bucket: its counts by kind and outcome and its first bookmarks.
Json leaf(const QString& name, const Rows& rows) {
    int mcq = 0, mock = 0, notes = 0, video = 0, textbook = 0, discussion = 0, wrong = 0, guessed = 0, errors = 0;
    Json preview = Json::array();
    for (const UnifiedBookmark* b : rows) {
        mcq += b->type == QLatin1String("mcq");
        mock += b->type == QLatin1String("mock");
        notes += b->isNotes();
        video += b->isVideo();
        textbook += b->isTextbook();
        discussion += b->type == QLatin1String("discussion");
        // An optional compared with false is true only when it holds false, so a question never
        // answered is not counted as wrong. The guessed count likewise needs a value that is true.
        wrong += b->isMcq() && b->isCorrect == false;
        guessed += b->wasGuessed == true;
        errors += b->inErrorBook;
        if (int(preview.size()) < kPreviewItems) preview.push_back(previewItem(*b));
    }
    return Json{{"name", name.toStdString()}, {"topic", name.toStdString()}, {"count", rows.size()},
                {"mcq_count", mcq}, {"mock_count", mock}, {"notes_count", notes}, {"video_count", video},
                {"textbook_count", textbook}, {"discussion_count", discussion}, {"wrong", wrong}, {"guessed", guessed}, {"error_book", errors}, {"preview", preview}};
}

Json leaves(const Rows& rows, const Key& key) {
    Json out = Json::object();
    // Grouping has already made the names distinct, so no bucket overwrites another.
    for (const auto& [name, group] : groups(rows, key)) out[name.toStdString()] = leaf(name, group);
    return out;
}

}  // namespace

QString groupLabel(const QString& key) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("mcq"), QStringLiteral("MCQs")},          {QStringLiteral("mock"), QStringLiteral("Mock Exam")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},       {QStringLiteral("video"), QStringLiteral("Videos")},
        {QStringLiteral("textbook"), QStringLiteral("Textbooks")}, {QStringLiteral("discussion"), QStringLiteral("Discussions")},
        {QStringLiteral("mcq_bank"), QStringLiteral("MCQ Bank")}, {QStringLiteral("mock_exam"), QStringLiteral("Mock Exam")}};
    // The key serves as its own default, so an unknown kind still gets a title.
    return labels.value(key, key);
}

Json build(const QList<UnifiedBookmark>& shown, const QString& groupBy) {
    Rows rows;
    // The rows point into the caller's list instead of copying bookmarks. They are used only
    // during this call, and the returned JSON holds its own strings.
    for (const UnifiedBookmark& b : shown) rows.append(&b);
    const Key topic = [](const UnifiedBookmark& b) { return b.topicName; };
    const Key type = [](const UnifiedBookmark& b) { return b.type; };
    const Key source = [](const UnifiedBookmark& b) { return b.source; };
    if (groupBy == QLatin1String("topic")) {
        Json list = Json::array();
        for (const auto& [name, group] : groups(rows, topic)) list.push_back(leaf(name, group));
        return list;
    }
    Json tree = Json::object();
    // Both groupings give the same three levels: source, then type, then topic.
    if (groupBy == QLatin1String("hierarchy") || groupBy == QLatin1String("mock")) {
        for (const auto& [name, group] : groups(rows, source)) {
            Json children = Json::object();
            for (const auto& [kind, sub] : groups(group, type))
                children[kind.toStdString()] =
                    Json{{"name", groupLabel(kind).toStdString()}, {"total", sub.size()}, {"topics", leaves(sub, topic)}};
            tree[name.toStdString()] = Json{{"name", groupLabel(name).toStdString()}, {"total", group.size()}, {"subcategories", children}};
        }
        return tree;
    }
    const bool bySubtopic = groupBy == QLatin1String("subtopic");
    // A grouping not matched by name falls back to type, then topic. By subtopic, the outer key is
    // the topic and the inner one the subtitle.
    const Key first = bySubtopic ? topic : groupBy == QLatin1String("source") ? source : type;
    const Key second = bySubtopic ? Key([](const UnifiedBookmark& b) { return b.subtitle; }) : topic;
    // Topic names skip the label table: a topic that happens to be called "notes" must keep its
    // own name, not become "Notes".
    for (const auto& [name, group] : groups(rows, first))
        tree[name.toStdString()] = Json{{"name", (bySubtopic ? name : groupLabel(name)).toStdString()}, {"total", group.size()},
                                        {"topics", leaves(group, second)}};
    return tree;
}

}  // namespace local_bookmark_tree
