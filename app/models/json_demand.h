#pragma once
#include "app/core/app_export.h"
// Reading large replies (papers, solutions) straight from JSON text into models, without
// building a Json tree first: the text is walked once and each value goes into its member.
//
// The fast path only ever succeeds with exactly the model that json_kit's readers build from the
// parsed tree. Whatever it cannot vouch for — text that is not well-formed JSON, nesting deeper
// than json_kit::kMaxNestingDepth, a value of a form the model refuses — ends the walk, and the
// caller reads the parsed tree the usual way, which gives the usual failure with its error. So
// every reading rule stays in one place (json_kit and the models' fromJson) and failures, which
// are rare, cost one more parse.
//
// Only the models' .cpp files include this header: simdjson is large.
#include <simdjson.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/models/json_kit.h"

namespace json_demand {

using Value = simdjson::ondemand::value;

// Thrown inside a walk when the fast path gives up; caught by read(), never escapes it.
struct GiveUp {};

// Called by a container at level `depth` (the root is level 1): the level of its elements. Gives
// up for a container deeper than json_kit::kMaxNestingDepth, as json_kit::parse refuses it.
APP_EXPORT int descend(int depth);

// ---- readers with json_kit's strict rules (null gives unset; any other wrong form gives up) ----
APP_EXPORT std::optional<QString> text(Value& v, int depth);
// A text as above for the members that are one of a kind in a reply (ids): decoded on its own,
// not looked up among the texts met before.
APP_EXPORT std::optional<QString> uniqueText(Value& v, int depth);
APP_EXPORT std::optional<bool> boolean(Value& v, int depth);
APP_EXPORT std::optional<qint64> integer(Value& v, int depth);
APP_EXPORT std::optional<double> real(Value& v, int depth);
APP_EXPORT std::optional<Json> map(Value& v, int depth);
APP_EXPORT std::optional<QStringList> textList(Value& v, int depth);
APP_EXPORT std::optional<QList<Json>> mapList(Value& v, int depth);
// Keys whose numeric texts read as numbers (json_kit::coerceNumericStrings with UnparsedText::Keep):
// "12" reads as 12; a text that spells no number stays text, which a number member refuses.
APP_EXPORT std::optional<qint64> coercedInteger(Value& v, int depth);
APP_EXPORT std::optional<double> coercedReal(Value& v, int depth);
// json_kit::lenientInteger over a coerced key: any other form counts as unset.
APP_EXPORT std::optional<qint64> coercedLenientInteger(Value& v, int depth);
// A coerced key whose text spells no number reads as unset (UnparsedText::Null); the other forms
// as `integer`.
APP_EXPORT std::optional<qint64> coercedIntegerOrUnset(Value& v, int depth);
// json_kit::lenientBool: only true or false count, any other value is unset.
APP_EXPORT std::optional<bool> lenientBoolean(Value& v, int depth);

// Any value as the Json json_kit::parse would give for it (the same number kinds, key order and
// last-wins duplicates).
APP_EXPORT Json tree(Value& v, int depth);
// Walks a value that no member reads, so that malformed text there is noticed as the tree parse
// would notice it.
APP_EXPORT void check(Value& v, int depth);

// Whether a key's text (from after its opening quote to its closing one) holds an escape.
APP_EXPORT bool hasEscape(const simdjson::ondemand::raw_json_string& key);

// The member or element an iteration step gives, used where the step made it; gives up on an
// error. (A copy of it cost a stall on every member: its parts are written apart and read back
// as one.)
template <typename T>
T& inPlace(simdjson::simdjson_result<T>& step) {
    if (step.error()) throw GiveUp{};
    return const_cast<T&>(step.value_unsafe());  // the step is ours and not const
}

// Whether a key as the text spells it (from after its opening quote) is `key`, which has nothing
// to escape. Its closing quote is looked at first, which tells most other keys apart at once.
// Reading past a shorter key stays in the text: a value follows every key, and the parser's
// padding (64 bytes, longer than any member's key) follows the text.
inline bool sameKey(const char* raw, std::string_view key) {
    const std::size_t n = key.size();
    if (raw[n] != '"') return false;
    const char* k = key.data();
    const auto load = [](const char* p) {
        std::uint64_t out;
        std::memcpy(&out, p, sizeof out);
        return out;
    };
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (raw[i] != k[i]) return false;
        return true;
    }
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        if (load(raw + i) != load(k + i)) return false;
    return load(raw + n - 8) == load(k + n - 8);
}

// ---- models ----
// One member of M: its key and how its value is read into it.
template <typename M>
struct Field {
    std::string_view key;
    void (*read)(M& model, Value& value, int depth);
};

template <typename>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
    using type = C;
};

