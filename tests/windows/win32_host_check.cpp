// Windows console program that checks the host's Win32 code and its portable twins against
// the real system calls. Cross-compiled with MinGW-w64 and run under Wine by CTest; prints one
// line per failed check and exits 1 on any failure.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/platform/portable/command_line_args.h"
#include "host/platform/portable/url_scheme_values.h"
#include "host/platform/portable/wide_to_utf8.h"
#include "host/platform/portable/window_geometry.h"
#include "host/pdf_worker/worker_process.h"
#include "host/platform/windows/win32_host.h"

namespace {

// The one channel from the check functions to main: it decides both the summary line and the exit
// code.
int gFailures = 0;

// Records a failure and returns, so the remaining checks still run. It does not guard what
// follows: code that uses a pointer after checking it needs its own test, as checkIconGroup and
// checkResources have.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++gFailures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Both casts rely on wchar_t being 16 bits wide, as it is on Windows. This one copies nothing, so
// the result lives only as long as the text passed in; u16 below copies up to the first null
// character.
const wchar_t* w(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
std::u16string u16(const wchar_t* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }

// CommandLineToArgvW is the reference, so no expected lists are written out. The lines vary the
// backslashes before a quote: in the seventh, three of them and a quote give one backslash and a
// literal quote, so its arguments are a\"b, c and d. In the eighth, four give two backslashes and
// the quote opens a quoted part, which keeps "b c" in one argument.
void checkSplitting() {
    const wchar_t* lines[] = {
        L"prog.exe",
        L"prog.exe a b",
        L"\"C:\\Program Files\\p.exe\" morventazqd://test/1 second",
        L"\"C:\\dir\"x y",
        L"C:\\dir\\p.exe \"a b\" c",
        L"p a\\\\\\b d\"e f\"g h",
        L"p a\\\\\\\"b c d",
        L"p a\\\\\\\\\"b c\" d e",
        L"p \"a\"\"b\" c",
        L"p \"a\"\"\"b\" c",
        L"p \"\"\"\"\"\" x",
        L"p \"\" \"\" x",
        L"p\ta\t\tb  ",
        L"  p a",
        L"p \\\\server\\share\\",
        L"p \"trailing \\\\\"",
        L"p \"unterminated arg",
        L"p \"\xD83D\xDE00 emoji\" \"\xD800 lone\" ok",
    };
    for (const wchar_t* line : lines) {
        int count = 0;
        wchar_t** argv = CommandLineToArgvW(line, &count);
        // The strings lie in the same allocation as argv, so they are copied before LocalFree
        // releases it.
        std::vector<std::u16string> expected;
        for (int i = 0; i < count; ++i) expected.push_back(u16(argv[i]));
        LocalFree(argv);
        const std::vector<std::u16string> ours = host::SplitWindowsCommandLine(u16(line));
        // The program name is left out of the comparison on both sides, and an empty list is kept
        // as it is, since stepping past its end would be undefined. For "  p a" the system takes
        // the leading blanks as an empty program name, which leaves p and a to compare.
        std::vector<std::u16string> oursAfterProgram(ours.begin() + (ours.empty() ? 0 : 1), ours.end());
        std::vector<std::u16string> expectedAfterProgram(expected.begin() + (expected.empty() ? 0 : 1), expected.end());
        check(oursAfterProgram == expectedAfterProgram,
              "splitting differs from CommandLineToArgvW for: " + host::WideToUtf8(u16(line)));
    }
}

void checkConversion() {
    const std::u16string texts[] = {u"", u"plain", u"caf\u00e9 \u0939\u093f", u"\U0001F600 smile",
                                     std::u16string(u"bad \xD800 lead"), std::u16string(u"bad \xDC00 trail"),
                                     std::u16string(u"end \xD83D")};
    for (const std::u16string& text : texts) {
        // Only a pointer is passed, so the system side stops at the first null character while the
        // portable side sees the whole string. Texts added to the list must therefore hold no
        // embedded null.
        const std::string system = host::win32::WideToUtf8(w(text.c_str()));
        check(system == host::WideToUtf8(text), "WideToUtf8 differs from the system for a text of length " +
                                                    std::to_string(text.size()));
    }
    check(host::win32::WideToUtf8(nullptr).empty(), "null gives the empty text");
    // Pins the rule itself, where the loop only shows that both sides agree: one bad unit empties
    // the whole result instead of being replaced by a substitute character.
    check(host::win32::WideToUtf8(w(u"bad \xD800 lead")).empty(), "an unpaired surrogate gives the empty text");
}

void checkOwnArguments() {
    // Started as: check.exe morventazqd://test/1 "two words"
    const std::vector<std::string> system = host::win32::CommandLineToUtf8Args();
    const std::vector<std::string> ours = host::CommandLineToUtf8Args(u16(GetCommandLineW()));
    check(system == ours, "own command line splits differently");
    // Also prints when both sides agree on the wrong number of arguments, which tells a program
    // started without its two arguments from a splitting fault.
    if (system != ours || system.size() != 2) {
        std::printf("  command line: %s\n", host::WideToUtf8(u16(GetCommandLineW())).c_str());
        for (const std::string& arg : system) std::printf("  system arg: [%s]\n", arg.c_str());
    }
    check(system == std::vector<std::string>{"morventazqd://test/1", "two words"},
          "own arguments are not the link and the second argument");
}

// Scaled values are cut down, not rounded. 120 DPI is a scale of 1.25, so the position 10 becomes
// 12.5 and then 12, while 1280 x 720 gives exactly 1600 x 900. 144 DPI is 1.5 and gives 15 and
// 1920 x 1080.
void checkGeometry() {
    const struct {
        unsigned dpi;
        host::PixelRect rect;
    } cases[] = {{96, {10, 10, 1280, 720}}, {120, {12, 12, 1600, 900}}, {144, {15, 15, 1920, 1080}}};
    for (const auto& c : cases) {
        check(host::ScaleWindowRect(10, 10, 1280, 720, host::ScaleForDpi(c.dpi)) == c.rect,
              "geometry at " + std::to_string(c.dpi) + " DPI");
        // The same truncation as the system's MulDiv-free arithmetic on the real window.
        HWND window = CreateWindowExW(0, L"STATIC", L"pelskora_lms", WS_OVERLAPPEDWINDOW, c.rect.x, c.rect.y,
                                      c.rect.width, c.rect.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window) continue;  // no window station: the arithmetic above is what matters
        // Nothing is compared here; the call only has to come back when given a real window
        // handle.
        host::win32::UpdateTheme(window);
        DestroyWindow(window);
    }
}

// Reads one REG_SZ value; a null name means the key's default value. False covers a key that
// cannot be opened, a missing value, another type and text too long for the buffer. If the key
// does not open, value and bytes keep what an earlier call left, so use them only after a true
// result.
bool readString(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring& value, DWORD& bytes) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    wchar_t buffer[1024] = {};
    // Goes in as the buffer's capacity and comes back as the stored size, terminator included,
    // which the byte checks in checkRegistry depend on.
    bytes = sizeof(buffer);
    const bool ok = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) ==
                        ERROR_SUCCESS &&
                    type == REG_SZ;
    RegCloseKey(key);
    value = buffer;
    return ok;
}

