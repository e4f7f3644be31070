/*
 * Builds typed annotation records from loosely typed JSON, giving a field of an unexpected type a
 * default instead of failing the whole record. Each fromJson looks its fields up by key and passes
 * the values through the coercion helpers, which keep no state and work one value at a time.
 */
#include "app/services/annotations/annotation_records.h"

#include <cmath>

namespace annotation_coerce {

qint64 integer(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The finite test comes before the cast because converting NaN or infinity to an integer
        // is undefined. 2.9 gives 2 and -2.9 gives -2.
        return std::isfinite(d) ? static_cast<qint64>(std::trunc(d)) : 0;
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        bool ok = false;
        // The integer parse goes first so that long whole numbers keep digits a double would
        // round. " 42 " gives 42; "3.7" fails here and gives 3 through the real parse.
        const qint64 asInt = text.toLongLong(&ok);
        if (ok) return asInt;
        const double asReal = text.toDouble(&ok);
        if (ok && std::isfinite(asReal)) return static_cast<qint64>(std::trunc(asReal));
    }
    return 0;
}

std::optional<QDateTime> dateTime(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.isEmpty()) return std::nullopt;
    // Qt reads a text without a zone suffix as local time.
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

QList<double> box(const Json& value) {
    QList<double> out;
    if (!value.is_array()) return out;
    // An odd element becomes 0 rather than being skipped, so the later ones keep their positions:
    // [1, null, 3] gives 1, 0, 3.
    for (const Json& element : value) out.append(element.is_number() ? element.get<double>() : 0.0);
    return out;
}

QString textOrEmpty(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

}  // namespace annotation_coerce

using namespace annotation_coerce;

AnnotationV2 AnnotationV2::fromJson(const Json& o) {
    AnnotationV2 a;
    const Json& type = json_kit::valueAt(o, "type_simple");
    // Only a value that is not text becomes "other"; an empty text stays empty.
    a.typeSimple = type.is_string() ? QString::fromStdString(type.get<std::string>()) : QStringLiteral("other");
    a.pageIndex = integer(json_kit::valueAt(o, "page_index"));
    a.bbox = box(json_kit::valueAt(o, "bbox"));
    a.color = textOrEmpty(o, "color");
    a.selectedText = textOrEmpty(o, "selected_text");
    a.deletedAt = dateTime(json_kit::valueAt(o, "deleted_at"));
    a.createdAt = dateTime(json_kit::valueAt(o, "created_at"));
    a.updatedAt = dateTime(json_kit::valueAt(o, "updated_at"));
    return a;
}

TaggedAnnotation TaggedAnnotation::fromJson(const Json& o) {
    TaggedAnnotation t;
    t.contentId = textOrEmpty(o, "content_id");
    t.contentTitle = textOrEmpty(o, "content_title");
    t.pageIndex = integer(json_kit::valueAt(o, "page_index"));
    t.tag = textOrEmpty(o, "tag");
    t.selectedText = textOrEmpty(o, "selected_text");
    t.updatedAt = dateTime(json_kit::valueAt(o, "updated_at"));
    t.bbox = box(json_kit::valueAt(o, "bbox"));
    return t;
}

TagCount TagCount::fromJson(const Json& o) { return TagCount{textOrEmpty(o, "tag"), integer(json_kit::valueAt(o, "count"))}; }
