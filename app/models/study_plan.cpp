/*
 * Reads a study plan and its items, replacing missing values with defaults so that screens seldom
 * meet an empty optional. The plan reader hands the item list to the item reader, and only the
 * item's date can stay empty.
 */
#include "app/models/study_plan.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

namespace study_plan {

StudyPlanItem StudyPlanItem::fromJson(const Json& json) {
    StudyPlanItem m;
    m.id = json_kit::textOr(valueAt(json, "_id"), QString());
    m.dayOffset = json_kit::lenientIntOr(valueAt(json, "day_offset"), 0);
    m.date = json_kit::lenientDate(valueAt(json, "date"));
    m.kind = json_kit::textOr(valueAt(json, "kind"), QString());
    m.title = json_kit::textOr(valueAt(json, "title"), QString());
    m.description = json_kit::textOr(valueAt(json, "description"), QString());
    m.topic = json_kit::textOr(valueAt(json, "topic"), QString());
    // The fallbacks of 30 here and "pending" below repeat the member initialisers in the header;
    // change both together.
    m.estimatedMinutes = json_kit::lenientIntOr(valueAt(json, "estimated_minutes"), 30);
    m.status = json_kit::textOr(valueAt(json, "status"), QStringLiteral("pending"));
    return m;
}

StudyPlan StudyPlan::fromJson(const Json& json, const QDateTime& readingTime) {
    StudyPlan m;
    // A plan without "items" gets an empty list, not a failure.
    m.items = json_kit::modelList<StudyPlanItem>(json, "items").value_or(QList<StudyPlanItem>());
    m.id = json_kit::textOr(valueAt(json, "_id"), QString());
    // Unlike an item's date, this one is always filled.
    m.examDate = json_kit::lenientDate(valueAt(json, "exam_date")).value_or(readingTime);
    m.dailyTimeBudgetMinutes = json_kit::lenientIntOr(valueAt(json, "daily_time_budget_minutes"), 60);
    m.totalDays = json_kit::lenientIntOr(valueAt(json, "total_days"), 0);
    m.completedCount = json_kit::lenientIntOr(valueAt(json, "completed_count"), 0);
    m.pendingCount = json_kit::lenientIntOr(valueAt(json, "pending_count"), 0);
    m.status = json_kit::textOr(valueAt(json, "status"), QStringLiteral("active"));
    return m;
}

// Takes the system clock on each call, so two reads of a plan without an exam date can give
// different dates.
StudyPlan StudyPlan::fromJson(const Json& json) { return fromJson(json, QDateTime::currentDateTime()); }

}  // namespace study_plan
