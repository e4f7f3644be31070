#include "app/widgets/smart_content/content_format.h"

#include <QHash>
#include <QRegularExpression>

#include "app/widgets/smart_content/ecma_regex.h"

namespace {

// Replaces every match of `re` in `s` with `replacement` built from the match.
template <typename F>
QString replaceEach(const QString& s, const QRegularExpression& re, F replacement) {
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += replacement(m);
        last = m.capturedEnd();
    }
    if (last == 0) return s;
    out += QStringView(s).mid(last);
    return out;
}

struct SanitiserPatterns {
    QRegularExpression altText = ecma::regex(QStringLiteral("----\\s*Image alt text\\s*---->[^\\n]*?(?:----|<----|\\n|$)"), true);
    QRegularExpression media = ecma::regex(QStringLiteral("<----\\s*media/[^\\s<>]+\\s*----"), true);
    QRegularExpression disclaimer = ecma::regex(QStringLiteral("AI-generated content may be incorrect\\."), true);
    QRegularExpression dashBullet = ecma::regex(QStringLiteral("(^|\\n)\\s*--\\s+"), false, true);
    QRegularExpression blankRun = ecma::regex(QStringLiteral("\\n{3,}"));
    QRegularExpression doubledRun = ecma::regex(
        QStringLiteral("([A-Za-z0-9][A-Za-z0-9 \\-\\(\\)%,./]{2,120}?)<(span|u|font)\\b([^>]*)>\\1</\\2>"), true);
};

// Whether `hay` holds `needle` (lower-case ASCII) in any letter case. Qt's own case-insensitive
// search folds every character through the Unicode tables; these pre-checks run several times
// for every stem and option shown, so they only fold ASCII letters.
bool containsNoCase(QStringView hay, QLatin1String needle) {
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype n = needle.size();
    const char16_t first = char16_t(needle.data()[0]);
    for (qsizetype i = 0; i + n <= hay.size(); ++i) {
        if (fold(hay[i].unicode()) != first) continue;
        qsizetype k = 1;
        while (k < n && fold(hay[i + k].unicode()) == char16_t(needle.data()[k])) ++k;
        if (k == n) return true;
    }
    return false;
}

// A doubled run is always wrapped in one of these tags; most HTML stems hold none of them, and
// the pattern itself is slow (it may start at every letter).
bool hasDoubledRunTag(const QString& s) {
    return containsNoCase(s, QLatin1String("<span")) || containsNoCase(s, QLatin1String("<u")) ||
           containsNoCase(s, QLatin1String("<font"));
}

const SanitiserPatterns& sanitiser() {
    static const SanitiserPatterns patterns;
    return patterns;
}

struct DetectionRule {
    QRegularExpression re;
    ContentFormat format;
    // Characters of which every match holds one: with none of them the rule is skipped unmatched.
    QLatin1String needsOneOf;
};

bool containsAnyOf(const QString& s, QLatin1String chars) {
    for (const char c : chars)
        if (s.contains(QLatin1Char(c))) return true;
    return false;
}

const QList<DetectionRule>& detectionRules() {
    static const QList<DetectionRule> rules{
        {ecma::regex(QStringLiteral("^<[a-zA-Z]")), ContentFormat::html, QLatin1String("<")},
        {ecma::regex(QStringLiteral("<(p|div|table|ul|ol|h[1-6]|img|br|li)\\b"), true), ContentFormat::html, QLatin1String("<")},
        {ecma::regex(QStringLiteral("(^|\\n)#{1,6}\\s")), ContentFormat::markdown, QLatin1String("#")},
        {ecma::regex(QStringLiteral("\\*\\*[^*\\n]+\\*\\*")), ContentFormat::markdown, QLatin1String("*")},
        {ecma::regex(QStringLiteral("!\\[[^\\]]*\\]\\(")), ContentFormat::markdown, QLatin1String("!")},
        {ecma::regex(QStringLiteral("(^|\\n)\\s*\\|.*\\|.*\\|")), ContentFormat::markdown, QLatin1String("|")},
        {ecma::regex(QStringLiteral("(^|\\n)```")), ContentFormat::markdown, QLatin1String("`")},
        {ecma::regex(QStringLiteral("(^|\\n)\\s*[-*]\\s")), ContentFormat::markdown, QLatin1String("-*")},
        {ecma::regex(QStringLiteral("<(mark|u|span|font)\\b"), true), ContentFormat::markdown, QLatin1String("<")},
    };
    return rules;
}

}  // namespace

