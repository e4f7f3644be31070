
#include "host/platform/windows/win32_host.h"

#include <dwmapi.h>

namespace host::win32 {

namespace {
// Not in every SDK's headers (added with Windows 10 20H1).
constexpr DWORD kUseImmersiveDarkMode = 20;
}  // namespace

std::optional<DWORD> ReadAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void UpdateTheme(HWND window) {
    const std::optional<DWORD> light = ReadAppsUseLightTheme();
    if (!light) return;
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

void PlaceWindow(HWND window, int x, int y, int width, int height) {
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace host::win32
