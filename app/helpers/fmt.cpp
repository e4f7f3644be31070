/*
 * Formats marks, percentages, counts and ages as short label text. The marks and pointPercent
 * share one shortest-form conversion, while compactInt picks a unit by magnitude and leaves the
 * digits to scaled. Values that are not finite read as zero instead of printing "nan" or "inf".
 */
#include "app/helpers/fmt.h"

#include <QLocale>
#include <cmath>

#include "app/helpers/clock.h"
#include "app/helpers/wording.h"

namespace {

// n / unit with one decimal, or none when n is a whole number of units.
QString scaled(qint64 n, qint64 unit, const char* suffix, bool alwaysDecimal) {
    // Wholeness is tested on the integer, not on the rounded text: 2000 gives "2K", but 1999
    // rounds to "2.0K" and keeps its decimal.
    const bool whole = n % unit == 0;
    const double value = double(n) / double(unit);
    const QString digits = (whole && !alwaysDecimal) ? QString::number(n / unit) : QString::number(value, 'f', 1);
    return digits + QLatin1String(suffix);
}

// The shortest text that reads back as `value`, with no exponent for the figures shown here.
QString shortest(double value) {
    // Negative zero compares equal to 0, so it leaves here without its minus sign.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

QString Fmt::marks(double value) { return shortest(value); }

QString Fmt::signedMarks(double value) {
    const QString digits = shortest(value);
    return value > 0 ? QLatin1Char('+') + digits : digits;
}

QString Fmt::wholePercent(double value) { return std::isfinite(value) ? QString::number(qint64(std::round(value))) : QStringLiteral("0"); }

QString Fmt::pointPercent(double value) {
    const QString digits = shortest(value);
    // The decimal is added to the text, so no digit of the value is rounded away.
    return digits.contains(QLatin1Char('.')) ? digits : digits + QStringLiteral(".0");
}

QString Fmt::compactInt(qint64 n) {
    // The magnitude only selects the unit; n itself is formatted, so -1500 gives "-1.5K".
    const qint64 a = n < 0 ? -n : n;
    if (a < 1000) return QString::number(n);
    if (a < 1'000'000) return scaled(n, 1000, "K", false);
    if (a < 1'000'000'000) return scaled(n, 1'000'000, "M", false);
    return scaled(n, 1'000'000'000, "B", true);
}

QString Fmt::relativeTime(const QDateTime& time) { return relativeTime(time, Clock::now()); }

QString Fmt::relativeTime(const QDateTime& time, const QDateTime& now) {
    const qint64 seconds = time.secsTo(now);
    // A time later than now gives a negative difference and also lands here. The divisions below
    // drop the remainder: 119 seconds read "1m ago".
    if (seconds < 30) return QStringLiteral("Just now");
    if (seconds < 60) return QString::number(seconds) + QStringLiteral("s ago");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    const QLocale c = QLocale::c();
    const QDate date = time.toLocalTime().date();
    // Both years are taken in local time, so the year appears by the user's calendar. The C locale
    // keeps month names in English whatever the system language.
    return date.year() == now.toLocalTime().date().year() ? c.toString(date, QStringLiteral("d MMM"))
                                                          : c.toString(date, QStringLiteral("d MMM yyyy"));
}

QString Fmt::count(qint64 n, const QString& singular, const QString& plural) { return Wording::count(n, singular, plural); }
