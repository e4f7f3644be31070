/*
 * Turns Markdown, cached question HTML and ISO times into the short strings that lists show.
 * Stripping is a chain of replacements on one string, in which the order matters because later
 * patterns match characters that earlier ones must still find. Questions lose their HTML tags
 * first and then go through the same chain.
 */
#include "app/modules/discussion/store/discussion_preview_text.h"

#include <QRegularExpression>

namespace discussion_preview_text {

namespace {

QString replaced(QString text, const char* pattern, const QString& with, QRegularExpression::PatternOptions options = {}) {
    return text.replace(QRegularExpression(QString::fromUtf8(pattern), options), with);
}

}  // namespace

QString stripMarkdown(const QString& markdown) {
    if (markdown.isEmpty()) return markdown;
    QString s = markdown;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pattern option lets \w match letters of any script, so a word after ⊘ is not cut at its
    // first non-ASCII letter.
    for (const char* marker : {"@@([^@]+)@@", "%%([^%]+)%%", "##([^#\\s]+(?:[^#]*[^#\\s])?)##", "~([^~]+)~", "⊘(\\w+)"})
        s = replaced(s, marker, QStringLiteral("\\1"), QRegularExpression::UseUnicodePropertiesOption);
    // Matched line by line, so "^" is each line's start; spaces and tabs only, as \s would
    // also eat the line breaks the preview keeps and join a heading to the line above it.
    const auto lines = QRegularExpression::MultilineOption;
    s = replaced(s, "^[ \\t]*#{1,6}[ \\t]+", QString(), lines);
    s = replaced(s, "^[ \\t]*([-*+]|\\d+\\.|>)[ \\t]+", QString(), lines);
    // The fence must go before the single backticks do, or its language name would stay behind as
    // text.
    s = replaced(s, "^```.*?$", QString(), lines);
    s = replaced(s, "\\*{1,3}", QString());
    s = replaced(s, "_{1,3}", QString());
    s.remove(QLatin1Char('`'));
    static const QRegularExpression image(QStringLiteral("!\\[([^\\]]*)\\]\\([^\\)]+\\)"));
    // Images go before links, since the link pattern would also match inside "![alt](address)" and
    // leave "!alt". The search resumes at the replaced spot, whose length has changed.
    for (auto m = image.match(s); m.hasMatch(); m = image.match(s, m.capturedStart())) {
        const QString alt = m.captured(1);
        s.replace(m.capturedStart(), m.capturedLength(), alt.isEmpty() ? QStringLiteral("[image]") : alt);
    }
    s = replaced(s, "\\[([^\\]]+)\\]\\([^\\)]+\\)", QStringLiteral("\\1"));
    s = replaced(s, "[ \\t]+", QStringLiteral(" "));
    return s.trimmed();
}

QString relativeTime(const QString& iso, const QDateTime& now) {
    QDateTime then = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!then.isValid()) then = QDateTime::fromString(iso, Qt::ISODate);
    if (!then.isValid()) return {};
    const qint64 seconds = then.secsTo(now);
    if (seconds < 60) return QStringLiteral("now");
    const qint64 minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    if (minutes < 60) return QString::number(minutes) + QLatin1Char('m');
    if (hours < 24) return QString::number(hours) + QLatin1Char('h');
    if (days < 7) return QString::number(days) + QLatin1Char('d');
    // Weeks are the largest unit: 45 days read "6w".
    return QString::number(days / 7) + QLatin1Char('w');
}

QString plainQuestion(const QString& cached) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = cached;
    // A space takes the tag's place so that words on both sides of it don't run together;
    // simplified() later collapses the extra blanks and line breaks.
    plain.replace(tag, QStringLiteral(" "));
    return stripMarkdown(plain).simplified();
}

}  // namespace discussion_preview_text
