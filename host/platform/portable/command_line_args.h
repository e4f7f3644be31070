#pragma once
#include <string>
#include <string_view>
#include <vector>

// Plain C++ (no Qt, no Win32) so the Linux tests and the Windows build share one copy.
namespace host {

// Splits a command line by the rules of the Windows shell (CommandLineToArgvW): the program
// path ends at the next quote (when quoted) or blank; every later argument follows the
// backslash-and-quote rules (2n backslashes + quote -> n backslashes and a quote toggle,
// 2n+1 backslashes + quote -> n backslashes and a literal quote, a doubled quote inside quotes
// -> a literal quote). The first element is the program path.
std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view commandLine);

// The arguments after the program path, each converted with WideToUtf8 (an argument that is
// not valid UTF-16 arrives as an empty text; the others are unaffected).
std::vector<std::string> CommandLineToUtf8Args(std::u16string_view commandLine);

}  // namespace host
