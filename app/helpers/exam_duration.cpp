/*
 * Turns the server's time limit text into seconds, and into the short texts and refusals shown for
 * it. formedSeconds does the parsing; limitSeconds and tooLong then split its result at
 * kLongestSeconds, so no text can satisfy both. Text that satisfies neither is unreadable, which
 * is how limitText and startRefusal choose their wording.
 */
#include "app/helpers/exam_duration.h"

#include <algorithm>

#include <QStringList>

std::optional<qint64> ExamDuration::formedSeconds(const QString& timeText) {
    const QStringList parts = timeText.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (const QString& part : parts) {
        const QString digits = part.trimmed();
        // Twelve digits of hours are already far beyond any exam, and stay clear of overflow.
        const bool plain = !digits.isEmpty() && digits.size() <= 12 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        if (!plain) return std::nullopt;
        // Each step moves the sum up one unit: "01:30:00" gives 1, then 90, then 5400. Minutes and
        // seconds above 59 are carried over, so "00:90:00" is 5400 as well.
        total = total * 60 + digits.toLongLong();
    }
    return total;
}

std::optional<qint64> ExamDuration::limitSeconds(const QString& timeText) {
    const std::optional<qint64> seconds = formedSeconds(timeText);
    if (!seconds || *seconds > kLongestSeconds) return std::nullopt;
    return seconds;
}

bool ExamDuration::tooLong(const QString& timeText) {
    const std::optional<qint64> seconds = formedSeconds(timeText);
    return seconds && *seconds > kLongestSeconds;
}

QString ExamDuration::startRefusal(const QString& timeText) {
    // An empty result means the start may go ahead, and a blank limit counts as that.
    if (timeText.trimmed().isEmpty() || limitSeconds(timeText)) return {};
    return tooLong(timeText) ? kTooLongToStart : kCannotStart;
}

QString ExamDuration::spanText(qint64 seconds) {
    const qint64 s = std::max<qint64>(0, seconds);
    if (s < 60) return QStringLiteral("%1s").arg(s);
    const qint64 minutes = s / 60;
    if (minutes < 60) return QStringLiteral("%1m").arg(minutes);
    const qint64 rest = minutes % 60;
    // 3900 seconds are 65 minutes, giving "1h 5m".
    return rest == 0 ? QStringLiteral("%1h").arg(minutes / 60) : QStringLiteral("%1h %2m").arg(minutes / 60).arg(rest);
}

QString ExamDuration::limitText(const QString& timeText) {
    if (timeText.trimmed().isEmpty()) return {};
    const std::optional<qint64> seconds = limitSeconds(timeText);
    if (seconds) return spanText(*seconds);
    return tooLong(timeText) ? kTooLong : kUnreadable;
}
