/*
 * Produces damaged variants of a JSON value, either as a changed tree or as edited bytes. Random
 * choices go through pick() and its one generator, so the same seed with the same sequence of
 * calls and inputs repeats the same results, and an added draw shifts those after it. mutate()
 * works on a copy and lets mutateAt() walk down to a place to change, with oddValue(), nested()
 * and invalidUtf8() supplying the replacements.
 */
#include "tests/app/models/json_mutator.h"

#include <limits>

std::string JsonMutator::invalidUtf8() {
    static const char* const kBad[] = {"\xff", "\xc3\x28", "\xe2\x82", "\xf0\x28\x8c\xbc", "\xed\xa0\x80", "a\x80z"};
    return kBad[pick(std::size(kBad))];
}

Json JsonMutator::nested(Json inner, int depth) {
    // Drawn once, so one nest is arrays throughout or objects throughout: depth 2 around 1 gives
    // [[1]] or {"k":{"k":1}}.
    const bool arrays = pick(2) == 0;
    for (int i = 0; i < depth; ++i) {
        if (arrays) inner = Json::array({std::move(inner)});
        else inner = Json::object({{"k", std::move(inner)}});
    }
    return inner;
}

// A value of some kind the reader probably does not expect.
Json JsonMutator::oddValue() {
    // pick(18) yields 0 to 17, so 17 reaches the default branch. A new case needs a larger bound
    // here.
    switch (pick(18)) {
    case 0: return nullptr;
    case 1: return pick(2) == 0;
    case 2: return std::numeric_limits<std::int64_t>::max();
    case 3: return std::numeric_limits<std::int64_t>::min();
    case 4: return std::numeric_limits<std::uint64_t>::max();
    case 5: return 1e308;
    case 6: return -1.7976931348623157e308;
    case 7: return 2.9;
    case 8: return "99999999999999999999999";
    case 9: return "0x7FFFFFFFFFFFFFFFFF";
    case 10: return " -12 ";
    case 11: return "NaN";
    case 12: return invalidUtf8();
    case 13: return Json::array({1, "a", nullptr, Json::object()});
    case 14: return Json::object({{invalidUtf8(), invalidUtf8()}});
    case 15: return nested(Json("deep"), 1 + static_cast<int>(pick(kMaxDepth)));
    case 16: return std::string(static_cast<std::size_t>(1 + pick(100000)), '7');
    default: return "";
    }
}

// Changes one place in node or below it. The budget drops by one per level and stops the descent
// at 0; a container is also replaced as a whole in about one of three visits.
void JsonMutator::mutateAt(Json& node, int budget) {
    if (node.is_object() && !node.empty() && budget > 0 && pick(3) != 0) {
        auto it = node.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(pick(node.size())));
        switch (pick(5)) {
        case 0: {  // a missing key
            const std::string key = it.key();
            node.erase(key);
            return;
        }
        case 1: it.value() = oddValue(); return;  // a value of the wrong kind
        case 2: {  // a key that is not UTF-8
            // The value is copied out before the new key goes in, so the insertion cannot disturb
            // the source and the original entry stays.
            Json copy = it.value();
            node[invalidUtf8()] = std::move(copy);
            return;
        }
        default: mutateAt(it.value(), budget - 1); return;  // somewhere below
        }
    }
    if (node.is_array() && !node.empty() && budget > 0 && pick(3) != 0) {
        Json& element = node[pick(node.size())];
        switch (pick(4)) {
        case 0: node.push_back(oddValue()); return;  // a mistyped extra element
        case 1: {  // a duplicate
            // push_back may reallocate the array that element refers into, so the copy is taken
            // first.
            Json copy = element;
            node.push_back(std::move(copy));
            return;
        }
        default: mutateAt(element, budget - 1); return;
        }
    }
    // Reached by scalars, empty containers, a spent budget or the one-in-three draw. One time in
    // four the old value is kept under 1 to kMaxDepth levels.
    node = pick(4) == 0 ? nested(node, 1 + static_cast<int>(pick(kMaxDepth))) : oddValue();
}

Json JsonMutator::mutate(const Json& value) {
    Json out = value;
    const int changes = 1 + static_cast<int>(pick(3));
    // Later changes work on the already changed copy and can overwrite earlier ones.
    for (int i = 0; i < changes; ++i) mutateAt(out, 8);
    return out;
}

std::string JsonMutator::mutateBytes(const Json& value) {
    // The replace handler keeps dump() from throwing when value holds text that is not UTF-8.
    std::string bytes = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (bytes.empty()) return bytes;
    const int edits = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = pick(bytes.size());
        switch (pick(4)) {
        case 0: bytes[at] = static_cast<char>(pick(256)); break;
        case 1: bytes.resize(at); break;
        case 2: bytes.insert(at, invalidUtf8()); break;
        default: bytes.insert(at, std::string(pick(64), '[')); break;
        }
        // A cut at position 0 empties the text, and pick(0) would wrap n - 1 round to the largest
        // size_t, so editing ends here.
        if (bytes.empty()) break;
    }
    return bytes;
}
