/*
 * Builds the rows of the annotations panel from payload elements and from change records, then
 * joins the two lists. fromPayload reads loosely shaped JSON, sorts its rows by page and counts
 * them, while fromChanges only converts and counts nothing. merge appends the change rows whose
 * key is new and counts just those, so it needs the same counts object that fromPayload filled.
 * The key decides whether two rows match, and overlays() reduces finished rows to what is drawn
 * over a page.
 */
#include "app/modules/notes_reader/store/annotation_list_items.h"

#include <QLoggingCategory>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "app/services/annotations/annotation_records.h"

Q_LOGGING_CATEGORY(lcAnnotationItems, "pelskora.notes_reader.annotations")

QString AnnotationListItem::key() const {
    // The text is lowered, so a note "Renal" on page index 2 gives "note|2|renal" and matches a
    // row that reads "RENAL". Colour and box stay out of the key: merge takes rows that differ
    // only in these as one annotation.
    return family + QLatin1Char('|') + QString::number(pageIndex) + QLatin1Char('|') + text.toLower();
}

AnnotationOverlayItem AnnotationListItem::overlay() const {
    AnnotationOverlayItem item;
    item.pageIndex = pageIndex;
    item.type = family;
    item.bbox = bbox;
    item.color = color;
    return item;
}

void AnnotationCounts::add(const QString& family) {
    // The comparison is exact; a family outside these three changes no counter.
    if (family == QLatin1String("highlight")) ++highlights;
    else if (family == QLatin1String("note")) ++notes;
    else if (family == QLatin1String("drawing")) ++drawings;
}

namespace annotation_list_items {

namespace {

// A case-sensitive substring search, so the caller must lower the text first.
bool annotationItemsContainsAny(const QString& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.contains(QLatin1String(w)); });
}

std::optional<QString> annotationItemsText(const Json& o, const char* key) {
    const auto it = o.find(key);
    // The type is checked before get, which would throw on a number or a null.
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<QList<double>> annotationItemsBox(const Json& o) {
    const auto bbox = o.find("bbox");
    if (bbox != o.end() && bbox->is_array() && bbox->size() >= 4) {
        QList<double> box;
        // A bad entry counts as 0 and entries past the fourth are ignored: [10, "x", 30, 40, 5]
        // gives 10, 0, 30, 40. The object form below is stricter: one missing or non-numeric side
        // means no box at all.
        for (int i = 0; i < 4; ++i) box << ((*bbox)[i].is_number() ? (*bbox)[i].get<double>() : 0.0);
        return box;
    }
    const auto b = o.find("boundingBox");
    if (b == o.end() || !b->is_object()) return std::nullopt;
    QList<double> box;
    for (const char* k : {"left", "top", "width", "height"}) {
        const auto v = b->find(k);
        if (v == b->end() || !v->is_number()) return std::nullopt;
        box << v->get<double>();
    }
    return box;
}

int annotationItemsPage(const Json& o) {
    for (const char* k : {"pageIndex", "page_index"}) {
        const auto v = o.find(k);
        // Clamped before the cast, because converting a double outside int's range is undefined.
        // The first key that holds a number wins; with neither usable the row lands on page 0.
        if (v != o.end() && v->is_number()) return int(std::clamp(v->get<double>(), -1e9, 1e9));
    }
    return 0;
}

}  // namespace

std::optional<QString> familyOfType(const QString& t) {
    // Has to run before the drawing test: "underline" contains "line" and would otherwise become a
    // drawing.
    if (annotationItemsContainsAny(t, {"highlight", "underline", "squiggly", "strikeout"})) return QStringLiteral("highlight");
    if (annotationItemsContainsAny(t, {"note", "text/markup"})) return QStringLiteral("note");
    if (annotationItemsContainsAny(t, {"ink", "drawing", "shape", "line", "rectangle", "ellipse", "polygon", "polyline", "arrow",
                                       "freehand", "pencil", "pen"}))
        return QStringLiteral("drawing");
    return std::nullopt;
}

