#include "app/models/json_demand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace json_demand {

using simdjson::ondemand::json_type;
using simdjson::ondemand::number_type;

namespace {

template <typename T, typename R>
T take(R&& result) {
    T out;
    if (std::forward<R>(result).get(out)) throw GiveUp{};
    return out;
}

json_type typeOf(Value& v) { return take<json_type>(v.type()); }

// null reads as unset; the caller's reader takes every other form.
bool readNull(Value& v) {
    if (typeOf(v) != json_type::null) return false;
    if (!take<bool>(v.is_null())) throw GiveUp{};
    return true;
}

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Short texts repeat all through a paper (the exam id, the dates, the option letters, the topic,
// book and difficulty names: three texts in four are repeats in a 200-question paper). Within one
// read a repeated text shares the QString of its first appearance, so it is decoded and allocated
// once, and the models built from one reply share their copies. Long texts (stems, explanations)
// are nearly always unique and go straight through.
class TextPool {
public:
    static constexpr std::size_t kMaxPooledBytes = 64;

    // A text of the current read: the pooled copy when it was met before.
    QString take(std::string_view s) {
        if (s.size() > kMaxPooledBytes || entries_.size() >= kMaxEntries) return toQString(s);
        const std::uint64_t h = hash(s);
        const auto tag = static_cast<std::uint32_t>(h >> 48) << 16;
        std::size_t at = static_cast<std::size_t>(h >> 20) & (kSlots - 1);
        while (const std::uint32_t slot = index_[at]) {
            if ((slot & 0xFFFF0000u) == tag) {
                const Entry& entry = entries_[(slot & 0xFFFFu) - 1];
                if (entry.key == s) return entry.text;
            }
            at = (at + 1) & (kSlots - 1);
        }
        // The key points into the parser's text buffer, which lives as long as the read.
        entries_.push_back(Entry{s, toQString(s)});
        index_[at] = tag | static_cast<std::uint32_t>(entries_.size());
        return entries_.back().text;
    }

    // Forgets the texts of the last read (their keys point into a buffer about to be reused).
    void clear() {
        if (entries_.empty()) return;
        index_.fill(0);
        entries_.clear();
    }

private:
    // The probe walks a small table of entry numbers (with a few bits of each text's hash, so
    // most misses are told apart without reading the entry); the texts lie packed in the order
    // they came. A table of whole entries, four fifths empty, cost the read a cache miss on
    // nearly every text.
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kMaxEntries = kSlots / 2;
    // A few multiplies over the head, middle and tail of a short text, inline: the library's
    // byte-by-byte hash cost more than the pool saved.
    static std::uint64_t load(const char* p, std::size_t n) {
        std::uint64_t out = 0;
        std::memcpy(&out, p, std::min<std::size_t>(n, 8));
        return out;
    }
    static std::uint64_t hash(std::string_view s) {
        const std::size_t n = s.size();
        const char* p = s.data();
        const std::uint64_t head = load(p, n);
        const std::uint64_t middle = n > 8 ? load(p + n / 2 - 4, 8) : 0;
        const std::uint64_t tail = n > 8 ? load(p + n - 8, 8) : 0;
        std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (middle * 0xC2B2AE3D27D4EB4Full) ^ (tail * 0x165667B19E3779F9ull) ^ n;
        h ^= h >> 31;
        return h * 0x94D049BB133111EBull;
    }
    struct Entry {
        std::string_view key;
        QString text;
    };
    std::array<std::uint32_t, kSlots> index_{};
    std::vector<Entry> entries_ = [] {
        std::vector<Entry> out;
        out.reserve(kMaxEntries);
        return out;
    }();
};

TextPool& textPool();

// A number as the tree parse keeps it: non-negative integers unsigned, negative ones signed, and
// reals (or integers too large for 64 bits) as doubles.
Json numberTree(Value& v) {
    const number_type kind = take<number_type>(v.get_number_type());
    if (kind == number_type::signed_integer) {
        std::int64_t i = 0;
        if (!v.get_int64().get(i)) return i >= 0 ? Json(static_cast<std::uint64_t>(i)) : Json(i);
    } else if (kind == number_type::unsigned_integer) {
        std::uint64_t u = 0;
        if (!v.get_uint64().get(u)) return Json(u);
    }
    return Json(take<double>(v.get_double()));
}

// An integer member's value of a real: truncated toward zero and clamped, NaN 0 (as json_kit).
qint64 truncated(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

qint64 clamped(std::uint64_t u) {
    return u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                              : static_cast<qint64>(u);
}

// A number spelled by a text (json_kit::parseNumericText gives an integer or a real).
qint64 integerOf(const Json& n) { return n.is_number_integer() ? n.get<qint64>() : truncated(n.get<double>()); }

qint64 integerOf(Value& v) {
    const number_type kind = take<number_type>(v.get_number_type());
    if (kind == number_type::signed_integer) {
        std::int64_t i = 0;
        if (!v.get_int64().get(i)) return i;
    } else if (kind == number_type::unsigned_integer) {
        std::uint64_t u = 0;
        if (!v.get_uint64().get(u)) return clamped(u);
    }
    return truncated(take<double>(v.get_double()));
}

// The number a numeric text spells, or nullopt when it spells none.
std::optional<Json> spelledNumber(Value& v) {
    const std::string_view s = take<std::string_view>(v.get_string());
    return json_kit::parseNumericText(std::string(s));
}

// The integer a numeric text spells (a real one truncated); nullopt when it spells no number.
// Most are a few plain digits ("12"), read here at once; any other spelling goes through
// json_kit's rules.
std::optional<qint64> spelledInteger(Value& v) {
    const std::string_view s = take<std::string_view>(v.get_string());
    if (!s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint64 out = 0;
        for (const char c : s) out = out * 10 + (c - '0');
        return out;
    }
    const auto n = json_kit::parseNumericText(std::string(s));
    if (!n) return std::nullopt;
    return integerOf(*n);
}

}  // namespace

int descend(int depth) {
    if (depth > json_kit::kMaxNestingDepth) throw GiveUp{};
    return depth + 1;
}

bool hasEscape(const simdjson::ondemand::raw_json_string& key) {
    // The text is valid JSON, so the first quote not escaped ends the key; an escape before it
    // is a backslash.
    for (const char* p = key.raw(); *p != '"'; ++p)
        if (*p == '\\') return true;
    return false;
}

namespace {

// A text member, decoded by `decode`. Most members are texts: read as one first; a value of
// another type is left unread by the failed attempt and is then looked at for a null.
template <typename Decode>
std::optional<QString> textWith(Value& v, Decode decode) {
    std::string_view s;
    if (!v.get_string().get(s)) return decode(s);
    if (readNull(v)) return std::nullopt;
    throw GiveUp{};
}

}  // namespace

std::optional<QString> text(Value& v, int) {
    return textWith(v, [](std::string_view s) { return textPool().take(s); });
}

std::optional<QString> uniqueText(Value& v, int) { return textWith(v, toQString); }

std::optional<bool> boolean(Value& v, int) {
    bool b = false;
    if (!v.get_bool().get(b)) return b;  // as a text above: a failed attempt reads nothing
    if (readNull(v)) return std::nullopt;
    throw GiveUp{};
}

std::optional<qint64> integer(Value& v, int) {
    switch (typeOf(v)) {
    case json_type::number: return integerOf(v);
    case json_type::null:
        if (!take<bool>(v.is_null())) throw GiveUp{};
        return std::nullopt;
    default: throw GiveUp{};
    }
}

std::optional<double> real(Value& v, int) {
    if (readNull(v)) return std::nullopt;
    return take<double>(v.get_double());
}

std::optional<Json> map(Value& v, int depth) {
    if (readNull(v)) return std::nullopt;
    if (typeOf(v) != json_type::object) throw GiveUp{};
    return tree(v, depth);
}

std::optional<QStringList> textList(Value& v, int depth) {
    if (readNull(v)) return std::nullopt;
    auto array = take<simdjson::ondemand::array>(v.get_array());
    descend(depth);
    QStringList out;
    for (auto element : array) {
        Value& item = inPlace(element);
        out.append(textPool().take(take<std::string_view>(item.get_string())));
    }
    return out;
}

std::optional<QList<Json>> mapList(Value& v, int depth) {
    if (readNull(v)) return std::nullopt;
    auto array = take<simdjson::ondemand::array>(v.get_array());
    const int inner = descend(depth);
    QList<Json> out;
    for (auto element : array) {
        Value& item = inPlace(element);
        if (typeOf(item) != json_type::object) throw GiveUp{};
        out.append(tree(item, inner));
    }
    return out;
}

std::optional<qint64> coercedInteger(Value& v, int depth) {
    if (typeOf(v) != json_type::string) return integer(v, depth);
    const auto n = spelledInteger(v);
    if (!n) throw GiveUp{};  // the text stays text, which a number member refuses
    return n;
}

std::optional<double> coercedReal(Value& v, int depth) {
    if (typeOf(v) != json_type::string) return real(v, depth);
    const auto n = spelledNumber(v);
    if (!n) throw GiveUp{};
    return n->get<double>();
}

std::optional<qint64> coercedLenientInteger(Value& v, int depth) {
    switch (typeOf(v)) {
    case json_type::number: return integerOf(v);
    case json_type::string: return spelledInteger(v);
    default: check(v, depth); return std::nullopt;
    }
}

std::optional<qint64> coercedIntegerOrUnset(Value& v, int depth) {
    if (typeOf(v) != json_type::string) return integer(v, depth);
    return spelledInteger(v);
}

std::optional<bool> lenientBoolean(Value& v, int depth) {
    if (typeOf(v) == json_type::boolean) return take<bool>(v.get_bool());
    check(v, depth);
    return std::nullopt;
}

Json tree(Value& v, int depth) {
    switch (typeOf(v)) {
    case json_type::object: {
        auto object = take<simdjson::ondemand::object>(v.get_object());
        const int inner = descend(depth);
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(4);  // most objects of the replies are small: no regrowth for them
        for (auto entry : object) {
            simdjson::ondemand::field& member = inPlace(entry);
            const std::string_view key = take<std::string_view>(member.unescaped_key());
            Value& value = member.value();
            Json item = tree(value, inner);
            // A repeated key overwrites the earlier value, as the tree parse does.
            const auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
            if (found != members.end()) found->second = std::move(item);
            else members.emplace_back(std::string(key), std::move(item));
        }
        return out;
    }
    case json_type::array: {
        auto array = take<simdjson::ondemand::array>(v.get_array());
        const int inner = descend(depth);
        Json out = Json::array();
        for (auto element : array) {
            Value& item = inPlace(element);
            out.push_back(tree(item, inner));
        }
        return out;
    }
    case json_type::number: return numberTree(v);
    case json_type::string: return Json(std::string(take<std::string_view>(v.get_string())));
    case json_type::boolean: return Json(take<bool>(v.get_bool()));
    case json_type::null:
        if (!take<bool>(v.is_null())) throw GiveUp{};
        return Json(nullptr);
    }
    throw GiveUp{};
}

void check(Value& v, int depth) {
    switch (typeOf(v)) {
    case json_type::object: {
        auto object = take<simdjson::ondemand::object>(v.get_object());
        const int inner = descend(depth);
        for (auto entry : object) {
            simdjson::ondemand::field& member = inPlace(entry);
            take<std::string_view>(member.unescaped_key());
            Value& value = member.value();
            check(value, inner);
        }
        return;
    }
    case json_type::array: {
        auto array = take<simdjson::ondemand::array>(v.get_array());
        const int inner = descend(depth);
        for (auto element : array) {
            Value& item = inPlace(element);
            check(item, inner);
        }
        return;
    }
    case json_type::number: numberTree(v); return;
    case json_type::string: take<std::string_view>(v.get_string()); return;
    case json_type::boolean: take<bool>(v.get_bool()); return;
    case json_type::null:
        if (!take<bool>(v.is_null())) throw GiveUp{};
        return;
    }
    throw GiveUp{};
}

namespace {

// One parser and padded buffer per thread, reused: a paper is read many times a session and the
// parser's buffers are sized by the largest text so far.
struct Workspace {
    simdjson::ondemand::parser parser;
    std::vector<char> buffer;
    TextPool texts;
    bool busy = false;
};

thread_local Workspace gWorkspace;

TextPool& textPool() { return gWorkspace.texts; }

}  // namespace

bool Document::open(std::string_view text) {
    // A read inside a read (never done today) would clobber the shared buffers: it takes the
    // tree path instead.
    if (gWorkspace.busy) return false;
    gWorkspace.texts.clear();
    if (text.size() + simdjson::SIMDJSON_PADDING > gWorkspace.buffer.size())
        gWorkspace.buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::copy(text.begin(), text.end(), gWorkspace.buffer.begin());
    std::fill_n(gWorkspace.buffer.begin() + static_cast<std::ptrdiff_t>(text.size()), simdjson::SIMDJSON_PADDING, '\0');
    if (gWorkspace.parser.iterate(gWorkspace.buffer.data(), text.size(), gWorkspace.buffer.size()).get(doc_)) return false;
    if (doc_.get_value().get(root_)) return false;
    gWorkspace.busy = opened_ = true;
    return true;
}

Document::~Document() {
    if (!opened_) return;
    gWorkspace.texts.clear();
    gWorkspace.busy = false;
}

bool Document::finished() {
    // Past the root value the iterator is out of bounds; anything else is trailing text.
    const char* location = nullptr;
    return doc_.current_location().get(location) == simdjson::OUT_OF_BOUNDS;
}

}  // namespace json_demand