// Writes to the real registry of the current user, then reads it back through readString rather
// than through the host's own code. The registration has to come before the reads.
void checkRegistry() {
    // Registry text is counted in bytes with its terminator: 52 bytes are 25 UTF-16 characters and
    // the null, two bytes each.
    check(host::RegistryStringByteLength(host::kUrlSchemeDescription) == 52, "description is 52 bytes");
    check(host::win32::RegisterUrlSchemeForThisProgram(), "registering the scheme succeeds");
    std::wstring value;
    DWORD bytes = 0;
    check(readString(HKEY_CURRENT_USER, w(host::kUrlSchemeKey), nullptr, value, bytes), "default value readable");
    check(value == w(host::kUrlSchemeDescription) && bytes == 52, "default value and its 52 bytes");
    check(readString(HKEY_CURRENT_USER, w(host::kUrlSchemeKey), w(host::kUrlProtocolValueName), value, bytes),
          "URL Protocol readable");
    // An empty string still stores its terminator, hence 2 bytes. The read above has already shown
    // that the value exists, which a missing one would not pass.
    check(value.empty() && bytes == 2, "URL Protocol is empty (2 bytes)");

    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The path is quoted because it may contain spaces, and %1 is quoted so that the link arrives
    // as a single argument.
    const std::wstring expected = L"\"" + std::wstring(path, length) + L"\" \"%1\"";
    const std::wstring commandKey = std::wstring(w(host::kUrlSchemeKey)) + L"\\" + w(host::kOpenCommandSubkey);
    check(readString(HKEY_CURRENT_USER, commandKey.c_str(), nullptr, value, bytes), "open command readable");
    check(value == expected, "open command names this program and %1");
    check(bytes == 2 * expected.size() + 2, "open command byte length is 2 x characters + 2");
    check(host::OpenCommandFor(u16(path)) == u16(expected.c_str()), "portable open command matches");

    // A move of the program file repairs the registration at the next start.
    check(host::win32::RegisterUrlScheme(L"D:\\moved\\pelskora_lms.exe"), "re-registering succeeds");
    check(readString(HKEY_CURRENT_USER, commandKey.c_str(), nullptr, value, bytes) &&
              value == L"\"D:\\moved\\pelskora_lms.exe\" \"%1\"",
          "open command follows the new path");
}

