/*
 * Reads single fields out of a reply's JSON under fixed rules of tolerance, and writes times and
 * reals back as text. The keyed readers look the value up with json_kit::valueAt, and several then
 * pass it to the reader of a bare value, so both forms follow one rule. Integers rest on two
 * helpers, one for JSON numbers and one for decimal texts: i and iOrNull try both in that order,
 * numInt and numIntOrNull only the first. Nothing is kept between calls.
 */
#include "app/services/coach/coach_json.h"

#include <cmath>
#include <limits>

namespace coach_json {

namespace {

// A real truncated toward zero, held inside the range of a whole number.
qint64 coachTruncated(double v) {
    // NaN passes neither bound check below, and casting it to an integer is undefined, so it is
    // settled first.
    if (std::isnan(v)) return 0;
    // Slightly under 2^63 (about 9.223e18), so the cast below never meets a value that does not
    // fit. A real from here up gives the largest qint64: 9.21e18 becomes 9223372036854775807.
    constexpr double kMax = 9.2e18;
    if (v >= kMax) return std::numeric_limits<qint64>::max();
    if (v <= -kMax) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(v));
}

std::optional<qint64> coachNumberAsInt(const Json& v) {
    // Unsigned values can exceed qint64, so they are capped at its maximum before the conversion
    // instead of wrapping to a negative number.
    if (v.is_number_integer()) return v.is_number_unsigned() ? qint64(std::min<quint64>(v.get<quint64>(), quint64(std::numeric_limits<qint64>::max()))) : v.get<qint64>();
    if (v.is_number_float()) return coachTruncated(v.get<double>());
    return std::nullopt;
}

std::optional<qint64> coachParsedInt(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    bool ok = false;
    // The whole trimmed text must be a base-10 integer: " 42 " gives 42, but "3.5" gives nothing,
    // although the number 3.5 reads as 3.
    const qint64 n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

QString s(const Json& object, const char* key) { return json_kit::textForm(json_kit::valueAt(object, key)); }

std::optional<QString> sOrNull(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}

qint64 i(const Json& v) {
    if (auto n = coachNumberAsInt(v)) return *n;
    return coachParsedInt(v).value_or(0);
}

qint64 i(const Json& object, const char* key) { return i(json_kit::valueAt(object, key)); }

std::optional<qint64> iOrNull(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (auto n = coachNumberAsInt(v)) return n;
    return coachParsedInt(v);
}

qint64 numInt(const Json& value, qint64 otherwise) { return coachNumberAsInt(value).value_or(otherwise); }

qint64 numInt(const Json& object, const char* key, qint64 otherwise) { return numInt(json_kit::valueAt(object, key), otherwise); }

std::optional<qint64> numIntOrNull(const Json& object, const char* key) { return coachNumberAsInt(json_kit::valueAt(object, key)); }

double d(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        bool ok = false;
        const double r = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        return ok ? r : 0.0;
    }
    return 0.0;
}

double d(const Json& object, const char* key) { return d(json_kit::valueAt(object, key)); }

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

bool flag(const Json& object, const char* key) { return isTrue(json_kit::valueAt(object, key)); }

std::optional<bool> boolOrNull(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::optional<QDateTime> dateOrNull(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    const QString text = json_kit::textForm(v).trimmed();
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // A text refused as a date-time is tried as a bare date, which then stands for the start
        // of that day in local time.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) at = day.startOfDay();
    }
    if (!at.isValid()) return std::nullopt;
    return at;
}

std::optional<Json> objectOrNull(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_object()) throw json_kit::ModelReadError(key, "object", json_kit::kindName(v));
    return v;
}

Json object(const Json& o, const char* key) { return objectOrNull(o, key).value_or(Json::object()); }

Json list(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return Json::array();
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    return v;
}

QList<Json> objectsOf(const Json& array) {
    QList<Json> out;
    // A bare value that is not an array gives an empty list here, while the keyed overload goes
    // through list, which throws for it.
    if (!array.is_array()) return out;
    for (const Json& e : array)
        if (e.is_object()) out.append(e);
    return out;
}

QList<Json> objectsOf(const Json& object, const char* key) { return objectsOf(list(object, key)); }

QStringList textsOf(const Json& object, const char* key) {
    QStringList out;
    // Null elements keep their place as "null", so the result has as many entries as the array.
    for (const Json& e : list(object, key)) out.append(e.is_null() ? QStringLiteral("null") : json_kit::textForm(e));
    return out;
}

QString isoText(const QDateTime& at, int micros) {
    const bool local = at.timeSpec() == Qt::LocalTime;
    // 14:30 at +02:00 is written as 12:30:00.000Z.
    const QDateTime t = local ? at : at.toUTC();
    QString out = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits so it extends the milliseconds: .123 with 45 micros becomes .123045.
    // A value outside 1 to 999 adds nothing.
    if (micros > 0 && micros < 1000) out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    if (!local) out += QLatin1Char('Z');
    return out;
}

QString realText(double value) { return json_kit::textForm(Json(value)); }

}  // namespace coach_json
