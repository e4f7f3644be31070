#pragma once
#include "app/core/app_export.h"
// Strict readers for the stored recent lists: a value of another JSON type than the field's
// (a real number where an integer belongs, a number where a text belongs) fails the element.
#include <QDateTime>
#include <optional>

#include "app/models/json_kit.h"

namespace recent_entry_json {

APP_EXPORT std::optional<QString> optText(const Json& object, const char* key);
APP_EXPORT QString text(const Json& object, const char* key);
APP_EXPORT std::optional<qint64> optInt(const Json& object, const char* key);
APP_EXPORT bool flag(const Json& object, const char* key);
// An ISO-8601 text; text that does not parse gives none.
APP_EXPORT std::optional<QDateTime> dateTime(const Json& object, const char* key);

APP_EXPORT Json write(const std::optional<QString>& value);
APP_EXPORT Json write(const std::optional<qint64>& value);
APP_EXPORT Json write(const std::optional<QDateTime>& value);

}  // namespace recent_entry_json
