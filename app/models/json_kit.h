#pragma once
#include "app/core/app_export.h"
// Reading and writing JSON models: one place for the rules every model follows.
//
// Readers look a key up in an object; a missing key and a null value both give "unset"
// (std::nullopt). Any other value must have the member's JSON form, else the read fails with
// ModelReadError and no model is returned. Integer members truncate reals toward zero; real
// members take any number. Lenient readers skip a value of the wrong form instead of failing.
// Writers write every listed key, unset members as null, in declaration order.
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

namespace json_kit {

// The one failure of a reader: a value of the wrong form (or a required key missing).
class APP_EXPORT ModelReadError : public std::runtime_error {
public:
    ModelReadError(const std::string& key, const std::string& expected, const std::string& got);
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// Parses JSON text; a discarded value (is_discarded()) when the text is not JSON, or when it nests
// deeper than kMaxNestingDepth: copying or encoding a value recurses once per level, so a reply
// nested far deeper than any real one would exhaust the stack later.
inline constexpr int kMaxNestingDepth = 512;
APP_EXPORT Json parse(const QByteArray& bytes);
APP_EXPORT Json parse(const std::string& text);
APP_EXPORT Json parse(const char* data, std::size_t size);
// Why parse() gave a discarded value, in the parser's own words (the position and what it
// found there); empty when the text parses.
APP_EXPORT std::string parseFailure(const QByteArray& bytes);

APP_EXPORT QString toQString(const std::string& s);
APP_EXPORT std::string toStd(const QString& s);
APP_EXPORT const char* kindName(const Json& v);

// A model reader is given an object; any other value fails the read like a value of the wrong
// form, so a caller never gets an empty model out of a list or a text.
APP_EXPORT void expectObject(const Json& value, const char* model);

// Missing or null.
APP_EXPORT bool isAbsent(const Json& object, const char* key);
// The value under key, or null when the object is not an object or lacks the key.
APP_EXPORT const Json& valueAt(const Json& object, const char* key);

// ---- strict readers (throw ModelReadError on a value of another form) ----
APP_EXPORT std::optional<QString> text(const Json& object, const char* key);
APP_EXPORT std::optional<bool> boolean(const Json& object, const char* key);
APP_EXPORT std::optional<qint64> integer(const Json& object, const char* key);
APP_EXPORT std::optional<double> real(const Json& object, const char* key);
// "number": integer or real, kept as received (a Json number).
APP_EXPORT std::optional<Json> number(const Json& object, const char* key);
// "map": the decoded object.
APP_EXPORT std::optional<Json> map(const Json& object, const char* key);
APP_EXPORT std::optional<QStringList> textList(const Json& object, const char* key);
APP_EXPORT std::optional<QList<Json>> mapList(const Json& object, const char* key);
// "any": whatever was received (null when missing).
APP_EXPORT Json any(const Json& object, const char* key);

// A nested model, read by X::fromJson.
template <typename X>
std::optional<X> model(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_object()) throw ModelReadError(key, "object", kindName(v));
    return X::fromJson(v);
}

// A list of models, each element read by X::fromJson; no element is skipped.
template <typename X>
std::optional<QList<X>> modelList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    QList<X> out;
    out.reserve(static_cast<qsizetype>(v.size()));
    for (const Json& e : v) {
        if (!e.is_object()) throw ModelReadError(key, "object element", kindName(e));
        out.append(X::fromJson(e));
    }
    return out;
}

// A required member: fails also when the key is missing or null.
template <typename T>
T required(std::optional<T> value, const char* key) {
    if (!value) throw ModelReadError(key, "a value", "nothing");
    return std::move(*value);
}

