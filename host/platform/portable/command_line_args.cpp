#include "host/platform/portable/command_line_args.h"

#include "host/platform/portable/wide_to_utf8.h"

namespace host {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program path: up to the closing quote when it starts with one, else up to a blank.
// Backslashes have no meaning here.
std::size_t readProgramPath(std::u16string_view line, std::u16string& out) {
    std::size_t i = 0;
    if (!line.empty() && line[0] == u'"') {
        for (i = 1; i < line.size(); ++i) {
            if (line[i] == u'"') return i + 1;
            out.push_back(line[i]);
        }
        return i;
    }
    while (i < line.size() && !isBlank(line[i])) out.push_back(line[i++]);
    return i;
}

// A run of quotes after `bcount` backslashes. `quotes` counts quote characters since the
// argument entered quote mode (1 = inside quotes); a third one in a row emits a literal quote.
std::size_t readQuotes(std::u16string_view line, std::size_t i, std::size_t& backslashes, int& quotes,
                       std::u16string& arg) {
    if (backslashes % 2 == 0) {
        arg.resize(arg.size() - backslashes / 2);
        ++quotes;
    } else {
        arg.resize(arg.size() - backslashes / 2 - 1);
        arg.push_back(u'"');
    }
    backslashes = 0;
    ++i;
    while (i < line.size() && line[i] == u'"') {
        if (++quotes == 3) {
            arg.push_back(u'"');
            quotes = 0;
        }
        ++i;
    }
    if (quotes == 2) quotes = 0;
    return i;
}

}  // namespace

std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view line) {
    std::vector<std::u16string> args(1);
    std::size_t i = readProgramPath(line, args[0]);
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) return args;

    args.emplace_back();
    int quotes = 0;
    std::size_t backslashes = 0;
    while (i < line.size()) {
        const char16_t c = line[i];
        if (isBlank(c) && quotes == 0) {
            while (i < line.size() && isBlank(line[i])) ++i;
            if (i < line.size()) args.emplace_back();
            backslashes = 0;
        } else if (c == u'\\') {
            args.back().push_back(c);
            ++backslashes;
            ++i;
        } else if (c == u'"') {
            i = readQuotes(line, i, backslashes, quotes, args.back());
        } else {
            args.back().push_back(c);
            backslashes = 0;
            ++i;
        }
    }
    return args;
}

std::vector<std::string> CommandLineToUtf8Args(std::u16string_view commandLine) {
    const std::vector<std::u16string> wide = SplitWindowsCommandLine(commandLine);
    std::vector<std::string> result;
    for (std::size_t i = 1; i < wide.size(); ++i) result.push_back(WideToUtf8(wide[i]));
    return result;
}

}  // namespace host
