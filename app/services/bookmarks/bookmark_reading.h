#pragma once
#include "app/core/app_export.h"
// The reading rules of the unified bookmark replies: forgiving about missing keys and the shapes
// of lists and maps, strict about numbers (a count that is not a number fails the whole reply,
// so a broken server answer is never shown as zero).
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

namespace bookmark_reading {

// The value as text, or `fallback` when it is null or missing.
QString text(const Json& object, const char* key, const QString& fallback = {});
// The value as text, or nothing when null or missing.
APP_EXPORT std::optional<QString> optionalText(const Json& object, const char* key);
// Null or a number (truncated toward zero), else ModelReadError.
APP_EXPORT qint64 number(const Json& object, const char* key, qint64 fallback = 0);
APP_EXPORT std::optional<qint64> optionalNumber(const Json& object, const char* key);
// A number truncated toward zero; anything else 0.
APP_EXPORT qint64 lenientNumber(const Json& value);
// Null or a number, else ModelReadError.
APP_EXPORT std::optional<double> real(const Json& object, const char* key);
// The value when it is a JSON boolean.
APP_EXPORT std::optional<bool> optionalBoolean(const Json& object, const char* key);
// True exactly when the value is the JSON boolean true.
APP_EXPORT bool flag(const Json& object, const char* key);
// The text elements of an array (others skipped).
APP_EXPORT QStringList textList(const Json& object, const char* key);
// Every element of an array converted to text (null as "null").
APP_EXPORT QStringList convertedTextList(const Json& object, const char* key);
// Counts read strictly (a non-number fails) or leniently (a non-number is 0), in the reply's key order.
APP_EXPORT QList<QPair<QString, qint64>> strictCounts(const Json& object, const char* key);
APP_EXPORT QList<QPair<QString, qint64>> lenientCounts(const Json& object, const char* key);

}  // namespace bookmark_reading
