/*
 * Turns numbers, times and dates into the short wordings the cards show, and builds their text
 * styles from the tokens. The functions keep no state, and the decimal ones all round through
 * fixed().
 */
#include "app/widgets/insight_cards/insight_format.h"

#include <QLocale>
#include <cmath>

namespace insight_format {

QString whole(double value) { return fixed(value, 0); }

QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    const double scale = std::pow(10.0, decimals);
    // std::round rounds halves away from zero; the small nudge keeps 0.35 (stored as 0.34999…)
    // reading 0.4 like the printed value suggests.
    const double scaled = value * scale;
    // The nudge follows the sign, so negative halves also move away from zero: -2.5 gives -3.
    const double rounded = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9)) / scale;
    return QString::number(rounded, 'f', decimals);
}

QString share(double percent) {
    const bool small = !std::isfinite(percent) || percent < 10;
    if (small && std::isfinite(percent)) return fixed(percent, 1) + QLatin1Char('%');
    if (!std::isfinite(percent)) return QStringLiteral("0.0%");
    return fixed(percent, 0) + QLatin1Char('%');
}

QString duration(qint64 ms) {
    // Rounding comes before the split into minutes, so 59,600 ms reads "1m0s" and not "60s".
    const qint64 s = qint64(std::round(double(ms) / 1000.0));
    if (s < 60) return QString::number(s) + QLatin1Char('s');
    return QStringLiteral("%1m%2s").arg(s / 60).arg(s % 60);
}

qint64 daysBetween(const QDateTime& then, const QDateTime& now) {
    // Counts spans of 24 hours, not calendar days: from 23:00 to 01:00 the next day is 0.
    const qint64 ms = then.msecsTo(now);
    return ms / 86'400'000;  // truncates towards zero: a moment in the future is day 0 or less
}

// The C locale keeps month names English whatever the user's language. The shift to local time
// comes before the date is taken, as it can change the day.
QString shortDate(const QDateTime& when) { return QLocale::c().toString(when.toLocalTime().date(), QStringLiteral("d MMM")); }

QString counted(qint64 n, const QString& noun) {
    // Only exactly 1 is singular, so 0 reads "0 attempts"; the plural is a plain "s".
    return QString::number(n) + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace insight_format

namespace insight_style {

TextStyle caption(const QObject* c, int weight, const QColor& color, double height) {
    return AppTokens::base(c, weight, 12, color, height);
}

TextStyle sized(const QObject* c, double size, int weight, const QColor& color, double height) {
    return AppTokens::base(c, weight, size, color, height);
}

}  // namespace insight_style
