/*
 * Reads date texts in several forms and writes times back as ISO text or in the live class form.
 * Each parser checks the whole text against a pattern before converting it, and gives none when it
 * does not match. parseStartTime chains the strict ISO reader and the live class reader, which
 * both answer in local time, while the lenient reader leaves a text with a zone in UTC.
 */
#include "app/models/model_time.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace model_time {

namespace {

// Qt's ISO reader wants "T" between date and time; the server sometimes sends a space.
QString normalisedIso(const QString& text) {
    QString s = text.trimmed();
    static const QRegularExpression spaced(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:)"));
    // Turns "2024-05-01 10:30" into "2024-05-01T10:30"; a space anywhere else stays and is refused
    // by the pattern in parseIso.
    s.replace(spaced, QStringLiteral("\\1T\\2"));
    return s;
}

}  // namespace

std::optional<QDateTime> parseIso(const QString& text) {
    const QString s = normalisedIso(text);
    if (s.isEmpty()) return std::nullopt;
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}(:?\\d{2})?)?)?$"));
    if (!shape.match(s).hasMatch()) return std::nullopt;
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid()) {
        const QDate day = QDate::fromString(s, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        // A clock change can skip midnight, so the first valid moment of the day is used, not a
        // fixed 00:00.
        t = day.startOfDay();
    }
    if (!t.isValid()) return std::nullopt;
    return t.toLocalTime();
}

std::optional<QDateTime> parseIsoLenient(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
        "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // A group that took no part in the match is empty and reads as 0, so a date alone gives
    // midnight.
    const auto number = [&m](int group) { return m.captured(group).toInt(); };
    // Fields roll over the way a calendar constructor does: start at 1 January and add the rest.
    const QDate day = QDate(number(1), 1, 1).addMonths(number(2) - 1).addDays(number(3) - 1);
    // "2024-02-30" is not refused: 1 January plus one month plus 29 days is 1 March.
    if (!day.isValid()) return std::nullopt;
    const QString fraction = (m.captured(7) + QStringLiteral("000")).left(3);
    // Hour 25 gives 90000000 ms, which the split below turns into 01:00 on the next day.
    const qint64 msecs = ((number(4) * 60LL + number(5)) * 60LL + number(6)) * 1000LL + fraction.toInt();
    const bool zoned = !m.captured(8).isEmpty();
    // Wall-clock fields, not elapsed time: a local time across a DST change keeps its clock reading.
    constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
    QDateTime t(day.addDays(msecs / kDayMs), QTime::fromMSecsSinceStartOfDay(int(msecs % kDayMs)),
                zoned ? Qt::UTC : Qt::LocalTime);
    if (!m.captured(9).isEmpty()) {
        const int offsetMinutes = number(10) * 60 + number(11);
        // A zone ahead of UTC shows the later clock, so 10:00+05:30 loses 330 minutes and becomes
        // 04:30 UTC.
        t = t.addSecs((m.captured(9) == QLatin1String("-") ? 1 : -1) * offsetMinutes * 60LL);
    }
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString toIsoUtc(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

QString toIsoLocal(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString toIsoWithOffset(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // Qt writes no offset for a plain local time, so the time is first given a fixed one.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

std::optional<QDateTime> parseLiveClassTime(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}) ([A-Za-z]{3}), (\\d{1,2}):(\\d{2}) ?([AaPp][Mm])$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    const int month = static_cast<int>(months.indexOf(m.captured(2).toLower())) + 1;
    const int hour12 = m.captured(3).toInt();
    const int minute = m.captured(4).toInt();
    // An unknown month name has index -1 and so arrives here as 0.
    if (month == 0 || hour12 < 1 || hour12 > 12 || minute > 59) return std::nullopt;
    const bool pm = m.captured(5).toLower() == QLatin1String("pm");
    // 12 AM gives 0, 12 PM gives 12 and 2 PM gives 14.
    const int hour = hour12 % 12 + (pm ? 12 : 0);
    const QDate day(kDefaultYear, month, m.captured(1).toInt());
    if (!day.isValid()) return std::nullopt;
    const QDateTime t(day, QTime(hour, minute), Qt::LocalTime);
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString formatLiveClassTime(const QDateTime& time) {
    // The C locale keeps the month names English, as parseLiveClassTime needs; the year is not
    // written.
    return QLocale::c().toString(time.toLocalTime(), QStringLiteral("d MMM, h:mm AP"));
}

std::optional<QDateTime> parseStartTime(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    if (auto iso = parseIso(text)) return iso;
    return parseLiveClassTime(text);
}

}  // namespace model_time