QString contentFormatName(ContentFormat format) {
    switch (format) {
    case ContentFormat::automatic: return QStringLiteral("ContentFormat.auto");
    case ContentFormat::html: return QStringLiteral("ContentFormat.html");
    case ContentFormat::markdown: return QStringLiteral("ContentFormat.markdown");
    case ContentFormat::plain: return QStringLiteral("ContentFormat.plain");
    }
    return {};
}

QString sanitizeMcqContent(const QString& raw) {
    if (raw.isEmpty()) return raw;
    const SanitiserPatterns& p = sanitiser();
    QString s = raw;
    // Each pattern needs a literal piece of text to match at all; most stems hold none of them,
    // so the cheap search saves the regular expression (this runs for every stem and option).
    if (containsNoCase(s, QLatin1String("image alt text"))) s.remove(p.altText);
    if (containsNoCase(s, QLatin1String("media/"))) s.remove(p.media);
    if (containsNoCase(s, QLatin1String("ai-generated"))) s.remove(p.disclaimer);
    if (s.contains(QStringView(u"--")))
        s = replaceEach(s, p.dashBullet, [](const QRegularExpressionMatch& m) { return m.captured(1) + QStringLiteral("- "); });
    if (s.contains(QStringView(u"\n\n\n"))) s.replace(p.blankRun, QStringLiteral("\n\n"));
    s = s.trimmed();
    if (!s.contains(QStringView(u"</")) || !hasDoubledRunTag(s)) return s;
    return replaceEach(s, p.doubledRun, [](const QRegularExpressionMatch& m) {
        return QLatin1Char('<') + m.captured(2) + m.captured(3) + QLatin1Char('>') + m.captured(1) + QStringLiteral("</") +
               m.captured(2) + QLatin1Char('>');
    });
}

ContentFormat detectContentFormat(const QString& sanitised) {
    QString s = sanitised.trimmed();
    if (s.isEmpty()) return ContentFormat::plain;
    if (s.size() > 400) {
        // A cut through a surrogate pair would leave half a character, which no rule can match.
        s.truncate(s.at(399).isHighSurrogate() ? 399 : 400);
    }
    for (const DetectionRule& rule : detectionRules()) {
        if (!containsAnyOf(s, rule.needsOneOf)) continue;
        if (rule.re.match(s).hasMatch()) return rule.format;
    }
    return ContentFormat::plain;
}

ContentFormat resolveContentFormat(const QString& text, ContentFormat requested) {
    if (requested != ContentFormat::automatic) return requested;
    return detectContentFormat(sanitizeMcqContent(text));
}

QString decodeHtmlEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"));
    return replaceEach(text, entity, [](const QRegularExpressionMatch& m) -> QString {
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Nothing that is no character (a surrogate half, beyond U+10FFFF, a NUL).
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return m.captured(0);
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        static const QHash<QString, QString> named{{QStringLiteral("lt"), QStringLiteral("<")},
                                                   {QStringLiteral("gt"), QStringLiteral(">")},
                                                   {QStringLiteral("amp"), QStringLiteral("&")},
                                                   {QStringLiteral("quot"), QStringLiteral("\"")},
                                                   {QStringLiteral("apos"), QStringLiteral("'")},
                                                   {QStringLiteral("nbsp"), QStringLiteral("\u00A0")}};
        const auto it = named.constFind(name);
        return it == named.constEnd() ? m.captured(0) : *it;
    });
}
