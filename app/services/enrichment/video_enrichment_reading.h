#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// How the video enrichment replies are read. The server's AI writes numbers in several forms, so
// numbers are read leniently; texts, lists and nested objects of the wrong form make the record
// unreadable (json_kit::ModelReadError), so a reply the server got wrong is never shown half-read.
namespace video_enrichment_reading {

// A whole number: an integer as is, a real or a numeric text truncated towards zero; anything
// else gives `fallback`.
APP_EXPORT qint64 toInt(const Json& value, qint64 fallback = 0);
// A real: a number as is, a numeric text parsed; anything else gives `fallback`.
APP_EXPORT double toDouble(const Json& value, double fallback = 0.0);

// A JSON string; absent or null gives the empty text.
APP_EXPORT QString text(const Json& object, const char* key);
// Any value in its text form; absent or null gives the empty text.
APP_EXPORT QString anyText(const Json& object, const char* key);
// As anyText, but absent or null stays absent.
APP_EXPORT std::optional<QString> optionalAnyText(const Json& object, const char* key);
// A JSON array whose elements are turned into text (a null element reads "null").
APP_EXPORT QStringList textList(const Json& object, const char* key);
// true or false; absent or null gives false.
APP_EXPORT bool boolean(const Json& object, const char* key);
// The object under `key`; absent or null gives an empty object.
APP_EXPORT const Json& objectAt(const Json& object, const char* key);

// A JSON array whose objects are read by X::fromJson; other elements are skipped.
template <typename X>
QList<X> recordList(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    QList<X> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& e : v)
        if (e.is_object()) out.append(X::fromJson(e));
    return out;
}

}  // namespace video_enrichment_reading
