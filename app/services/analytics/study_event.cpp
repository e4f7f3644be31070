/*
 * Derives an event's duration and day and turns the event into the values of one table row, with
 * the times as UTC text but the day in local time.
 */
#include "app/services/analytics/study_event.h"

namespace {

std::string utcText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

}  // namespace

qint64 StudyEvent::durationSec() const { return start.msecsTo(end) / 1000; }

QString StudyEvent::isoDay() const {
    const QDate day = start.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

Json StudyEvent::toRowMap() const {
    Json row = Json::object();
    row["kind"] = kind.toStdString();
    row["content_type"] = contentType.toStdString();
    row["content_id"] = contentId.toStdString();
    row["started_at"] = utcText(start);
    row["ended_at"] = utcText(end);
    row["duration_sec"] = durationSec();
    row["iso_day"] = isoDay().toStdString();
    // Stored as text; metadata that is not an object, such as null or a list, becomes {}.
    row["metadata_json"] = (metadata.is_object() ? metadata : Json::object()).dump();
    row["synced"] = 0;
    return row;
}