void checkTheme() {
    HKEY key = nullptr;
    const wchar_t* path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    // Opens the key or creates it when the user's profile has none yet, so the check does not
    // depend on a theme ever having been set.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        check(false, "theme key creatable");
        return;
    }
    const DWORD dark = 0;
    RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dark), sizeof(dark));
    RegCloseKey(key);
    const auto value = host::win32::ReadAppsUseLightTheme();
    // Tests for presence as well as for zero, so that a value that could not be read is not taken
    // for the stored 0.
    check(value && *value == 0, "AppsUseLightTheme is read");
}

// Icon group 101 holds the four sizes the window class and Explorer pick from, each 32-bit.
void checkIconGroup(HMODULE self) {
    HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(host::win32::kProgramIconId), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    check(group != nullptr, "icon group 101");
    if (!group) return;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(self, group)));
    // The group starts with a 6-byte header whose last two bytes hold the number of entries, low
    // byte first. If the resource did not load, the count is 0 and the size comparison below fails
    // without reading anything.
    const unsigned count = bytes ? bytes[4] | (bytes[5] << 8) : 0;
    std::string sizes;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + 6 + 14 * i;  // GRPICONDIRENTRY
        // The width is a single byte, so 256 is stored as 0. An entry with width byte 0 and depth
        // bytes 32 and 0 adds "256/32 ".
        sizes += std::to_string(entry[0] ? entry[0] : 256) + "/" + std::to_string(entry[6] | (entry[7] << 8)) + " ";
    }
    // The text must match exactly, so the order of the entries and the trailing space count too.
    check(sizes == "16/32 32/32 48/32 256/32 ", "icon sizes and depths: " + sizes);
    check(LoadImageW(self, MAKEINTRESOURCEW(host::win32::kProgramIconId), IMAGE_ICON, 32, 32, LR_SHARED) != nullptr,
          "icon 101 loads");
}

