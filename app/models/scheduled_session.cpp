/*
 * Builds a scheduled session from Json, with a fallback for nearly every odd value. The day list
 * is the strict part: daysOf throws when it is present but not an array. The other fallbacks match
 * the member defaults in the header and must stay equal to them.
 */
#include "app/models/scheduled_session.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

namespace {

// Gives one entry per array element, in order and with duplicates kept: [1, 2.9, "3", null]
// becomes 1, 2, 3, 0. An unreadable day is therefore kept as 0, not dropped.
QList<qint64> daysOf(const Json& json) {
    const Json& value = valueAt(json, "days_of_week");
    QList<qint64> days;
    // A missing or null key means no days, so this must precede the array check, which would throw
    // on null.
    if (value.is_null()) return days;
    if (!value.is_array()) throw json_kit::ModelReadError("days_of_week", "array", json_kit::kindName(value));
    for (const Json& day : value) {
        if (day.is_number()) days.append(json_kit::lenientIntOr(day, 0));
        else days.append(json_kit::parseIntegerText(json_kit::textOr(day, QString())).value_or(0));
    }
    return days;
}

}  // namespace

ScheduledSession ScheduledSession::fromJson(const Json& json) {
    ScheduledSession m;
    m.daysOfWeek = daysOf(json);
    m.id = json_kit::textOr(valueAt(json, "_id"), QString());
    m.kind = json_kit::textOr(valueAt(json, "kind"), QStringLiteral("topic_deep_dive"));
    m.topic = json_kit::textOr(valueAt(json, "topic"), QString());
    m.timeOfDay = json_kit::textOr(valueAt(json, "time_of_day"), QStringLiteral("19:00"));
    m.timezone = json_kit::textOr(valueAt(json, "timezone"), QStringLiteral("Asia/Kolkata"));
    m.nextRunAt = json_kit::lenientDate(valueAt(json, "next_run_at"));
    m.lastRunAt = json_kit::lenientDate(valueAt(json, "last_run_at"));
    m.totalRuns = json_kit::lenientIntOr(valueAt(json, "total_runs"), 0);
    m.estimatedMinutes = json_kit::lenientIntOr(valueAt(json, "estimated_minutes"), 15);
    m.notifyViaPush = json_kit::notFalse(valueAt(json, "notify_via_push"));
    m.status = json_kit::textOr(valueAt(json, "status"), QStringLiteral("active"));
    return m;
}
