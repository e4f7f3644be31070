#pragma once
#include "app/core/app_export.h"
#include <QRegularExpression>
#include <QString>

// The content rules are written as JavaScript-style regular expressions; QRegularExpression is
// PCRE2, which differs in three places that matter for question text:
//  - "\s" in PCRE2 (without Unicode properties) is ASCII only, while the rules also count the
//    no-break space, the line and paragraph separators and the other Unicode spaces;
//  - "." in PCRE2 matches a carriage return and the Unicode line separators;
//  - "$" in PCRE2 also matches before a final line feed.
// Turning on Unicode properties would fix the first but widen "\w" and "\b" beyond ASCII, which
// the rules rely on, so the patterns spell these out with the pieces below instead.
namespace ecma {

// The members of "\s", for use inside a character class: "[" + kSpace + "]".
inline constexpr const char* kSpace =
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";

// Expands a pattern written with "\s", "\S" and "." in their JavaScript meaning, and "$" as the
// very end of the text (single-line patterns only): "\s" → [kSpace], "\S" → [^kSpace],
// "." → [^\n\r\x{2028}\x{2029}]. Character classes are copied as written, with "\s" inside one
// expanded in place.
APP_EXPORT QString pattern(const QString& js, bool multiline = false);

// A compiled pattern; `caseInsensitive` and `multiline` as the JavaScript flags "i" and "m".
APP_EXPORT QRegularExpression regex(const QString& js, bool caseInsensitive = false, bool multiline = false);

}  // namespace ecma
