#pragma once
// Win32-only pieces of the host. Plain C++ over the Windows API (no Qt), compiled into the
// program on Windows and into the cross-compiled check program that runs under Wine.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace host::win32 {

// Strict UTF-16 -> UTF-8 through the system (WC_ERR_INVALID_CHARS): null, empty or invalid
// input gives the empty text.
std::string WideToUtf8(const wchar_t* text);

// The process arguments after the program path, split by CommandLineToArgvW and converted
// with WideToUtf8; empty when the command line cannot be split.
std::vector<std::string> CommandLineToUtf8Args();

// Writes the URL scheme values under HKEY_CURRENT_USER for the given program path. Each
// failing step skips the steps that depend on it; true when every value was written.
bool RegisterUrlScheme(const std::wstring& programPath);
// The same for the running program file (path buffer of 260 characters); false when the path
// cannot be read.
bool RegisterUrlSchemeForThisProgram();

// The DWORD "AppsUseLightTheme" of the current user, if it can be read.
std::optional<DWORD> ReadAppsUseLightTheme();
// Sets the window's immersive dark mode attribute from AppsUseLightTheme (dark exactly when
// it is 0); does nothing when the value cannot be read.
void UpdateTheme(HWND window);

// The program file's icon group: the window class icon.
constexpr int kProgramIconId = 101;
// Gives the window's class the program's icon (large and small sizes) from its resources.
void ApplyProgramIcon(HWND window);

// Moves and sizes the window to a rectangle in device pixels.
void PlaceWindow(HWND window, int x, int y, int width, int height);

// Attaches to the parent's console, or gives a debugged program a console of its own.
void AttachConsoleIfAny();
void AttachDebugConsole();

// COM for the UI thread as a single-threaded apartment.
bool InitializeComSta();
void UninitializeCom();

}  // namespace host::win32
