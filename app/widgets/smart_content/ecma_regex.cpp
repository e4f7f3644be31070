/*
 * Rewrites JavaScript regular expression source so that Qt's PCRE engine matches as JavaScript
 * would; regex() compiles what pattern() translates, and both need the same multiline flag.
 */
#include "app/widgets/smart_content/ecma_regex.h"

namespace ecma {

QString pattern(const QString& js, bool multiline) {
    const QString space = QString::fromLatin1(kSpace);
    QString out;
    out.reserve(js.size() * 2);
    bool inClass = false;
    for (qsizetype i = 0; i < js.size(); ++i) {
        const QChar c = js.at(i);
        // An escape is consumed as a pair, so an escaped bracket, dot or dollar never reaches the
        // tests below.
        if (c == QLatin1Char('\\') && i + 1 < js.size()) {
            const QChar n = js.at(i + 1);
            ++i;
            if (n == QLatin1Char('s')) {
                // Inside a class only the members are inserted, since a nested bracket would end
                // the class early.
                out += inClass ? space : QLatin1Char('[') + space + QLatin1Char(']');
            } else if (n == QLatin1Char('S') && !inClass) {
                out += QStringLiteral("[^") + space + QLatin1Char(']');
            } else {
                out += c;
                out += n;
            }
            continue;
        }
        // Dots and dollars are literal inside a class, so everything up to the closing bracket is
        // copied.
        if (inClass) {
            if (c == QLatin1Char(']')) inClass = false;
            out += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            inClass = true;
            out += c;
            // A "]" or "^]" right after the opening bracket is a member, not the end.
            if (i + 1 < js.size() && js.at(i + 1) == QLatin1Char('^')) out += js.at(++i);
            continue;
        }
        if (c == QLatin1Char('.')) {
            // PCRE's own dot would also match a carriage return and the two Unicode line
            // separators.
            out += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
        } else if (c == QLatin1Char('$') && !multiline) {
            // PCRE's dollar also matches before a final line feed: "a$" would find "a\n", which
            // JavaScript refuses.
            out += QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return out;
}

QRegularExpression regex(const QString& js, bool caseInsensitive, bool multiline) {
    QRegularExpression::PatternOptions options;
    if (caseInsensitive) options |= QRegularExpression::CaseInsensitiveOption;
    if (multiline) options |= QRegularExpression::MultilineOption;
    QRegularExpression re(pattern(js, multiline), options);
    re.optimize();
    return re;
}

}  // namespace ecma
