#include "host/platform/portable/url_scheme_values.h"
#include "host/platform/windows/win32_host.h"

namespace host::win32 {

namespace {

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

bool setString(HKEY key, const wchar_t* name, const std::wstring& value) {
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

HKEY createKey(HKEY parent, const wchar_t* path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

}  // namespace

bool RegisterUrlScheme(const std::wstring& programPath) {
    HKEY scheme = createKey(HKEY_CURRENT_USER, wide(kUrlSchemeKey));
    if (!scheme) return false;
    bool ok = setString(scheme, nullptr, wide(kUrlSchemeDescription));
    ok = setString(scheme, wide(kUrlProtocolValueName), L"") && ok;
    HKEY command = createKey(scheme, wide(kOpenCommandSubkey));
    if (command) {
        const std::u16string text =
            OpenCommandFor(std::u16string_view(reinterpret_cast<const char16_t*>(programPath.data()), programPath.size()));
        ok = setString(command, nullptr, std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size())) && ok;
        RegCloseKey(command);
    } else {
        ok = false;
    }
    RegCloseKey(scheme);
    return ok;
}

bool RegisterUrlSchemeForThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    return RegisterUrlScheme(std::wstring(path, length));
}

}  // namespace host::win32
