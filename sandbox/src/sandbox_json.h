#pragma once
#include <nlohmann/json.hpp>

namespace sandbox {
// Ordered JSON keeps key order and integer vs real, like the real platform's replies.
using Json = nlohmann::ordered_json;
}  // namespace sandbox
