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

// Whether the typed text is the expected figure, with its unit or with it left off: "75" and
// "75 /MIN" for "75/min", "4.5" for "4.5 hours". The shortest inside text the blank takes is three
// characters, so that a letter or two cannot pass for a word; a figure is never a fragment of a
// word, and its unit is what the sentence around the blank already says.
static bool sameFigure(const QString& typed, const QString& expected) {
    static const QRegularExpression figure(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]+)?)(.*)$"));
    const QRegularExpressionMatch want = figure.match(expected);
    const QRegularExpressionMatch got = figure.match(typed);
    if (!want.hasMatch() || !got.hasMatch()) return false;
    const auto number = [](QString n) { return n.replace(QLatin1Char(','), QLatin1Char('.')); };
    const auto unit = [](const QString& rest) { return plainNormalize(rest).remove(QLatin1Char(' ')); };
    const QString wantUnit = unit(want.captured(2));
    if (wantUnit.isEmpty() || wantUnit.front().isDigit() || number(got.captured(1)) != number(want.captured(1))) return false;
    const QString gotUnit = unit(got.captured(2));
    return gotUnit.isEmpty() || gotUnit == wantUnit;
}

bool fillBlankMatches(const QString& typed, const QString& expected) {
    if (expected.isEmpty() || typed.trimmed().isEmpty()) return false;
    const QString a = plainNormalize(typed);
    const QString b = plainNormalize(expected);
    return a == b || (a.size() >= 3 && b.contains(a)) || a.contains(b) || sameFigure(typed, expected);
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
