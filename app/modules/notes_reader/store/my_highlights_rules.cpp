/*
 * Prepares the texts and arguments of the tagged highlights list: the tag to query with, chip and
 * row texts, a Markdown export and the map that opens the reader at a highlight. The functions
 * keep no state and work only from their arguments and the preset table. Page numbers are printed
 * and passed on exactly as the items hold them.
 */
#include "app/modules/notes_reader/store/my_highlights_rules.h"

#include <QMap>
#include <algorithm>

#include "app/modules/notes_reader/store/annotation_preset.h"

namespace my_highlights_rules {

QString tagArgument(const QString& selectedTag, const QString& appliedQuery) {
    // A chosen tag is passed on with or without a query. Only a query without a tag gets the
    // "__any__" marker, and with neither the result is empty.
    if (appliedQuery.isEmpty() || !selectedTag.isEmpty()) return selectedTag;
    return QStringLiteral("__any__");
}

QString chipText(const QString& emoji, const QString& label, qint64 count) {
    QString text = emoji + QStringLiteral("  ") + label;
    // A count of zero is left out, so the chip shows just its emoji and label.
    if (count > 0) text += QStringLiteral("  ") + QString::number(count);
    return text;
}

QString rowSubtitle(const TaggedAnnotation& item) {
    QStringList parts;
    if (!item.contentTitle.isEmpty()) parts << item.contentTitle;
    parts << QStringLiteral("p.") + QString::number(item.pageIndex);
    // A tag that is no preset adds nothing here, while the export prints it as it stands.
    if (const AnnotationPreset* p = AnnotationPreset::forTag(item.tag)) parts << p->label;
    return parts.join(QStringLiteral(" · "));
}

QString highlightCount(qsizetype count) {
    return QString::number(count) + QStringLiteral(" highlight") + (count == 1 ? QString() : QStringLiteral("s"));
}

namespace {

QString myHighlightsTagText(const QString& tag) {
    if (const AnnotationPreset* p = AnnotationPreset::forTag(tag)) return p->emoji + QLatin1Char(' ') + p->label;
    if (!tag.isEmpty()) return QStringLiteral("🏷 ") + tag;
    return {};
}

QString myHighlightsQuote(const QString& text) {
    // Text of spaces or line breaks alone counts as missing too.
    if (text.trimmed().isEmpty()) return QStringLiteral("_(annotation without selected text)_");
    QString one = text;
    // A line break inside the quote would split the list entry in the export, so each becomes a
    // space.
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + one.trimmed() + QLatin1Char('"');
}

}  // namespace

QString exportMarkdown(const QList<TaggedAnnotation>& items, const QString& selectedTag, const QString& appliedQuery) {
    // Nothing to export gives an empty string, not a heading without rows.
    if (items.isEmpty()) return {};
    // Groups by title in character-code order (QMap sorts QString keys that way).
    QMap<QString, QList<TaggedAnnotation>> groups;
    // Items without a title share one "(untitled)" group. Character-code order puts capitals
    // first, so "Zoology" comes before "anatomy".
    for (const TaggedAnnotation& item : items)
        groups[item.contentTitle.isEmpty() ? QStringLiteral("(untitled)") : item.contentTitle] << item;
    const AnnotationPreset* preset = AnnotationPreset::forTag(selectedTag);
    QString out = QStringLiteral("# My Highlights · ") + (preset ? preset->label : QStringLiteral("All tagged highlights")) + '\n';
    if (!appliedQuery.isEmpty()) out += QStringLiteral("Search: _\"") + appliedQuery + QStringLiteral("\"_\n");
    out += '\n';
    // Three items under two titles give "3 highlights across 2 PDFs."; each noun takes its
    // singular separately.
    out += highlightCount(items.size()) + QStringLiteral(" across ") + QString::number(groups.size()) +
           (groups.size() == 1 ? QStringLiteral(" PDF.") : QStringLiteral(" PDFs.")) + '\n';
    out += '\n';
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<TaggedAnnotation> rows = it.value();
        // Sorts a copy of the group; the stable sort keeps the given order for highlights on one
        // page.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pageIndex < b.pageIndex; });
        out += QStringLiteral("## ") + it.key() + '\n' + '\n';
        for (const TaggedAnnotation& row : rows) {
            out += QStringLiteral("- **p.") + QString::number(row.pageIndex) + QStringLiteral("**");
            const QString tag = myHighlightsTagText(row.tag);
            // An untagged row goes straight from its page number to the quote, without an empty
            // separator between them.
            if (!tag.isEmpty()) out += QStringLiteral(" · ") + tag;
            out += QStringLiteral(" — ") + myHighlightsQuote(row.selectedText) + '\n';
        }
        out += '\n';
    }
    return out;
}

QVariantMap readerArguments(const TaggedAnnotation& item, const QString& pdfAddress) {
    QVariantList box;
    // Each number is wrapped in a QVariant, so the box travels as a plain list inside the map; an
    // empty box stays an empty list.
    for (double d : item.bbox) box << d;
    // The item's contentId fills both "titleId" and "contentId", and its page fills both "pageNo"
    // and "jumpToAnnotationPage". The item has no category names to give here, so those keys are
    // present but empty.
    return QVariantMap{{QStringLiteral("contentUrl"), pdfAddress},
                       {QStringLiteral("title"), item.contentTitle},
                       {QStringLiteral("topic_name"), QString()},
                       {QStringLiteral("category_name"), QString()},
                       {QStringLiteral("subcategory_name"), QString()},
                       {QStringLiteral("isDownloaded"), false},
                       {QStringLiteral("isCompleted"), false},
                       {QStringLiteral("titleId"), item.contentId},
                       {QStringLiteral("contentId"), item.contentId},
                       {QStringLiteral("pageNo"), int(item.pageIndex)},
                       {QStringLiteral("jumpToAnnotationBbox"), box},
                       {QStringLiteral("jumpToAnnotationPage"), int(item.pageIndex)}};
}

}  // namespace my_highlights_rules
