
#include "host/platform/windows/win32_host.h"

#include <shellapi.h>

namespace host::win32 {

std::string WideToUtf8(const wchar_t* text) {
    if (!text) return {};
    // The explicit input length keeps the terminating null out of the count.
    const int wideLength = static_cast<int>(wcslen(text));
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    const int written =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, result.data(), length, nullptr, nullptr);
    if (written <= 0) return {};
    return result;
}

std::vector<std::string> CommandLineToUtf8Args() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return {};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return args;
}

}  // namespace host::win32
