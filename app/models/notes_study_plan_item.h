#pragma once
#include "app/core/app_export.h"
// One task of the notes study plan of the day. Unlike the review plan's items of the same name it
// reads strictly: a value of the wrong kind fails the read, and "est_minutes" and "pageNo" take only
// whole JSON numbers (20.0 fails). Defaults apply when a key is missing or null.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace notes_study_plan_item {

struct APP_EXPORT StudyPlanItem {
    QString kind = QStringLiteral("read");  // "review" opens the daily notes review
    QString title;
    QString why;
    qint64 estMinutes = 20;
    std::optional<QString> contentId;
    std::optional<QString> contentUrl;
    std::optional<qint64> pageNo;

    static StudyPlanItem fromJson(const Json& json);
};

}  // namespace notes_study_plan_item
