#include "app/modules/bookmark_tests/store/bookmark_durations.h"

#include <algorithm>

#include <QStringList>

#include "app/helpers/exam_duration.h"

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

// One part of a timed length, read strictly.
enum class PartReading { number, negative, unreadable, tooLong };
PartReading readTimedPart(const QString& part, qint64& value) {
    QString digits = part.trimmed();
    value = 0;
    if (digits.isEmpty()) return PartReading::number;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative) digits.remove(0, 1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) return PartReading::unreadable;
    if (negative) return PartReading::negative;
    // Twelve digits are already far beyond any clock, and stay clear of overflow.
    if (digits.size() > 12) return PartReading::tooLong;
    value = digits.toLongLong();
    return PartReading::number;
}

}  // namespace

bookmark_durations::TimedLength bookmark_durations::timedLength(const QString& duration) {
    const QString text = duration.trimmed();
    if (text.isEmpty()) return {std::nullopt, {}, kNoTimeSet};
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 3) return {std::nullopt, {}, kUnreadableTime};
    // A plain number is minutes; "H:M[:S]" is hours, minutes and seconds.
    const QList<qint64> units = parts.size() == 1 ? QList<qint64>{60} : QList<qint64>{3600, 60, 1}.mid(0, parts.size());
    QList<qint64> values;
    bool negative = false;
    bool tooLong = false;
    for (const QString& part : parts) {
        qint64 v = 0;
        switch (readTimedPart(part, v)) {
        case PartReading::unreadable: return {std::nullopt, {}, kUnreadableTime};
        case PartReading::negative: negative = true; break;
        case PartReading::tooLong: tooLong = true; break;
        case PartReading::number: break;
        }
        values << v;
    }
    if (negative) return {std::nullopt, {}, kNegativeTime};
    if (tooLong) return {std::nullopt, {}, kTooLongTime};
    const qint64 minutes = values[0] * units[0] / 60 + (values.size() > 1 ? values[1] : 0);
    if (minutes * 60 > ExamDuration::kLongestSeconds) return {std::nullopt, {}, kTooLongTime};
    const QString clock = examTimeText(text, int(minutes));
    if (!ExamDuration::limitSeconds(clock)) return {std::nullopt, {}, kTooLongTime};
    return {int(minutes), clock, {}};
}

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
