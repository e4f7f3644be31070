#pragma once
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
std::optional<QString> optionalText(const Json& object, const char* key);
// Null or a number (truncated toward zero), else ModelReadError.
qint64 number(const Json& object, const char* key, qint64 fallback = 0);
std::optional<qint64> optionalNumber(const Json& object, const char* key);
// A number truncated toward zero; anything else 0.
qint64 lenientNumber(const Json& value);
// Null or a number, else ModelReadError.
std::optional<double> real(const Json& object, const char* key);
// The value when it is a JSON boolean.
std::optional<bool> optionalBoolean(const Json& object, const char* key);
// True exactly when the value is the JSON boolean true.
bool flag(const Json& object, const char* key);
// The text elements of an array (others skipped).
QStringList textList(const Json& object, const char* key);
// Every element of an array converted to text (null as "null").
QStringList convertedTextList(const Json& object, const char* key);
// Counts read strictly (a non-number fails) or leniently (a non-number is 0), in the reply's key order.
QList<QPair<QString, qint64>> strictCounts(const Json& object, const char* key);
QList<QPair<QString, qint64>> lenientCounts(const Json& object, const char* key);

}  // namespace bookmark_reading
