/*
 * Turns the JSON of a tree leaf and its preview items into display text without keeping any state.
 * Each public function reads its fields through the small local helpers, which go through
 * json_kit, so how odd or absent values are read is settled there. The statistics and the caption
 * take the leaf itself, while the glyph and the line take one item of its preview.
 */
#include "app/modules/unified_bookmarks/store/tree_leaf_lines.h"

#include <QStringList>

namespace tree_leaf_lines {

namespace {
qint64 leafNumber(const Json& leaf, const char* key) { return json_kit::lenientInt(json_kit::valueAt(leaf, key)); }
QString leafText(const Json& item, const char* key) { return json_kit::textForm(json_kit::valueAt(item, key)); }
// Only a real JSON boolean counts here: a 1 or a "true" string is not taken as true.
bool leafIsTrue(const Json& item, const char* key) {
    const Json& v = json_kit::valueAt(item, key);
    return v.is_boolean() && v.get<bool>();
}
// Not the opposite of leafIsTrue: a value that is no boolean fails both tests, which is how
// previewLine shows no verdict for an unanswered item.
bool leafIsFalse(const Json& item, const char* key) {
    const Json& v = json_kit::valueAt(item, key);
    return v.is_boolean() && !v.get<bool>();
}
// Empty parts are dropped before joining, so no separator is left standing beside a missing part.
QString joinNonEmpty(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty()) kept << p;
    return kept.join(separator);
}
}  // namespace

qint64 mcqNumber(const Json& leaf) { return leafNumber(leaf, "mcq_count") + leafNumber(leaf, "mock_count"); }

QList<LeafStat> stats(const Json& leaf) {
    QList<LeafStat> out;
    // Zero and negative figures add nothing. A caller passing colour 0 must also name a token,
    // since 0 sends the reader of the entry to it.
    const auto add = [&](qint64 n, const QString& prefix, const QString& suffix, quint32 color, const QString& token = {}) {
        if (n > 0) out.append({prefix + QString::number(n) + suffix, color, token});
    };
    add(mcqNumber(leaf), QStringLiteral("📋 "), QStringLiteral(" MCQ"), 0, QStringLiteral("accent"));
    add(leafNumber(leaf, "notes_count"), QStringLiteral("📝 "), QStringLiteral(" Notes"), 0xFF14A38B);
    add(leafNumber(leaf, "video_count"), QStringLiteral("🎥 "), QStringLiteral(" Video"), 0xFF8E44AD);
    add(leafNumber(leaf, "textbook_count"), QStringLiteral("📚 "), QStringLiteral(" Text"), 0xFFE89B20);
    // A saved discussion post counts in the leaf's total like any bookmark: without its own
    // figure the kinds would add up to less than the count beside them.
    add(leafNumber(leaf, "discussion_count"), QStringLiteral("💬 "), QStringLiteral(" Discussion"), 0xFF0EA5E9);
    add(leafNumber(leaf, "wrong"), QStringLiteral("✗ "), QStringLiteral(" wrong"), 0, QStringLiteral("danger"));
    add(leafNumber(leaf, "guessed"), QStringLiteral("🎲 "), QStringLiteral(" guessed"), 0xFFE89B20);
    add(leafNumber(leaf, "error_book"), QStringLiteral("📌 "), QStringLiteral(" err-book"), 0, QStringLiteral("warning"));
    return out;
}

QString moreCaption(const Json& leaf) {
    const qint64 shown = qint64(json_kit::asArray(json_kit::valueAt(leaf, "preview")).size());
    const qint64 count = leafNumber(leaf, "count");
    // With a count of 5 and 3 preview items this gives "2 more…"; a count equal to or below the
    // preview's size gives no caption.
    return shown < count ? QString::number(count - shown) + QStringLiteral(" more…") : QString();
}

QString previewGlyph(const Json& item) {
    // Tested before the type, so a mock-exam question whose type is "mcq" still gets the trophy.
    if (leafText(item, "source") == QLatin1String("mock_exam")) return QStringLiteral("🏆");
    const QString type = leafText(item, "type");
    if (type == QLatin1String("mcq")) return QStringLiteral("📋");
    if (type == QLatin1String("notes")) return QStringLiteral("📝");
    if (type == QLatin1String("video")) return QStringLiteral("🎥");
    if (type == QLatin1String("textbook")) return QStringLiteral("📚");
    return QStringLiteral("•");
}

QString previewLine(const Json& item) {
    const QString type = leafText(item, "type");
    const Json& page = json_kit::valueAt(item, "page_number");
    const Json& timestamp = json_kit::valueAt(item, "timestamp");
    QString locator;
    // Only null counts as no position. A note without a page or a video without a timestamp falls
    // through to the display id, as the other types do.
    if (type == QLatin1String("notes") && !page.is_null()) locator = QStringLiteral("p.") + QString::number(json_kit::lenientInt(page));
    else if (type == QLatin1String("video") && !timestamp.is_null())
        locator = QStringLiteral("⏱ ") + QString::number(json_kit::lenientInt(timestamp)) + QStringLiteral("s");
    else locator = leafText(item, "mcq_display_id");
    const QString verdict = leafIsFalse(item, "is_correct") ? QStringLiteral("✗") : leafIsTrue(item, "is_correct") ? QStringLiteral("✅") : QString();
    const QString guess = leafIsTrue(item, "was_guessed") ? QStringLiteral("🎲") : QString();
    // The marks are joined by a space first, so they form one part: "CARD-1", "✗" and "🎲" become
    // "CARD-1 · ✗ 🎲".
    const QString prefix = joinNonEmpty({locator, joinNonEmpty({verdict, guess}, QStringLiteral(" "))}, QStringLiteral(" · "));
    const QString title = leafText(item, "title");
    return prefix.isEmpty() ? title : prefix + QStringLiteral(" · ") + title;
}

}  // namespace tree_leaf_lines
