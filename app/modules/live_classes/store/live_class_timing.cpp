#include "app/modules/live_classes/store/live_class_timing.h"

#include <QLocale>

#include "app/helpers/clock.h"

namespace live_class_timing {

std::optional<QDateTime> parseStart(const std::optional<QString>& startTime) {
    if (!startTime || startTime->trimmed().isEmpty()) return std::nullopt;
    const QString text = startTime->trimmed();
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!iso.isValid()) iso = QDateTime::fromString(text, Qt::ISODate);
    if (!iso.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid()) iso = day.startOfDay();
    }
    if (iso.isValid()) return iso.toLocalTime();
    // The pattern has no year: the class is taken to be in the current year.
    const QLocale c = QLocale::c();
    QDateTime local = c.toDateTime(text, QStringLiteral("d MMM, h:mm AP"));
    if (!local.isValid()) return std::nullopt;
    local.setDate(QDate(Clock::now().toLocalTime().date().year(), local.date().month(), local.date().day()));
    return local;
}

QString formatStart(const std::optional<QString>& startTime) {
    const std::optional<QDateTime> start = parseStart(startTime);
    if (start) return QLocale::c().toString(*start, QStringLiteral("d MMM · h:mm AP"));
    return startTime.value_or(QString());
}

QString countdown(const QDateTime& start, const QDateTime& now) {
    const qint64 d = now.msecsTo(start);
    if (d < 0) return QStringLiteral("Starting now");
    const qint64 m = d / 60000;
    const qint64 h = d / 3600000;
    if (m < 1) return QStringLiteral("In <1 min");
    if (m < 60) return QStringLiteral("In %1 min").arg(m);
    if (h >= 24) return QStringLiteral("In %1d").arg(d / 86400000);
    const qint64 r = m - 60 * h;
    if (r == 0) return QStringLiteral("In %1h").arg(h);
    return QStringLiteral("In %1h %2m").arg(h).arg(r);
}

QString upcomingPill(const std::optional<QString>& startTime, const QDateTime& now) {
    const std::optional<QDateTime> start = parseStart(startTime);
    return start ? countdown(*start, now).toUpper() : QStringLiteral("UPCOMING");
}

}  // namespace live_class_timing
