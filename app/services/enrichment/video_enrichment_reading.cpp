/*
 * Reads single values out of JSON objects for the enrichment and look-up records, and settles what
 * absent, null and wrongly typed input gives. The number readers take the value itself and try a
 * JSON number, then a numeric text, then the caller's fallback. The readers that take a key fetch
 * the value first; for lists and objects null counts as empty and another wrong kind throws
 * ModelReadError.
 */
#include "app/services/enrichment/video_enrichment_reading.h"

#include <cmath>
#include <limits>

namespace video_enrichment_reading {

namespace {
// A real truncated towards zero, when it fits a whole number.
std::optional<qint64> truncated(double value) {
    // Casting NaN or a real outside the qint64 range is undefined in C++, so the limit sits just
    // below the maximum of about 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
    return qint64(std::trunc(value));
}

// The value must already be known to be a string, or get would throw. Texts such as "inf" parse as
// a number and are turned away by the finite check.
std::optional<double> numericText(const Json& value) {
    bool ok = false;
    const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}
}  // namespace

qint64 toInt(const Json& value, qint64 fallback) {
    // An unsigned value above the signed maximum is capped there instead of wrapping to a negative
    // number.
    if (value.is_number_integer()) return value.is_number_unsigned() ? qint64(std::min<quint64>(value.get<quint64>(), quint64(std::numeric_limits<qint64>::max()))) : value.get<qint64>();
    if (value.is_number_float()) return truncated(value.get<double>()).value_or(fallback);
    if (value.is_string()) {
        bool ok = false;
        // Whole numbers are tried first because a double would round long ones (above 2^53). " 42
        // " gives 42 here; "12.9" fails, goes through numericText and gives 12.
        const qint64 whole = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return whole;
        const auto real = numericText(value);
        return real ? truncated(*real).value_or(fallback) : fallback;
    }
    return fallback;
}

double toDouble(const Json& value, double fallback) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return numericText(value).value_or(fallback);
    return fallback;
}

QString text(const Json& object, const char* key) { return json_kit::text(object, key).value_or(QString()); }

QString anyText(const Json& object, const char* key) { return json_kit::textForm(json_kit::valueAt(object, key)); }

std::optional<QString> optionalAnyText(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}

QStringList textList(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    QStringList out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    // A null element still takes its place, so the list is as long as the array.
    for (const Json& e : v) out.append(e.is_null() ? QStringLiteral("null") : json_kit::textForm(e));
    return out;
}

bool boolean(const Json& object, const char* key) { return json_kit::boolean(object, key).value_or(false); }

const Json& objectAt(const Json& object, const char* key) {
    // Static because a reference is returned: a local object would be gone by then. Otherwise the
    // result points into `object`, which the caller must keep alive.
    static const Json empty = Json::object();
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return empty;
    if (!v.is_object()) throw json_kit::ModelReadError(key, "object", json_kit::kindName(v));
    return v;
}

}  // namespace video_enrichment_reading
