/*
 * Reads annotation text into overlay items in one pass. An entry with no usable page is skipped
 * and the rest are kept, while a parse error is caught and gives an empty list.
 */
#include "app/modules/textbooks/view/textbook_annotation_overlays.h"

#include "app/models/json_kit.h"

namespace textbook_annotation_overlays {

namespace {
// The first match wins, so a type naming both highlight and ink is a highlight. An unknown type
// comes back lower-cased: "Stamp" gives "stamp".
QString tbOverlayFamily(const QString& type) {
    const QString t = type.toLower();
    if (t.contains(QLatin1String("highlight"))) return QStringLiteral("highlight");
    if (t.endsWith(QLatin1String("note")) || t.endsWith(QLatin1String("/text"))) return QStringLiteral("note");
    if (t.contains(QLatin1String("ink")) || t.contains(QLatin1String("shape"))) return QStringLiteral("drawing");
    return t;
}
}  // namespace

QList<AnnotationOverlayItem> fromAnnotationJson(const QString& json) {
    QList<AnnotationOverlayItem> items;
    Json root;
    try {
        root = json_kit::parse(json.toUtf8());
    } catch (const std::exception&) {
        return items;
    }
    if (!root.is_object()) return items;
    for (const Json& entry : json_kit::lenientMapList(root, "annotations").value_or(QList<Json>())) {
        AnnotationOverlayItem item;
        // "pageIndex" wins when both keys are there. Page 3 becomes index 2; page 0 becomes -1,
        // which the next check drops.
        if (const auto index = json_kit::lenientInteger(entry, "pageIndex")) item.pageIndex = int(*index);
        else if (const auto page = json_kit::lenientInteger(entry, "page")) item.pageIndex = int(*page) - 1;
        else continue;
        if (item.pageIndex < 0) continue;
        item.type = tbOverlayFamily(json_kit::lenientText(entry, "type").value_or(QString()));
        if (entry.contains("bbox") && entry["bbox"].is_array()) {
            QList<double> box;
            for (const Json& v : entry["bbox"])
                if (v.is_number()) box << v.get<double>();
            // With fewer than four numbers the box keeps its default, but the item still goes in
            // the list.
            if (box.size() >= 4) item.bbox = box;
        }
        if (auto color = json_kit::lenientText(entry, "color")) item.color = *color;
        else if (auto stroke = json_kit::lenientText(entry, "strokeColor")) item.color = *stroke;
        items << item;
    }
    return items;
}

}  // namespace textbook_annotation_overlays
