/*
 * Turns notification models into the texts and order the list shows, and picks the body of the
 * screen around it. listFrom passes each model through from, which reads the time with parseTime
 * and words it with formatTimeLine, then sorts the result. No clock is read and no state is kept
 * here: the caller supplies today's date, so equal input gives equal rows.
 */
#include "app/modules/dashboard/view/notification_rows.h"

#include <QLocale>
#include <algorithm>

std::optional<QDateTime> NotificationRow::parseTime(const QString& iso) {
    const QString trimmed = iso.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid()) time = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    // A zone in the text means the server's clock is UTC; without one the time stands as written.
    if (time.timeSpec() != Qt::LocalTime) time = time.toUTC();
    // "2026-12-14T23:40:00+05:30" leaves here as 18:10 UTC and is later worded "14/12/2026 06:10
    // PM".
    return time;
}

QString NotificationRow::formatTimeLine(const QDateTime& time, const QDate& today) {
    // Fixed English markers: the app's texts are English whatever the machine's locale.
    const QLocale c = QLocale::c();
    const QString day = c.toString(time.date(), QStringLiteral("dd/MM/yyyy"));
    const QString clock = c.toString(time.time(), QStringLiteral("hh:mm AP"));
    if (day == c.toString(today, QStringLiteral("dd/MM/yyyy"))) return QStringLiteral("Today at ") + clock;
    return day + QLatin1Char(' ') + clock;
}

NotificationRow NotificationRow::from(const NotificationListModel& model, const QDate& today) {
    NotificationRow row;
    row.text = model.notification.value_or(QString());
    row.createdAt = parseTime(model.createdAt.value_or(QString()));
    if (row.createdAt) row.timeLine = formatTimeLine(*row.createdAt, today);
    return row;
}

QList<NotificationRow> NotificationRow::listFrom(const QList<NotificationListModel>& models, const QDate& today) {
    QList<NotificationRow> rows;
    rows.reserve(models.size());
    for (const NotificationListModel& m : models) rows.append(from(m, today));
    std::stable_sort(rows.begin(), rows.end(), [](const NotificationRow& a, const NotificationRow& b) {
        // With one time missing, the row that has a time goes first. Two rows without times
        // compare equal both ways, as a strict ordering requires, and the stable sort then leaves
        // them as they came.
        if (!a.createdAt || !b.createdAt) return a.createdAt.has_value() && !b.createdAt.has_value();
        return a.createdAt->toMSecsSinceEpoch() > b.createdAt->toMSecsSinceEpoch();
    });
    return rows;
}

NotificationsBody notificationsBody(bool isLoading, bool listEmpty, bool isConnected) {
    if (isLoading) return NotificationsBody::placeholder;
    if (listEmpty) return NotificationsBody::empty;
    if (!isConnected) return NotificationsBody::offline;
    return NotificationsBody::list;
}
