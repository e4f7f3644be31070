#include "app/modules/bookmark_tests/store/bookmark_durations.h"

#include <QStringList>

namespace {

// A part of a duration text as a whole number; 0 when empty or not a number.
qint64 bookmarkDurationPart(const QString& part) {
    bool ok = false;
    const qint64 n = part.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Hours × 60 + minutes of a ":" text, or the plain number; none when the text is not a number.
std::optional<qint64> bookmarkDurationTotal(const QString& duration) {
    const QString text = duration.trimmed();
    if (text.contains(QLatin1Char(':'))) {
        const QStringList parts = text.split(QLatin1Char(':'));
        return bookmarkDurationPart(parts.value(0)) * 60 + bookmarkDurationPart(parts.value(1));
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

QString bookmark_durations::convertMinutesToHHMMSS(qint64 minutes) {
    const qint64 m = std::max<qint64>(minutes, 0);
    return QStringLiteral("%1:%2:00").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

int bookmark_durations::practiceMinutes(const QString& duration) {
    const std::optional<qint64> total = bookmarkDurationTotal(duration);
    if (!total || *total <= 0) return 30;
    return int(std::min<qint64>(*total, 100'000));
}

std::optional<int> bookmark_durations::timedMinutes(const QString& duration) {
    const std::optional<qint64> total = bookmarkDurationTotal(duration);
    if (!total || *total <= 0) return std::nullopt;
    return int(std::min<qint64>(*total, 100'000));
}

QString bookmark_durations::examTimeText(const QString& duration, int minutes) {
    const QStringList parts = duration.trimmed().split(QLatin1Char(':'));
    QString text = convertMinutesToHHMMSS(minutes);
    if (parts.size() == 3) {
        bool ok = false;
        const int seconds = parts[2].trimmed().toInt(&ok);
        if (ok && seconds > 0 && seconds < 60) text.chop(2), text += QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QString bookmark_durations::localIso(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString bookmark_durations::timeTakenText(const QString& hms) {
    const QStringList parts = hms.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return QStringLiteral("-");
    qint64 values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok || values[i] < 0) return QStringLiteral("-");
    }
    const qint64 minutes = values[0] * 60 + values[1] + values[2] / 60;
    const qint64 seconds = values[2] % 60;
    if (minutes == 0) return QStringLiteral("%1 secs").arg(seconds);
    return QStringLiteral("%1 mins %2 secs").arg(minutes).arg(seconds);
}
