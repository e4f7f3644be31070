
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

void ApplyProgramIcon(HWND window) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // Shared icons are owned by the system: nothing to free when the window goes.
    const auto load = [self](int metricX, int metricY) {
        return static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, GetSystemMetrics(metricX),
                                             GetSystemMetrics(metricY), LR_SHARED));
    };
    HICON big = load(SM_CXICON, SM_CYICON);
    HICON small = load(SM_CXSMICON, SM_CYSMICON);
    if (big) SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(big));
    if (small) SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small));
}

void PlaceWindow(HWND window, int x, int y, int width, int height) {
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace host::win32
