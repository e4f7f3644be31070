/*
 * Counts the calendar days from now to the countdown's target, giving none unless the result is at
 * least 1.
 */
#include "app/modules/unified_bookmarks/store/exam_digest_days.h"

namespace exam_digest_days {

std::optional<int> fromCountdown(const QVariantMap& countdown, const QDateTime& now) {
    const QString iso = countdown.value(QStringLiteral("target_iso")).toString().trimmed();
    if (iso.isEmpty()) return std::nullopt;
    QDateTime target = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!target.isValid()) target = QDateTime::fromString(iso, Qt::ISODate);
    if (!target.isValid()) return std::nullopt;
    // Dates are compared, not elapsed hours: 23:00 today to 08:00 tomorrow is 1 day.
    const qint64 days = now.toLocalTime().date().daysTo(target.toLocalTime().date());
    if (days < 1) return std::nullopt;
    return int(days);
}

}  // namespace exam_digest_days
