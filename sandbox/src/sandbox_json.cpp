/*
 * Counts open brackets in one pass without recursion, so text that nests too deep is turned away
 * before the parser builds a value from it.
 */
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

bool nestsTooDeep(const char* data, std::size_t size) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Json parseClientJson(const char* data, std::size_t size) {
    if (nestsTooDeep(data, size)) return Json(Json::value_t::discarded);
    // The last argument turns exceptions off, so bad syntax gives a discarded value.
    return Json::parse(data, data + size, nullptr, false);
}

}  // namespace sandbox
