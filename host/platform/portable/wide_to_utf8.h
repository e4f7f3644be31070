#pragma once
#include <string>
#include <string_view>

namespace host {

// Strict UTF-16 -> UTF-8: a null pointer, an empty text or any unpaired surrogate gives the
// empty text (never a replacement character), as the system conversion with
// WC_ERR_INVALID_CHARS does.
std::string WideToUtf8(const char16_t* text);
std::string WideToUtf8(std::u16string_view text);

}  // namespace host
