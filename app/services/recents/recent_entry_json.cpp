/*
 * Reads and writes single fields of stored entries. The readers treat null as absent and throw on
 * a value of the wrong type, so a caller that reads a whole entry must be ready for an exception.
 * The writers turn an absent value into null, which the readers take as absent again.
 */
#include "app/services/recents/recent_entry_json.h"

namespace recent_entry_json {

namespace {
[[noreturn]] void wrongType(const char* key, const char* expected, const Json& got) {
    throw json_kit::ModelReadError(key, expected, json_kit::kindName(got));
}
}  // namespace

std::optional<QString> optText(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) wrongType(key, "text", v);
    return QString::fromStdString(v.get<std::string>());
}

// An absent text and an empty one look the same here; use optText() where the difference matters.
// A wrong type still throws.
QString text(const Json& object, const char* key) { return optText(object, key).value_or(QString()); }

std::optional<qint64> optInt(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    // The JSON number 3 passes, 3.0 does not.
    if (!v.is_number_integer()) wrongType(key, "integer", v);
    return v.get<qint64>();
}

bool flag(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return false;
    if (!v.is_boolean()) wrongType(key, "boolean", v);
    return v.get<bool>();
}

// A number under the key throws through optText(), while a text such as "soon" gives no value.
std::optional<QDateTime> dateTime(const Json& object, const char* key) {
    const auto value = optText(object, key);
    if (!value) return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*value, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

Json write(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }
Json write(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }
Json write(const std::optional<QDateTime>& value) {
    // Local times are written without an offset, and dateTime() reads such text as local time
    // again.
    return value ? Json(value->toLocalTime().toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr);
}

}  // namespace recent_entry_json
