/*
 * Turns JSON values of uncertain form into texts, integers, reals, dates and flags. Numbers bound
 * for an integer pass through truncated and texts through parseIntegerText, while ids and dates
 * take their text form from optionalText first. The lenient readers answer a mismatch with a
 * fallback or nullopt; wholeInteger throws instead. No state is kept between calls.
 */
#include "app/models/json_kit_ext.h"

#include <cmath>
#include <limits>

#include "app/models/model_time.h"

namespace json_kit {

std::optional<QString> optionalTextEntry(const std::optional<Json>& map, const char* key) {
    if (!map) return std::nullopt;
    return text(*map, key);
}

std::optional<qint64> parseIntegerText(const QString& text) {
    const auto number = parseNumericText(text.toStdString());
    if (!number || !number->is_number_integer()) return std::nullopt;
    return number->get<qint64>();
}

namespace {

qint64 truncated(const Json& number) {
    if (number.is_number_integer()) return number.get<qint64>();
    if (number.is_number_unsigned()) {
        const auto u = number.get<std::uint64_t>();
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
        return u > max ? std::numeric_limits<qint64>::max() : static_cast<qint64>(u);
    }
    const double d = number.get<double>();
    // Casting NaN or an out-of-range real to an integer is undefined behaviour, so both are
    // settled before the cast.
    if (std::isnan(d)) return 0;
    // This bound is 2^63, one above the largest qint64, so equality must saturate too. 2.9 passes
    // both bounds and ends as 2, -2.9 as -2.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

}  // namespace

qint64 lenientIntOr(const Json& value, qint64 fallback) {
    if (value.is_number()) return truncated(value);
    // A text has to spell a whole number: the real 2.9 gives 2 above, but the text "2.9" gives the
    // fallback.
    if (value.is_string()) return parseIntegerText(toQString(value.get_ref<const std::string&>())).value_or(fallback);
    return fallback;
}

std::optional<qint64> coercedInteger(const Json& object, const char* key) {
    const Json& value = valueAt(object, key);
    if (value.is_number_integer()) return lenientIntOr(value, 0);
    // The real 12.0 becomes the text "12.0", which parses as a real and gives nullopt, whereas
    // integerIfNumber would give 12.
    return parseIntegerText(value.is_null() ? QStringLiteral("null") : textOr(value, QString()));
}

std::optional<qint64> wholeInteger(const Json& object, const char* key) {
    const Json& value = valueAt(object, key);
    // Must precede the type check, because null is not an integer and would throw there.
    if (value.is_null()) return std::nullopt;
    if (!value.is_number_integer()) throw ModelReadError(key, "whole number", kindName(value));
    return lenientIntOr(value, 0);
}

double realIfNumber(const Json& value, double fallback) { return value.is_number() ? value.get<double>() : fallback; }

std::optional<qint64> integerIfNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return truncated(value);
}

QString textOr(const Json& value, const QString& fallback) { return optionalText(value).value_or(fallback); }

std::optional<QString> optionalText(const Json& value) {
    if (value.is_null() || value.is_discarded()) return std::nullopt;
    // Taken directly, since dump would add quotes and escapes.
    if (value.is_string()) return toQString(value.get_ref<const std::string&>());
    // Invalid UTF-8 inside a list or map is replaced, not thrown: the lenient readers never fail.
    return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString idText(const Json& object) {
    const Json& id = valueAt(object, "_id");
    return textOr(id.is_null() ? valueAt(object, "id") : id, QString());
}

std::optional<QDateTime> lenientDate(const Json& value) {
    const auto text = optionalText(value);
    if (!text) return std::nullopt;
    return model_time::parseIsoLenient(*text);
}

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }
// Null, 0 and the text "false" all give true here, and false from isTrue.
bool notFalse(const Json& value) { return !(value.is_boolean() && !value.get<bool>()); }

}  // namespace json_kit