QString drawingLabel(const QString& t) {
    if (annotationItemsContainsAny(t, {"ink", "freehand", "pencil", "pen"})) return QStringLiteral("Freehand drawing");
    if (t.contains(QLatin1String("rectangle"))) return QStringLiteral("Rectangle");
    if (t.contains(QLatin1String("ellipse"))) return QStringLiteral("Ellipse");
    if (t.contains(QLatin1String("arrow"))) return QStringLiteral("Arrow");
    // Tested before "line", which "polyline" also contains.
    if (t.contains(QLatin1String("polyline"))) return QStringLiteral("Polyline");
    if (t.contains(QLatin1String("line"))) return QStringLiteral("Line");
    if (t.contains(QLatin1String("polygon"))) return QStringLiteral("Polygon");
    return QStringLiteral("Shape");
}

QList<AnnotationListItem> fromPayload(const QList<Json>& elements, AnnotationCounts& counts) {
    qCInfo(lcAnnotationItems).noquote() << "[Annotations] parsed" << elements.size() << "annotation(s)";
    QMap<QString, int> tally;
    QList<AnnotationListItem> items;
    for (const Json& e : elements) {
        if (!e.is_object()) continue;
        const QString type = annotationItemsText(e, "type").value_or(QString());
        // Tallied before the family test, so the closing log line also names types that give no
        // row. An element without a type is tallied under the empty name.
        ++tally[type];
        const QString lower = type.toLower();
        const std::optional<QString> family = familyOfType(lower);
        if (!family) continue;
        AnnotationListItem item;
        item.pageIndex = annotationItemsPage(e);
        item.family = *family;
        if (*family == QLatin1String("drawing")) {
            item.text = drawingLabel(lower);
        } else {
            // The first key that holds a string wins, even when that string is empty.
            for (const char* k : {"contents", "text", "note"})
                if (const auto t = annotationItemsText(e, k)) {
                    item.text = *t;
                    break;
                }
        }
        item.color = annotationItemsText(e, "color");
        item.bbox = annotationItemsBox(e);
        counts.add(item.family);
        items << item;
    }
    // The stable sort keeps payload order among rows of one page.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.pageIndex < b.pageIndex; });
    QStringList seen;
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) seen << it.key() + QLatin1Char('=') + QString::number(it.value());
    qCInfo(lcAnnotationItems).noquote() << "[Annotations] types seen:" << seen.join(QStringLiteral(", "));
    return items;
}

QList<AnnotationListItem> fromChanges(const QList<AnnotationV2>& records) {
    QList<AnnotationListItem> items;
    for (const AnnotationV2& r : records) {
        if (r.deletedAt) continue;
        AnnotationListItem item;
        const QString t = r.typeSimple;
        // A type not named here becomes a note, whereas fromPayload drops an element whose type
        // has no family.
        item.family = t == QLatin1String("highlight")                             ? QStringLiteral("highlight")
                      : (t == QLatin1String("drawing") || t == QLatin1String("shape")) ? QStringLiteral("drawing")
                                                                                       : QStringLiteral("note");
        // Record page 5 becomes index 4, and page 0 stays at index 0 instead of going negative.
        // The upper bound of 2^30 keeps the cast within int.
        item.pageIndex = int(std::clamp<qint64>(r.pageIndex - 1, 0, qint64(1) << 30));
        item.text = r.selectedText;
        if (!r.color.isEmpty()) item.color = r.color;
        if (!r.bbox.isEmpty()) item.bbox = r.bbox;
        items << item;
    }
    return items;
}

QList<AnnotationListItem> merge(const QList<AnnotationListItem>& items, const QList<AnnotationListItem>& changes,
                                AnnotationCounts& counts) {
    QSet<QString> keys;
    for (const AnnotationListItem& i : items) keys.insert(i.key());
    QList<AnnotationListItem> out = items;
    for (const AnnotationListItem& c : changes) {
        const QString k = c.key();
        if (keys.contains(k)) continue;
        // Remembering the key also drops a later change row that repeats this one. Rows already in
        // items are not compared with each other, and appended rows stay at the end whatever their
        // page.
        keys.insert(k);
        counts.add(c.family);
        out << c;
    }
    return out;
}

QList<AnnotationOverlayItem> overlays(const QList<AnnotationListItem>& items) {
    QList<AnnotationOverlayItem> out;
    out.reserve(items.size());
    for (const AnnotationListItem& i : items) out << i.overlay();
    return out;
}

}  // namespace annotation_list_items
