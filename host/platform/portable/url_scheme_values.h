#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What the program writes to register its URL scheme for the current user. Plain C++: the
// Windows registry code and the Linux desktop entry share these values.
namespace host {

inline constexpr char kUrlScheme[] = "morventazqd";

// Under HKEY_CURRENT_USER, REG_SZ values.
inline constexpr char16_t kUrlSchemeKey[] = u"Software\\Classes\\morventazqd";
inline constexpr char16_t kUrlSchemeDescription[] = u"URL:Morventa ZQD Protocol";
inline constexpr char16_t kUrlProtocolValueName[] = u"URL Protocol";
inline constexpr char16_t kOpenCommandSubkey[] = u"shell\\open\\command";

// The open command: the program's full path in double quotes, one blank, then "%1" (the link
// becomes the program's first argument).
std::u16string OpenCommandFor(std::u16string_view programPath);

// Bytes a REG_SZ value of this text takes, terminating null included (2 x characters + 2).
std::size_t RegistryStringByteLength(std::u16string_view text);

}  // namespace host