// The program file's resources: the version block read back through the version API, and the
// icon group and the manifest found where Windows looks for them.
void checkResources() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // On a path too long for the buffer the call returns the buffer's size, so a length equal to
    // MAX_PATH means a cut name.
    check(length > 0 && length < MAX_PATH, "own program path");
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    check(size > 0, "version information present");
    if (size > 0) {
        // The pointers VerQueryValueW hands out point into this block, so it has to outlive every
        // use of fixed and text.
        std::vector<char> block(size);
        check(GetFileVersionInfoW(path, 0, size, block.data()) != 0, "version information read");
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        check(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) && fixed, "fixed version");
        if (fixed) {
            char quad[64];
            std::snprintf(quad, sizeof quad, "%u.%u.%u.%u", unsigned(HIWORD(fixed->dwFileVersionMS)),
                          unsigned(LOWORD(fixed->dwFileVersionMS)), unsigned(HIWORD(fixed->dwFileVersionLS)),
                          unsigned(LOWORD(fixed->dwFileVersionLS)));
            check(std::string(quad) == "26.0.0.72", std::string("file version ") + quad);
        }
        wchar_t* text = nullptr;
        UINT textLength = 0;
        // Strings are looked up under their language and code page in hex, here 0409 for US
        // English and 04E4 for 1252. A version block built under another pair would not be found.
        const bool named = VerQueryValueW(block.data(), L"\\StringFileInfo\\040904E4\\ProductName",
                                          reinterpret_cast<void**>(&text), &textLength) && text;
        check(named && std::wstring(text) == L"pelskora_lms", "product name");
        for (const wchar_t* field : {L"FileVersion", L"ProductVersion"}) {
            const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + field;
            // The text form sets the build number off with a plus sign, unlike the four dotted
            // numbers above. When the query fails, the short circuit keeps text from an earlier
            // query out of the comparison.
            check(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &textLength) && text &&
                      std::wstring(text) == L"26.0.0+72",
                  "version text with its build number");
        }
        check(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904E4\\OriginalFilename",
                             reinterpret_cast<void**>(&text), &textLength) && text &&
                  std::wstring(text) == L"pelskora_lms.exe",
              "original file name");
    }
    HMODULE self = GetModuleHandleW(nullptr);
    checkIconGroup(self);
    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));                         // RT_MANIFEST
    check(manifest != nullptr, "manifest resource");
    if (manifest) {
        HGLOBAL loaded = LoadResource(self, manifest);
        const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        // Resource data has no terminating null, so its length comes from SizeofResource. If
        // loading fails the text is empty, and each check below then reports its own failure.
        const std::string xml = bytes ? std::string(bytes, SizeofResource(self, manifest)) : std::string();
        check(xml.find("PerMonitorV2") != std::string::npos, "manifest: per-monitor DPI awareness");
        check(xml.find("<longPathAware") != std::string::npos, "manifest: long paths");
        check(xml.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a") != std::string::npos, "manifest: Windows 10 and 11");
        check(xml.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos, "manifest: as invoker");
    }
}

// The PDF reader's own limits: the memory cap's job object is accepted (Wine does not enforce
// the limit itself, Windows does), and a reader whose program is alive goes on.
void checkPdfWorkerProcess() {
    check(pdf_worker_process::capMemory(std::int64_t(256) << 20), "the PDF reader's memory cap is accepted");
    // The program names itself as the parent to watch. That parent is certainly alive, so reaching
    // the next lines is the proof that a live parent does not end the reader.
    pdf_worker_process::endWithParent(GetCurrentProcessId());
    pdf_worker_process::useBinaryStandardStreams();
    // Writing an empty string tests the stream without adding anything to the output.
    check(std::fputs("", stdout) >= 0, "standard output still writes after the binary switch");
}

}  // namespace

// The groups return nothing and do not stop one another, so a single run reports the failures of
// them all.
int main() {
    checkSplitting();
    checkConversion();
    checkOwnArguments();
    checkGeometry();
    checkRegistry();
    checkTheme();
    checkResources();
    checkPdfWorkerProcess();
    std::printf("%s (%d failure(s))\n", gFailures == 0 ? "all Win32 checks passed" : "Win32 checks failed", gFailures);
    return gFailures == 0 ? 0 : 1;
}
