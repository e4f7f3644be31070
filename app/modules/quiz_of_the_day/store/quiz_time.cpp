#include "app/modules/quiz_of_the_day/store/quiz_time.h"

#include <QRegularExpression>

namespace quiz_time {

QDateTime parseStart(const QString& iso) {
    // Qt reads a zone-less ISO text as local time, which is what the wire means by it.
    QDateTime at = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(iso.trimmed(), Qt::ISODate);
    return at;
}

Countdown countdownAt(const QDateTime& start, const QDateTime& now) {
    Countdown c;
    c.toStart = now < start;
    c.target = c.toStart ? start : start.addSecs(kWindowSeconds);
    c.remainingMs = now.msecsTo(c.target);
    return c;
}

Parts partsOf(qint64 ms) {
    const qint64 total = ms > 0 ? ms / 1000 : 0;
    return Parts{total / 3600, (total / 60) % 60, total % 60};
}

QString twoDigits(qint64 part) { return QString::number(part).rightJustified(2, QLatin1Char('0')); }

QString hms(qint64 ms) {
    const Parts p = partsOf(ms);
    return twoDigits(p.hours) + QLatin1Char(':') + twoDigits(p.minutes) + QLatin1Char(':') + twoDigits(p.seconds);
}

std::optional<qint64> parseHms(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,4}):([0-5]\\d):([0-5]\\d)$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
}

}  // namespace quiz_time

namespace quiz_time {

QString wireTime(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

std::optional<AttemptTimes> attemptTimes(const QDateTime& start, const QString& duration) {
    const std::optional<qint64> length = parseHms(duration);
    if (!length) return std::nullopt;
    return AttemptTimes{wireTime(start), wireTime(start.addSecs(*length))};
}

QString markText(double mark) { return QString::number(mark, 'g', 15); }

}  // namespace quiz_time
