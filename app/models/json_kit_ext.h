#pragma once
#include "app/core/app_export.h"
// More readers of the model toolkit (json_kit.h): entries of a held map, and the never-failing
// conversions of the hand-written lenient readers (AI tutor, MCQ review).
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace json_kit {

// The text under key in a held map: null when the map is unset, the key missing or null; a value
// of another form fails like a mistyped key in a reader.
APP_EXPORT std::optional<QString> optionalTextEntry(const std::optional<Json>& map, const char* key);

// The integer a text spells: optional sign, decimal digits or "0x" + hex digits, white space
// around ignored. Nullopt when it spells none or does not fit in 64 bits ("2.5" spells none).
APP_EXPORT std::optional<qint64> parseIntegerText(const QString& text);

// An integer from a number (reals truncated toward zero) or a numeric text; fallback otherwise.
APP_EXPORT qint64 lenientIntOr(const Json& value, qint64 fallback);

// An integer member with text coercion: a JSON integer as is; any other value (null and a missing
// key included) is read from its text form ("12" gives 12; 12.0, 12.5, null and words give null).
// Never fails.
APP_EXPORT std::optional<qint64> coercedInteger(const Json& object, const char* key);

// A strict integer member that takes only a whole JSON number: a real (even 20.0, which the
// decoder keeps as a real) or any other form fails the read; missing or null gives nullopt.
APP_EXPORT std::optional<qint64> wholeInteger(const Json& object, const char* key);

// A JSON number as a real; the fallback for anything else, numeric texts included.
APP_EXPORT double realIfNumber(const Json& value, double fallback);

// A JSON number truncated toward zero; nullopt for anything else.
APP_EXPORT std::optional<qint64> integerIfNumber(const Json& value);

// The value's text form (a text as is, numbers in decimal, booleans "true"/"false", lists and maps
// as compact JSON); the fallback for a missing or null value.
APP_EXPORT QString textOr(const Json& value, const QString& fallback);
// As textOr, but null for a missing or null value.
APP_EXPORT std::optional<QString> optionalText(const Json& value);

// The value of "_id", else of "id" when "_id" is missing or null, in text form; empty when neither.
APP_EXPORT QString idText(const Json& object);

// A date-time from the value's text form by the wide ISO-8601 grammar (model_time::parseIsoLenient);
// null when missing, null or not such a text. Never fails.
APP_EXPORT std::optional<QDateTime> lenientDate(const Json& value);

// Flags: true exactly for the JSON boolean true / false exactly for the JSON boolean false.
APP_EXPORT bool isTrue(const Json& value);
APP_EXPORT bool notFalse(const Json& value);

}  // namespace json_kit
