#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>

namespace sandbox {
// Ordered JSON keeps key order and integer vs real, like the real platform's replies.
using Json = nlohmann::ordered_json;

// Client text nested deeper than this is not parsed: copying, masking or writing a value recurses
// once per level, so a few hundred kilobytes of brackets would end the server.
inline constexpr int kMaxJsonDepth = 512;

// True when the brackets of `data` (outside strings) nest deeper than kMaxJsonDepth.
bool nestsTooDeep(const char* data, std::size_t size);
// Parses client text; a discarded value (is_discarded()) when it is not JSON or nests too deep.
Json parseClientJson(const char* data, std::size_t size);
}  // namespace sandbox
