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
        t = day.startOfDay();
    }
    if (!t.isValid()) return std::nullopt;
    return t.toLocalTime();
}

QString toIsoUtc(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

QString toIsoLocal(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString toIsoWithOffset(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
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
    if (month == 0 || hour12 < 1 || hour12 > 12 || minute > 59) return std::nullopt;
    const bool pm = m.captured(5).toLower() == QLatin1String("pm");
    const int hour = hour12 % 12 + (pm ? 12 : 0);
    const QDate day(kDefaultYear, month, m.captured(1).toInt());
    if (!day.isValid()) return std::nullopt;
    const QDateTime t(day, QTime(hour, minute), Qt::LocalTime);
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString formatLiveClassTime(const QDateTime& time) {
    return QLocale::c().toString(time.toLocalTime(), QStringLiteral("d MMM, h:mm AP"));
}

std::optional<QDateTime> parseStartTime(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    if (auto iso = parseIso(text)) return iso;
    return parseLiveClassTime(text);
}

}  // namespace model_time
