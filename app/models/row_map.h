#pragma once
#include "app/core/app_export.h"
// Reading and writing database rows held as plain maps (column name -> value), by the same rules
// as the JSON readers: a missing column or SQL NULL gives "unset"; a value of another kind fails
// the read with json_kit::ModelReadError.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

namespace row_map {

// The text in a column; an integer or any other non-text value fails the read.
APP_EXPORT std::optional<QString> text(const QVariantMap& row, const char* column);

// The value an insert binds: the text, or an invalid QVariant (SQL NULL) when unset.
APP_EXPORT QVariant write(const std::optional<QString>& value);

}  // namespace row_map
