/*
 * Converts between a text column of a database row and an optional text.
 */
#include "app/models/row_map.h"

namespace row_map {

std::optional<QString> text(const QVariantMap& row, const char* column) {
    const auto it = row.constFind(QLatin1String(column));
    // Comes before the type check, because a NULL need not carry the text type and would otherwise
    // throw.
    if (it == row.constEnd() || !it->isValid() || it->isNull()) return std::nullopt;
    if (it->typeId() != QMetaType::QString) throw json_kit::ModelReadError(column, "text", it->typeName());
    return it->toString();
}

QVariant write(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }

}  // namespace row_map
