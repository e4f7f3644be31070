/*
 * Turns millisecond spans and date-times into short English texts, and reads attempt times back
 * from text. Both countdowns share `split` and differ in how they write the seconds beside
 * minutes. The clock texts share one C-locale formatter; all but `glance` convert to local time
 * first, so a caller chooses by whether the local or the written time is wanted.
 */
#include "app/modules/mock_catalogue/store/mock_time_text.h"

#include <QLocale>

#include "app/helpers/exam_duration.h"

namespace mock_time_text {

namespace {
struct Parts {
    qint64 days, hours, minutes, seconds;
};
// Cuts to whole seconds, so 1,999 ms counts as 1 s. Each part is what the larger ones leave over:
// 93,784 s gives 1 day, 2 hours, 3 minutes and 4 seconds.
Parts split(qint64 ms) {
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    return {total / 86'400, total / 3'600 % 24, total / 60 % 60, total % 60};
}
// Month and weekday names do not follow the machine's language: the screens are in English.
QString inC(const QDateTime& at, const char* format) { return QLocale::c().toString(at, QString::fromUtf8(format)); }
}  // namespace

QString scheduleCountdown(qint64 ms) {
    const Parts p = split(ms);
    const qint64 totalHours = std::max<qint64>(0, ms) / 3'600'000;
    // From a day up the minutes are dropped: 1 day, 0 hours and 50 minutes reads "1d".
    if (p.days >= 1) return p.hours >= 1 ? QStringLiteral("%1d %2h").arg(p.days).arg(p.hours) : QStringLiteral("%1d").arg(p.days);
    if (totalHours < 1) {
        if (p.minutes < 1) return QStringLiteral("%1s").arg(p.seconds);
        return QStringLiteral("%1m %2s").arg(p.minutes).arg(p.seconds, 2, 10, QLatin1Char('0'));
    }
    return p.minutes >= 1 ? QStringLiteral("%1h %2m").arg(p.hours).arg(p.minutes) : QStringLiteral("%1h").arg(p.hours);
}

QString remaining(qint64 ms) {
    const Parts p = split(ms);
    if (p.days >= 1) return p.hours >= 1 ? QStringLiteral("%1d %2h").arg(p.days).arg(p.hours) : QStringLiteral("%1d").arg(p.days);
    if (p.hours >= 1) return p.minutes >= 1 ? QStringLiteral("%1h %2m").arg(p.hours).arg(p.minutes) : QStringLiteral("%1h").arg(p.hours);
    if (p.minutes < 1) return QStringLiteral("%1s").arg(p.seconds);
    return p.seconds >= 1 ? QStringLiteral("%1m %2s").arg(p.minutes).arg(p.seconds) : QStringLiteral("%1m").arg(p.minutes);
}

QString wallClock(const QDateTime& at) { return inC(at.toLocalTime(), "MMM d, HH:mm"); }
QString wallClock(const QDateTime& at, const QDateTime& now) {
    // Years are compared in local time, since a moment late on 31 December UTC may already fall in
    // the next year here.
    const QDateTime local = at.toLocalTime();
    if (local.date().year() == now.toLocalTime().date().year()) return wallClock(at);
    return inC(local, "MMM d yyyy, HH:mm");
}
QString wallClockShort(const QDateTime& at) { return inC(at.toLocalTime(), "ddd h:mm AP"); }
QString dayMonthTime(const QDateTime& at) { return inC(at.toLocalTime(), "d MMM HH:mm"); }
QString glance(const QDateTime& at) { return inC(at, "d MMM · h:mm AP"); }

QString humanDuration(const QString& hhmmss) { return ExamDuration::limitText(hhmmss); }

std::optional<QDateTime> parseAttemptTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QDateTime at = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!at.isValid()) {
        QString spaced = trimmed;
        const qsizetype space = spaced.indexOf(QLatin1Char(' '));
        // Just the first space is changed; a text that still does not read gives none.
        if (space >= 0) spaced[space] = QLatin1Char('T');
        at = QDateTime::fromString(spaced, Qt::ISODateWithMs);
    }
    if (!at.isValid()) return std::nullopt;
    return at;
}

}  // namespace mock_time_text
