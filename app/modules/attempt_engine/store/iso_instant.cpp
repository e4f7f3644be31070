/*
 * Converts moments between ISO text, QDateTime and a microsecond count with a UTC flag. QDateTime
 * resolves dates and zones but stops at milliseconds, so parse and toIso carry the last three
 * digits by hand. The flag decides whether clock fields are read and written as UTC or in the
 * system's local zone.
 */
#include "app/modules/attempt_engine/store/iso_instant.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "app/helpers/clock.h"

IsoInstant IsoInstant::fromDateTime(const QDateTime& time) {
    return IsoInstant(time.toMSecsSinceEpoch() * 1000, time.timeSpec() == Qt::UTC || time.timeSpec() == Qt::OffsetFromUTC);
}

IsoInstant IsoInstant::now() { return fromMs(Clock::nowMs()); }

std::optional<IsoInstant> IsoInstant::parse(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
        "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const auto number = [&m](int group) { return m.captured(group).toInt(); };
    // Groups that did not match convert to 0, so a bare date means midnight. Hour 24 is let
    // through and rolls over below.
    if (number(2) < 1 || number(2) > 12 || number(3) < 1 || number(3) > 31 || number(4) > 24 || number(5) > 59 ||
        number(6) > 59)
        return std::nullopt;
    const QDate day(number(1), number(2), number(3));
    if (!day.isValid()) return std::nullopt;
    // Six digits of the fraction are kept; more are cut, as the records never hold finer times.
    const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
    const qint64 micros = ((number(4) * 60LL + number(5)) * 60LL + number(6)) * 1'000'000LL + fraction.toLongLong();
    const bool zoned = !m.captured(8).isEmpty();
    // Wall-clock fields of the day (a local time keeps its clock reading across a DST change).
    const QDateTime midnight(day, QTime(0, 0), zoned ? Qt::UTC : Qt::LocalTime);
    if (!midnight.isValid()) return std::nullopt;
    constexpr qint64 kDayMicros = 86'400'000'000LL;
    // 24:30 is 88,200 seconds, which splits into one whole day and 1,800 seconds: 00:30 on the
    // next day.
    const QDateTime wholeDays = midnight.addDays(micros / kDayMicros);
    const qint64 rest = micros % kDayMicros;
    QDateTime atMs = QDateTime(wholeDays.date(), QTime::fromMSecsSinceStartOfDay(int(rest / 1000)), wholeDays.timeSpec());
    if (!atMs.isValid()) return std::nullopt;
    qint64 total = atMs.toMSecsSinceEpoch() * 1000 + rest % 1000;
    if (!m.captured(9).isEmpty()) {
        const qint64 offsetMinutes = number(10) * 60 + number(11);
        // The offset is subtracted to reach UTC: 18:30+05:30 is 330 minutes ahead and becomes
        // 13:00.
        total -= (m.captured(9) == QLatin1String("-") ? -1 : 1) * offsetMinutes * 60'000'000LL;
    }
    return IsoInstant(total, zoned);
}

QDateTime IsoInstant::toDateTime() const {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms(), Qt::UTC);
    return utc_ ? t : t.toLocalTime();
}

QString IsoInstant::toIso() const {
    const QDateTime t = toDateTime();
    QString text = t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    // Keeps the remainder positive before 1970, matching ms(), which rounds down: -1 microsecond
    // is millisecond -1 plus 999.
    const qint64 subMs = ((micros_ % 1000) + 1000) % 1000;
    if (subMs != 0) text += QStringLiteral("%1").arg(subMs, 3, 10, QLatin1Char('0'));
    if (utc_) text += QLatin1Char('Z');
    return text;
}