// ---- lenient readers (a value of the wrong form counts as unset) ----
APP_EXPORT std::optional<QString> lenientText(const Json& object, const char* key);
APP_EXPORT std::optional<bool> lenientBool(const Json& object, const char* key);
APP_EXPORT std::optional<qint64> lenientInteger(const Json& object, const char* key);
APP_EXPORT std::optional<double> lenientReal(const Json& object, const char* key);
APP_EXPORT std::optional<Json> lenientMap(const Json& object, const char* key);
APP_EXPORT std::optional<QStringList> lenientTextList(const Json& object, const char* key);  // string elements only
APP_EXPORT std::optional<QList<Json>> lenientMapList(const Json& object, const char* key);   // object elements only

// A list of models where an element that fails to read is skipped (for lenient models only).
template <typename X>
std::optional<QList<X>> lenientModelList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_array()) return std::nullopt;
    QList<X> out;
    for (const Json& e : v) {
        if (!e.is_object()) continue;
        try {
            out.append(X::fromJson(e));
        } catch (const ModelReadError&) {
        }
    }
    return out;
}

// Never-failing number readers of the analysis models:
// an integer as is, a real truncated, a text parsed as a decimal or 0x-hex integer; else 0.
APP_EXPORT qint64 lenientInt(const Json& value);
// a real as is, an integer converted, a text parsed as a decimal real (NaN/Infinity too); else 0.0.
APP_EXPORT double lenientDouble(const Json& value);

// ---- value shapes for hand-written lenient readers ----
// The text form of any value: null gives "", a string itself, an integer in decimal, a real in its
// shortest round-trip form with ".0" for whole values (45.0), booleans "true"/"false", a list or
// map its compact JSON text.
APP_EXPORT QString textForm(const Json& value);
// The value when it is an object, else a shared empty object.
APP_EXPORT const Json& asObject(const Json& value);
// The value when it is an array, else a shared empty array.
APP_EXPORT const Json& asArray(const Json& value);

// The stem a question shows: the formatted stem when it is non-empty, else the plain stem, else "".
APP_EXPORT QString displayStem(const std::optional<QString>& formatted, const std::optional<QString>& stem);

// ---- numeric-text coercion of the exam-paper factories ----
enum class UnparsedText { Keep, Null };
using KeySet = std::set<std::string>;
// Replaces string values of the listed keys by the number they spell (integer: sign, decimal or
// 0x-hex digits; else a real, NaN or Infinity). A string that spells no number is kept or set to
// null. The object given is never changed; an empty object or key set comes back as is.
APP_EXPORT Json coerceNumericStrings(const Json& object, const KeySet& keys, UnparsedText unparsed);
// The same coercion, but the result holds only the listed keys that the object has. A reader that
// reads the listed keys from it and every other key from the object reads exactly what it would
// from coerceNumericStrings, without copying the object's other (often large) values.
APP_EXPORT Json coerceNumericStringsOf(const Json& object, const KeySet& keys, UnparsedText unparsed);
// The number a text spells, if any (the rules above).
APP_EXPORT std::optional<Json> parseNumericText(const std::string& text);

// ---- writers ----
APP_EXPORT Json write(const std::optional<QString>& v);
APP_EXPORT Json write(const std::optional<bool>& v);
APP_EXPORT Json write(const std::optional<qint64>& v);
APP_EXPORT Json write(const std::optional<int>& v);
APP_EXPORT Json write(const std::optional<double>& v);
APP_EXPORT Json write(const std::optional<Json>& v);
APP_EXPORT Json write(const std::optional<QStringList>& v);
APP_EXPORT Json write(const std::optional<QList<Json>>& v);
inline Json write(const Json& v) { return v; }

template <typename X>
auto write(const std::optional<X>& v) -> decltype(v->toJson(), Json()) {
    return v ? v->toJson() : Json(nullptr);
}

template <typename X>
auto write(const std::optional<QList<X>>& v) -> decltype(std::declval<X>().toJson(), Json()) {
    if (!v) return Json(nullptr);
    Json arr = Json::array();
    for (const X& x : *v) arr.push_back(x.toJson());
    return arr;
}

}  // namespace json_kit
