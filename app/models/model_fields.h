#pragma once
#include <tuple>

#include "app/models/json_kit.h"

// One table of (member, JSON key) per model, read and written by the same two functions, so a
// model's reader and writer cannot drift apart. Fit for the flat rows whose members each read
// with json_kit's lenient reader for their type and write back with json_kit::write.
namespace model_fields {

// A (member, key) pair. The member's type picks how it is read and written: here for the
// optional members below, elsewhere (the analysis blocks) by that family's own reading kinds.
template <typename M, typename T>
struct Field {
    T M::*member;
    const char* key;
};

template <typename M, typename T>
constexpr Field<M, T> field(T M::*member, const char* key) {
    return {member, key};
}

inline void readInto(std::optional<QString>& out, const Json& json, const char* key) { out = json_kit::text(json, key); }
inline void readInto(std::optional<qint64>& out, const Json& json, const char* key) { out = json_kit::integer(json, key); }
inline void readInto(std::optional<double>& out, const Json& json, const char* key) { out = json_kit::real(json, key); }
inline void readInto(std::optional<bool>& out, const Json& json, const char* key) { out = json_kit::boolean(json, key); }
inline void readInto(std::optional<QStringList>& out, const Json& json, const char* key) {
    out = json_kit::textList(json, key);
}
template <typename X>
auto readInto(std::optional<X>& out, const Json& json, const char* key) -> decltype(X::fromJson(json), void()) {
    out = json_kit::model<X>(json, key);
}
template <typename X>
auto readInto(std::optional<QList<X>>& out, const Json& json, const char* key) -> decltype(X::fromJson(json), void()) {
    out = json_kit::modelList<X>(json, key);
}

// Reads every field of `fields` (a tuple of Field) from `json`. Used as is by the models that
// read whatever they are given; the others check for an object first through read below.
template <typename M, typename Fields>
M readFields(const Json& json, const Fields& fields) {
    M m;
    std::apply([&](const auto&... f) { (readInto(m.*(f.member), json, f.key), ...); }, fields);
    return m;
}

// Reads every field of `fields` from `json`, which must be an object.
template <typename M, typename Fields>
M read(const Json& json, const char* typeName, const Fields& fields) {
    json_kit::expectObject(json, typeName);
    return readFields<M>(json, fields);
}

// Writes every field, absent ones as null, in the table's order.
template <typename M, typename Fields>
Json write(const M& m, const Fields& fields) {
    Json json = Json::object();
    std::apply([&](const auto&... f) { ((json[f.key] = json_kit::write(m.*(f.member))), ...); }, fields);
    return json;
}

}  // namespace model_fields
