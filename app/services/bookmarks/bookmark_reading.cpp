/*
 * Reads single values, lists and count maps out of a reply object for the bookmark records, so
 * that these agree on how null, missing and wrongly shaped values are treated. A value is looked
 * up by key through json_kit, then turned into text, a number, a boolean or a list. Strict number
 * readers let json_kit::ModelReadError pass to the caller, while the lenient ones answer 0.
 * Nothing is stored between calls.
 */
#include "app/services/bookmarks/bookmark_reading.h"

namespace bookmark_reading {

namespace {
QString bookmarkReadingTextOf(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return json_kit::textForm(v);
}
}  // namespace

// The fallback replaces only null; an empty text in the reply is a value and stays empty.
QString text(const Json& object, const char* key, const QString& fallback) {
    const Json& v = json_kit::valueAt(object, key);
    return v.is_null() ? fallback : bookmarkReadingTextOf(v);
}

std::optional<QString> optionalText(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    return bookmarkReadingTextOf(v);
}

qint64 number(const Json& object, const char* key, qint64 fallback) {
    return json_kit::integer(object, key).value_or(fallback);
}

std::optional<qint64> optionalNumber(const Json& object, const char* key) { return json_kit::integer(object, key); }

qint64 lenientNumber(const Json& value) {
    if (!value.is_number()) return 0;
    return json_kit::integer(Json{{"v", value}}, "v").value_or(0);
}

std::optional<double> real(const Json& object, const char* key) { return json_kit::real(object, key); }

// Nothing is converted: 1 or "true" gives no value instead of an error, so callers can tell an
// unknown answer from false.
std::optional<bool> optionalBoolean(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

bool flag(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    return v.is_boolean() && v.get<bool>();
}

QStringList textList(const Json& object, const char* key) {
    QStringList out;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(object, key)))
        if (e.is_string()) out.append(QString::fromStdString(e.get<std::string>()));
    return out;
}

// Keeps one text per element, so [null, "a"] gives "null" and "a" where textList gives just "a".
// Suited to ids, which may arrive as numbers.
QStringList convertedTextList(const Json& object, const char* key) {
    QStringList out;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(object, key)))
        out.append(e.is_null() ? QStringLiteral("null") : bookmarkReadingTextOf(e));
    return out;
}

// A null count becomes 0, but {"mcq": "3"} throws and loses the whole map; lenientCounts would
// give 0 for that key and go on.
QList<QPair<QString, qint64>> strictCounts(const Json& object, const char* key) {
    QList<QPair<QString, qint64>> out;
    const Json& map = json_kit::valueAt(object, key);
    if (!map.is_object()) return out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const Json one{{"v", it.value()}};
        out.append({QString::fromStdString(it.key()), json_kit::integer(one, "v").value_or(0)});
    }
    return out;
}

QList<QPair<QString, qint64>> lenientCounts(const Json& object, const char* key) {
    QList<QPair<QString, qint64>> out;
    const Json& map = json_kit::valueAt(object, key);
    if (!map.is_object()) return out;
    for (auto it = map.begin(); it != map.end(); ++it) out.append({QString::fromStdString(it.key()), lenientNumber(it.value())});
    return out;
}

}  // namespace bookmark_reading
