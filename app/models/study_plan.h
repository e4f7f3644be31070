#pragma once
#include "app/core/app_export.h"
// The AI study plan of the MCQ review, with its items. Other features have study plans of their
// own under the same names, hence the namespace.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace study_plan {

// One task of the plan. Read leniently; never fails.
struct APP_EXPORT StudyPlanItem {
    QString id;  // "_id", sent back when the item's status changes
    qint64 dayOffset = 0;
    std::optional<QDateTime> date;
    QString kind;
    QString title;
    QString description;
    QString topic;
    qint64 estimatedMinutes = 30;
    QString status = QStringLiteral("pending");  // "pending" or "completed"

    static StudyPlanItem fromJson(const Json& json);
};

// The active plan. Fails to read only when "items" is present and not a list, or holds an element
// that is not an object.
struct APP_EXPORT StudyPlan {
    QList<StudyPlanItem> items;
    QString id;
    QDateTime examDate;  // the reading time when missing or unreadable
    qint64 dailyTimeBudgetMinutes = 60;
    qint64 totalDays = 0;
    qint64 completedCount = 0;
    qint64 pendingCount = 0;
    QString status = QStringLiteral("active");

    // readingTime stands in for a missing exam date; callers with the app clock pass its "now".
    static StudyPlan fromJson(const Json& json, const QDateTime& readingTime);
    static StudyPlan fromJson(const Json& json);
};

}  // namespace study_plan
