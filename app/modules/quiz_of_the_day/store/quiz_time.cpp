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
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3) return std::nullopt;
    // Twelve digits a part is far past any quiz and keeps the sum clear of overflow. A sign is
    // refused: a negative length would end the attempt before it starts. ASCII digits only, as
    // the wire writes them (other scripts' digits would read as zero).
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        const QString part = parts.at(i).trimmed();
        if (!digits.match(part).hasMatch()) return std::nullopt;
        total = total * 60 + part.toLongLong();
    }
    return total;
}

}  // namespace quiz_time

namespace quiz_time {

QString wireTime(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

std::optional<AttemptTimes> attemptTimes(const QDateTime& start, const QString& duration) {
    const std::optional<qint64> length = parseHms(duration);
    if (!length) return std::nullopt;
    const QDateTime end = start.addSecs(*length);
    if (!end.isValid() || end.date().year() > 9999) return std::nullopt;
    return AttemptTimes{wireTime(start), wireTime(end)};
}

QString markText(double mark) { return QString::number(mark, 'g', 15); }

}  // namespace quiz_time
