#include "app/modules/recall/store/recall_answer.h"

#include <QRegularExpression>
#include <cmath>

namespace recall_answer {

QString rapidFireNormalize(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("[\\s\\x{00A0}]+"));
    QString s = text.toLower();
    s.replace(spaces, QStringLiteral(" "));
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : s) {
        const bool ascii = c.unicode() < 128 && (c.isLetterOrNumber());
        if (ascii || c == QLatin1Char('_') || c == QLatin1Char('%') || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QChar(0x2013) ||
            c == QLatin1Char('-') || c.isSpace())
            kept.append(c);
    }
    return kept.trimmed();
}

QString plainNormalize(const QString& text) {
    QString s = text.toLower();
    for (QChar& c : s) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')) c = QLatin1Char(' ');
    }
    return s.trimmed();
}

bool rapidFireCorrect(const QString& typed, const QString& expected, bool timedOut) {
    if (timedOut) return false;
    const QString a = rapidFireNormalize(typed);
    const QString b = rapidFireNormalize(expected);
    if (a.isEmpty()) return false;
    // Deliberately lenient both ways and with no minimum length: under a few seconds' pressure
    // "b12" for "Vitamin B12" or "5" for "5%" is the recall the drill asks for.
    return a.contains(b) || b.contains(a);
}

bool fillBlankMatches(const QString& typed, const QString& expected) {
    if (expected.isEmpty() || typed.trimmed().isEmpty()) return false;
    const QString a = plainNormalize(typed);
    const QString b = plainNormalize(expected);
    return a == b || (a.size() >= 3 && b.contains(a)) || a.contains(b);
}

bool cellMatches(const QString& typed, const QString& expected) {
    const QString a = plainNormalize(typed);
    const QString b = plainNormalize(expected);
    if (b.isEmpty()) return true;
    if (a.isEmpty()) return false;
    return a == b || (a.size() >= 3 && b.contains(a));
}

bool conceptMatches(const QString& typed, const QString& expected) {
    if (cellMatches(typed, expected)) return true;
    const QString a = plainNormalize(typed);
    const QString b = plainNormalize(expected);
    return !a.isEmpty() && b.size() >= 3 && a.contains(b);
}

int percentOf(int correct, int total) {
    if (total <= 0) return 0;
    return int(std::round(double(correct) * 100.0 / double(total)));
}

Verdict fromPercent(int percent) {
    if (percent >= 80) return {VozazaRating::good, true};
    if (percent >= 50) return {VozazaRating::hard, false};
    return {VozazaRating::again, false};
}

Verdict fromTeach(bool passed, int score) {
    if (passed) return {score >= 90 ? VozazaRating::easy : VozazaRating::good, true};
    return {score >= 30 ? VozazaRating::hard : VozazaRating::again, false};
}

bool correctFor(VozazaRating rating) { return rating != VozazaRating::again; }

}  // namespace recall_answer
