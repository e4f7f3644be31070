#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The reading rules every coach model follows. The coach's server is loose about kinds (numbers
// arrive as texts and the other way round), so each field names how forgiving it is; only a
// container of the wrong kind (an object or a list where the model expects one) is a malformed
// reply, raised as json_kit::ModelReadError.
namespace coach_json {

// Text: absent or null gives "", anything else its text form (3.0 for a whole real).
APP_EXPORT QString s(const Json& object, const char* key);
// Text or absent: absent or null gives nothing.
APP_EXPORT std::optional<QString> sOrNull(const Json& object, const char* key);
// Integer: a number truncated toward zero, a decimal text parsed, anything else 0.
APP_EXPORT qint64 i(const Json& value);
APP_EXPORT qint64 i(const Json& object, const char* key);
// Integer or absent: like i, but what does not read as an integer gives nothing.
APP_EXPORT std::optional<qint64> iOrNull(const Json& object, const char* key);
// Number as integer: only a JSON number counts (truncated); anything else, texts too, gives 0.
APP_EXPORT qint64 numInt(const Json& object, const char* key, qint64 otherwise = 0);
APP_EXPORT qint64 numInt(const Json& value, qint64 otherwise = 0);
APP_EXPORT std::optional<qint64> numIntOrNull(const Json& object, const char* key);
// Real: a number, or a text parsed as a real; anything else 0.0.
APP_EXPORT double d(const Json& value);
APP_EXPORT double d(const Json& object, const char* key);
// Flag: only the JSON literal true.
APP_EXPORT bool flag(const Json& object, const char* key);
APP_EXPORT bool isTrue(const Json& value);
// Boolean or absent: a JSON boolean, anything else nothing.
APP_EXPORT std::optional<bool> boolOrNull(const Json& object, const char* key);
// Date-time or absent: the text form read as an ISO-8601 date or date-time.
APP_EXPORT std::optional<QDateTime> dateOrNull(const Json& object, const char* key);
// Object: the value when it is an object; nothing when absent or null; any other kind throws.
APP_EXPORT std::optional<Json> objectOrNull(const Json& object, const char* key);
// Object with an empty object for absent or null.
APP_EXPORT Json object(const Json& object, const char* key);
// List: the array; an empty one when absent or null; any other kind throws.
APP_EXPORT Json list(const Json& object, const char* key);
// The elements of a list that are objects, in order (others skipped).
APP_EXPORT QList<Json> objectsOf(const Json& array);
APP_EXPORT QList<Json> objectsOf(const Json& object, const char* key);
// The text form of every element of a list (a null element gives "null").
APP_EXPORT QStringList textsOf(const Json& object, const char* key);

// ISO-8601 text of a date-time: date, "T", time with three digits of milliseconds (six when
// `micros` adds microseconds below the millisecond), and "Z" only for a time in UTC. A time with
// an offset or a zone is written as the same instant in UTC; a local time carries no zone.
APP_EXPORT QString isoText(const QDateTime& at, int micros = 0);
// The shortest decimal text that reads back as the same real, with ".0" after a whole value.
APP_EXPORT QString realText(double value);

}  // namespace coach_json
