/*
 * Turns JSON text into Json values, reads typed members out of them and builds Json back from
 * members. Text goes through one pointer-and-size parse that counts brackets before the library
 * sees it. The keyed readers then share a pipeline: valueAt folds a missing key into null, the
 * reader tests the value's form, and small helpers convert integers, lists and literals. Strict
 * and lenient readers share those helpers and differ in what a wrong form leads to. Numeric texts
 * take a separate path through two hand-written literal parsers, used by the coercions, lenientInt
 * and lenientDouble. The functions keep no state between calls except constant null and empty
 * values.
 */
#include "app/models/json_kit.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace json_kit {

// Builds a message such as "score": expected number, got string, and keeps the key apart so that a
// catcher need not pick it out of the text.
ModelReadError::ModelReadError(const std::string& key, const std::string& expected, const std::string& got)
    : std::runtime_error("\"" + key + "\": expected " + expected + ", got " + got), key_(key) {}

namespace {

// Brackets outside strings, counted in one pass over the bytes.
bool nestsDeeperThan(const char* data, std::size_t size, int limit) {
    // Levels open at the current byte. A stray closer can take it below zero, but such text is not
    // JSON and the parser refuses it anyway.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string
            // and brackets after it are still not counted. On a backslash that ends the text the
            // index passes the size and the loop stops.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The test follows the increment, so with a limit of 512 the 512th open bracket passes
            // and the 513th returns at once.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json parse(const char* data, std::size_t size) {
    // The result has the same discarded form as a syntax error, so callers need a single
    // is_discarded() test for both.
    if (nestsDeeperThan(data, size, kMaxNestingDepth)) return Json(Json::value_t::discarded);
    // The null argument means no callback, and false turns the library's exceptions off, which
    // makes bad text come back as a discarded value.
    return Json::parse(data, data + size, nullptr, false);
}

std::string parseFailure(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const auto size = static_cast<std::size_t>(bytes.size());
    // This must repeat parse()'s own check: text that is only too deep is well-formed, so the
    // library would report no error for it.
    if (nestsDeeperThan(data, size, kMaxNestingDepth)) return "nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
    try {
        (void)Json::parse(data, data + size);
    } catch (const Json::exception& e) {
        // Any of the parser's failures, an out-of-range number ("1e999") among them.
        return e.what();
    }
    return {};
}

// Both overloads forward to the pointer form, so no entry point bypasses the depth limit.
Json parse(const QByteArray& bytes) { return parse(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

Json parse(const std::string& text) { return parse(text.data(), text.size()); }

// The size is passed explicitly, so a NUL inside the string does not cut it short. Invalid UTF-8
// becomes replacement characters instead of an error.
QString toQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string toStd(const QString& s) { return s.toStdString(); }

const char* kindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "real";
    default: return "other";
    }
}

// The result is a reference, either into the object or to the shared null, so the object must
// outlive its use. Since anything but an object also gives null, readers need no check of their
// own before looking a key up.
const Json& valueAt(const Json& object, const char* key) {
    static const Json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// The model's name takes the key's place in the error, since the failing value is the whole input
// and has no key here.
void expectObject(const Json& value, const char* model) {
    if (!value.is_object()) throw ModelReadError(model, "object", kindName(value));
}

bool isAbsent(const Json& object, const char* key) { return valueAt(object, key).is_null(); }

namespace {

qint64 truncateToInt(const Json& v) {
    // Unsigned first: is_number_integer() holds for unsigned values too, and one past the signed
    // range would wrap to a negative number instead of clamping.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // For example, 9223372036854775808 gives 9223372036854775807.
        return u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                    : static_cast<qint64>(u);
    }
    if (v.is_number_integer()) return v.get<qint64>();
    const double d = v.get<double>();
    // NaN compares false with both bounds below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(d)) return 0;
    // The literal is 2^63 as a double, because the largest qint64 has no exact double. Using >=
    // therefore catches each real the cast could not hold, while -2.9 passes both bounds and gives
    // -2.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

// The key serves only the error message. When lenient, elements that are not strings are dropped,
// so ["a", 1, "b"] gives two entries and positions no longer match the array; when strict, even a
// null element throws.
QStringList readTextList(const Json& v, const char* key, bool lenient) {
    QStringList out;
    for (const Json& e : v) {
        if (e.is_string()) out.append(toQString(e.get_ref<const std::string&>()));
        else if (!lenient) throw ModelReadError(key, "string element", kindName(e));
    }
    return out;
}

QList<Json> readMapList(const Json& v, const char* key, bool lenient) {
    QList<Json> out;
    for (const Json& e : v) {
        if (e.is_object()) out.append(e);
        else if (!lenient) throw ModelReadError(key, "object element", kindName(e));
    }
    return out;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n\r\f\v");
    // Text of whitespace alone ends here, so the search from the end below always finds a
    // character.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\n\r\f\v");
    return s.substr(first, last - first + 1);
}

// Integer literal: optional sign, then decimal digits or 0x + hex digits. Nullopt when the text is
// not one or does not fit in 64 bits.
std::optional<qint64> parseIntegerLiteral(const std::string& raw) {
    const std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    // A bare "0x" also enters this branch; it then has no digits left and is refused by the next
    // check, as a lone sign is.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    // Each character is checked before strtoll, which would itself accept a second sign or inner
    // blanks, as in "+-5" or "- 5".
    for (std::size_t j = i; j < s.size(); ++j) {
        const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(s[j])) != 0
                                   : std::isdigit(static_cast<unsigned char>(s[j])) != 0;
        if (!ok) return std::nullopt;
    }
    // strtoll sets errno only on failure, so an older ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    // The sign goes back on before conversion, because the magnitude of -9223372036854775808 does
    // not fit as a positive number. "-0x10" becomes "-10" in base 16, giving -16, and "010" is
    // read in base 10 as 10.
    const std::string digits = (negative ? "-" : "") + s.substr(i);
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, base);
    if (errno == ERANGE || end == nullptr || *end != '\0') return std::nullopt;
    return static_cast<qint64>(value);
}

// Real literal: sign, digits with optional fraction and exponent, or NaN / Infinity.
std::optional<double> parseRealLiteral(const std::string& raw) {
    const std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    const std::string rest = s.substr(i);
    // The names are matched with exact case; "nan" falls through and is refused for having no
    // digits.
    if (rest == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (rest == "Infinity") return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    bool digits = false;
    std::size_t j = 0;
    while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) { ++j; digits = true; }
    if (j < rest.size() && rest[j] == '.') {
        ++j;
        while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) { ++j; digits = true; }
    }
    if (!digits) return std::nullopt;
    if (j < rest.size() && (rest[j] == 'e' || rest[j] == 'E')) {
        ++j;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
        bool expDigits = false;
        while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) { ++j; expDigits = true; }
        if (!expDigits) return std::nullopt;
    }
    // Anything left over refuses the whole text, so "1.5kg" is not read as 1.5.
    if (j != rest.size()) return std::nullopt;
    const double value = std::strtod(rest.c_str(), nullptr);
    return negative ? -value : value;
}

}  // namespace

