#include "host/platform/portable/url_scheme_values.h"

namespace host {

std::u16string OpenCommandFor(std::u16string_view programPath) {
    std::u16string command = u"\"";
    command += programPath;
    command += u"\" \"%1\"";
    return command;
}

std::size_t RegistryStringByteLength(std::u16string_view text) { return (text.size() + 1) * sizeof(char16_t); }

}  // namespace host
