#pragma once
#include <optional>

#include "app/models/json_kit.h"

// Shared readers of the flashcard models: a number arrives as an integer or a decimal (cut
// towards zero); a present value of another form fails the read.
namespace flashcard_json {

inline std::optional<qint64> whole(const Json& object, const char* key) {
    const std::optional<Json> n = json_kit::number(object, key);
    if (!n) return std::nullopt;
    if (n->is_number_integer() || n->is_number_unsigned()) return n->get<qint64>();
    return static_cast<qint64>(n->get<double>());
}

inline int wholeOr0(const Json& object, const char* key) { return static_cast<int>(whole(object, key).value_or(0)); }

// Any value as text ("" when absent).
inline QString textOf(const Json& object, const char* key) { return json_kit::textForm(json_kit::valueAt(object, key)); }

inline QString textOr(const Json& object, const char* key, const QString& fallback) {
    return json_kit::isAbsent(object, key) ? fallback : textOf(object, key);
}

}  // namespace flashcard_json