// The strict readers below repeat this order: null is tested first, as unset, and only then the
// form, so a null never throws.
std::optional<QString> text(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) throw ModelReadError(key, "string", kindName(v));
    return toQString(v.get_ref<const std::string&>());
}

std::optional<bool> boolean(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_boolean()) throw ModelReadError(key, "boolean", kindName(v));
    return v.get<bool>();
}

std::optional<qint64> integer(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw ModelReadError(key, "number", kindName(v));
    // Reals are accepted as well, so 3.9 reads as 3.
    return truncateToInt(v);
}

std::optional<double> real(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw ModelReadError(key, "number", kindName(v));
    return v.get<double>();
}

std::optional<Json> number(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw ModelReadError(key, "number", kindName(v));
    // The value itself is returned, so 3 and 3.0 keep their different number kinds when written
    // back.
    return v;
}

std::optional<Json> map(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_object()) throw ModelReadError(key, "object", kindName(v));
    return v;
}

std::optional<QStringList> textList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return readTextList(v, key, false);
}

std::optional<QList<Json>> mapList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return readMapList(v, key, false);
}

Json any(const Json& object, const char* key) { return valueAt(object, key); }

// The lenient readers need no null test: valueAt's null for a missing key already fails the form
// test.
std::optional<QString> lenientText(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_string()) return std::nullopt;
    return toQString(v.get_ref<const std::string&>());
}

std::optional<bool> lenientBool(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

// Only JSON numbers count here: the text "12" is unset, whereas lenientInt reads it as 12.
std::optional<qint64> lenientInteger(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_number()) return std::nullopt;
    return truncateToInt(v);
}

std::optional<double> lenientReal(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

std::optional<Json> lenientMap(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_object()) return std::nullopt;
    return v;
}