// A member read by one of the readers above: field<&TestData::sId, text>("_id").
template <auto Member, auto Reader>
constexpr auto field(std::string_view key) {
    using M = typename MemberOf<decltype(Member)>::type;
    return Field<M>{key, [](M& m, Value& v, int depth) { m.*Member = Reader(v, depth); }};
}

// Reads an object's members in one pass; unknown keys are checked and skipped, and a repeated key
// overwrites the earlier value as the tree parse does. Fields listed in the usual key order of the
// replies are found at once.
template <typename M, std::size_t N>
void readObject(Value& v, int depth, M& model, const std::array<Field<M>, N>& fields) {
    if (v.type().value_unsafe() != simdjson::ondemand::json_type::object) throw GiveUp{};
    simdjson::ondemand::object object;
    if (v.get_object().get(object)) throw GiveUp{};
    const int inner = descend(depth);
    std::size_t next = 0;
    for (auto entry : object) {
        simdjson::ondemand::field& member = inPlace(entry);
        // The key is compared as it stands in the text (the fields' keys have nothing to
        // escape); only a key spelled with an escape is unescaped to be compared.
        const simdjson::ondemand::raw_json_string raw = member.key();
        std::size_t at = next < N && sameKey(raw.raw(), fields[next].key) ? next : N;
        for (std::size_t i = 0; at == N && i < N; ++i)
            if (sameKey(raw.raw(), fields[i].key)) at = i;
        if (at == N && hasEscape(raw)) {
            std::string_view key;
            if (member.unescaped_key().get(key)) throw GiveUp{};
            for (std::size_t i = 0; at == N && i < N; ++i)
                if (fields[i].key == key) at = i;
        }
        Value& value = member.value();
        if (at == N) {
            check(value, inner);
            continue;
        }
        fields[at].read(model, value, inner);
        next = at + 1;
    }
}

// A model read from one value: specialised by each model that has a text reader.
template <typename X>
X readModel(Value& v, int depth);

// A model whose members are all given by `fields`: what most readModel specialisations are.
template <typename M, std::size_t N>
M readFields(Value& v, int depth, const std::array<Field<M>, N>& fields) {
    M model;
    readObject(v, depth, model, fields);
    return model;
}

// A model read into a list's new element: readModel's result moved there, unless X's reader
// specialises this too and reads the members there at once (the long lists' models; declared
// beside their readModel wherever it is declared).
template <typename X>
void readModelInto(Value& v, int depth, X& model) {
    model = readModel<X>(v, depth);
}

// A list of models: only an array of objects, every element read (json_kit::modelList).
template <typename X>
std::optional<QList<X>> modelList(Value& v, int depth) {
    const auto type = v.type();
    if (type.error()) throw GiveUp{};
    if (type.value_unsafe() == simdjson::ondemand::json_type::null) {
        if (v.is_null().value_unsafe()) return std::nullopt;
        throw GiveUp{};
    }
    simdjson::ondemand::array array;
    if (v.get_array().get(array)) throw GiveUp{};
    const int inner = descend(depth);
    QList<X> out;
    for (auto element : array) {
        Value& item = inPlace(element);
        if (out.isEmpty()) out.reserve(4);  // a question's options are read without regrowth
        readModelInto<X>(item, inner, out.emplaceBack());
    }
    return out;
}

// Parses `text` and hands its root value (level 1) to `readRoot`; nullopt when the fast path gave
// up anywhere or text follows the root value.
template <typename R, typename F>
std::optional<R> read(std::string_view text, F&& readRoot);

// The parser and padded copy of the text, reused between reads on one thread.
class APP_EXPORT Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();
    // Starts a walk; false when the text is rejected at once.
    bool open(std::string_view text);
    Value& root() { return root_; }
    // Whether the whole text was one value.
    bool finished();

private:
    simdjson::ondemand::document doc_;
    Value root_;
    bool opened_ = false;
};

template <typename R, typename F>
std::optional<R> read(std::string_view text, F&& readRoot) {
    try {
        Document document;
        if (!document.open(text)) return std::nullopt;
        R result = readRoot(document.root(), 1);
        if (!document.finished()) return std::nullopt;
        return result;
    } catch (const GiveUp&) {
        return std::nullopt;
    } catch (const json_kit::ModelReadError&) {
        return std::nullopt;
    }
}

// The root as a list of models: an array gives one model per element, an object (when allowed) a
// list of one.
template <typename X>
std::optional<QList<X>> readList(std::string_view text, bool objectAllowed) {
    return read<QList<X>>(text, [objectAllowed](Value& root, int depth) -> QList<X> {
        const auto type = root.type();
        if (type.error()) throw GiveUp{};
        if (type.value_unsafe() == simdjson::ondemand::json_type::object) {
            if (!objectAllowed) throw GiveUp{};
            return {readModel<X>(root, depth)};
        }
        auto list = modelList<X>(root, depth);
        if (!list) throw GiveUp{};
        return std::move(*list);
    });
}

}  // namespace json_demand
