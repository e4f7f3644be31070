/*
 * Turns entry fields, pattern lists and raw values into the short texts and numbers shown on
 * screen. The functions keep no state and take the current time from the caller, so the same input
 * gives the same result. The stale check and the last-seen text both rest on daysSinceSeen, so
 * they agree on an entry's age.
 */
#include "app/modules/error_book/store/error_card_rules.h"

#include <algorithm>
#include <cmath>

namespace error_card_rules {

QString streakGlyph(const ErrorBookEntry& entry) {
    // Graduation is tested first, so the streak no longer matters once it is set.
    if (entry.isGraduated) return QStringLiteral("🎓");
    if (entry.retryStreak >= 2) return QStringLiteral("●●○");
    if (entry.retryStreak == 1) return QStringLiteral("●○○");
    return QStringLiteral("○○○");
}

QString sourceLabel(const QString& sourceType) {
    if (sourceType == QLatin1String("mock")) return QStringLiteral("🏆 Mock");
    if (sourceType == QLatin1String("mcq_bank")) return QStringLiteral("📚 MCQ Bank");
    if (sourceType == QLatin1String("quiz")) return QStringLiteral("⚡ Quiz");
    if (sourceType == QLatin1String("manual")) return QStringLiteral("✋ Added");
    return sourceType;
}

std::optional<qint64> daysSinceSeen(const ErrorBookEntry& entry, const QDateTime& now) {
    // The creation date counts only while there is no valid retry date.
    const QDateTime seen = entry.lastRetriedAt.isValid() ? entry.lastRetriedAt : entry.createdAt;
    if (!seen.isValid()) return std::nullopt;
    // Whole periods of 24 hours, truncated, whatever the calendar days in between.
    return seen.msecsTo(now) / (24LL * 3600 * 1000);
}

bool isStale(const ErrorBookEntry& entry, const QDateTime& now) {
    const std::optional<qint64> days = daysSinceSeen(entry, now);
    // An age of 13 days 23 hours truncates to 13 and is not stale yet; an entry without dates is
    // not stale either.
    return days && *days > 13;
}

QString lastRetriedText(const ErrorBookEntry& entry, const QDateTime& now) {
    const std::optional<qint64> days = daysSinceSeen(entry, now);
    if (!days) return QStringLiteral("—");
    if (*days == 0) return QStringLiteral("today");
    if (*days == 1) return QStringLiteral("1d ago");
    // Months are blocks of 30 days: 59 days gives "1mo ago", 60 gives "2mo ago".
    if (*days >= 30) return QString::number(*days / 30) + QStringLiteral("mo ago");
    return QString::number(*days) + QStringLiteral("d ago");
}

int masteredPercent(double fraction) { return int(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0 + 0.5)); }

int insightPatternIndex(const QList<ErrorPatternCard>& patterns) {
    // Severity is the outer loop, so a "high" in last place still beats a "medium" at index 0.
    for (const char* severity : {"high", "medium"})
        for (int i = 0; i < patterns.size(); ++i)
            if (patterns.at(i).severity == QLatin1String(severity)) return i;
    return patterns.isEmpty() ? -1 : 0;
}

QString humanWhen(const QString& isoInstant, const QDateTime& now) {
    const QDateTime at = QDateTime::fromString(isoInstant, Qt::ISODateWithMs);
    const QDateTime when = at.isValid() ? at : QDateTime::fromString(isoInstant, Qt::ISODate);
    if (!when.isValid()) return {};
    // Each unit truncates: 59 seconds reads "0m ago" and 47 hours "1d ago".
    const qint64 minutes = when.secsTo(now) / 60;
    if (minutes < 60) return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours > 23) return QString::number(hours / 24) + QStringLiteral("d ago");
    return QString::number(hours) + QStringLiteral("h ago");
}

QString stemPreview(const QString& text) {
    // A text of exactly 110 stays whole; a longer one becomes 111 with the ellipsis.
    if (text.size() <= 110) return text;
    return text.left(110) + QStringLiteral("…");
}

}  // namespace error_card_rules