std::optional<QStringList> lenientTextList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_array()) return std::nullopt;
    // An array without a single string gives an empty list, not unset.
    return readTextList(v, key, true);
}

std::optional<QList<Json>> lenientMapList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_array()) return std::nullopt;
    return readMapList(v, key, true);
}

qint64 lenientInt(const Json& value) {
    if (value.is_number()) return truncateToInt(value);
    // Text must be an integer literal: "12.5" gives 0, although the JSON number 12.5 gives 12.
    if (value.is_string()) return parseIntegerLiteral(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

double lenientDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    // Hex is not a real literal, so "0x10" gives 0.0 here but 16 from lenientInt.
    if (value.is_string()) return parseRealLiteral(value.get_ref<const std::string&>()).value_or(0.0);
    return 0.0;
}

QString textForm(const Json& value) {
    if (value.is_null()) return {};
    // Strings are returned before dump(), which would add quotes and escapes.
    if (value.is_string()) return toQString(value.get_ref<const std::string&>());
    // Invalid UTF-8 inside a list or map is replaced rather than failing the read.
    return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const Json& asObject(const Json& value) {
    // The static lets the fallback be returned by reference; otherwise the reference is to the
    // caller's own value and lives no longer than it.
    static const Json kEmpty = Json::object();
    return value.is_object() ? value : kEmpty;
}

const Json& asArray(const Json& value) {
    static const Json kEmpty = Json::array();
    return value.is_array() ? value : kEmpty;
}

QString displayStem(const std::optional<QString>& formatted, const std::optional<QString>& stem) {
    if (formatted && !formatted->isEmpty()) return *formatted;
    return stem.value_or(QString());
}

std::optional<Json> parseNumericText(const std::string& text) {
    // The integer form is tried first so that "12" stays an integer. A decimal too large for 64
    // bits, such as "9223372036854775808", fails here and is read as a real by the next line.
    if (const auto i = parseIntegerLiteral(text)) return Json(*i);
    if (const auto d = parseRealLiteral(text)) return Json(*d);
    return std::nullopt;
}

Json coerceNumericStrings(const Json& object, const KeySet& keys, UnparsedText unparsed) {
    if (!object.is_object() || object.empty() || keys.empty()) return object;
    // Entries are added in the order they are met, so a coerced value keeps its key's place.
    Json out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_string() && keys.count(it.key()) != 0) {
            if (auto n = parseNumericText(it.value().get_ref<const std::string&>())) {
                out[it.key()] = *n;
            } else {
                // With "abc" under a listed key, Keep leaves the text, which a strict number
                // reader then refuses, while Null makes the member unset.
                out[it.key()] = unparsed == UnparsedText::Keep ? it.value() : Json(nullptr);
            }
        } else {
            out[it.key()] = it.value();
        }
    }
    return out;
}

Json coerceNumericStringsOf(const Json& object, const KeySet& keys, UnparsedText unparsed) {
    Json out = Json::object();
    if (!object.is_object()) return out;
    // Walking the key set puts the result in the set's sorted order, not the object's. With keys a
    // and b, {"b":"7","c":"x"} gives {"b":7}; the absent a is left out and still reads as unset.
    for (const std::string& key : keys) {
        const auto it = object.find(key);
        if (it == object.end()) continue;
        if (!it->is_string()) {
            out[key] = *it;
        } else if (auto n = parseNumericText(it->get_ref<const std::string&>())) {
            out[key] = *n;
        } else {
            out[key] = unparsed == UnparsedText::Keep ? *it : Json(nullptr);
        }
    }
    return out;
}

Json write(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json write(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }
// qint64 and std::int64_t can be distinct types of the same width; the cast gives the library its
// own integer type.
Json write(const std::optional<qint64>& v) { return v ? Json(static_cast<std::int64_t>(*v)) : Json(nullptr); }
Json write(const std::optional<int>& v) { return v ? Json(*v) : Json(nullptr); }
Json write(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
Json write(const std::optional<Json>& v) { return v ? *v : Json(nullptr); }

Json write(const std::optional<QStringList>& v) {
    // Unset gives null and an empty list gives [], a difference that textList preserves when
    // reading back.
    if (!v) return Json(nullptr);
    Json arr = Json::array();
    for (const QString& s : *v) arr.push_back(s.toStdString());
    return arr;
}

Json write(const std::optional<QList<Json>>& v) {
    if (!v) return Json(nullptr);
    Json arr = Json::array();
    for (const Json& e : *v) arr.push_back(e);
    return arr;
}

}  // namespace json_kit
