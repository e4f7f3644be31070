#pragma once
#include "app/core/app_export.h"
// One exam of the user's list of all reports.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Marks are held as sent (integer or real).
class APP_EXPORT ReportListModel {
public:
    std::optional<QString> sId;
    std::optional<bool> negativeMarking;
    std::optional<QString> examName;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> timeDuration;
    std::optional<Json> marksDeducted;
    std::optional<Json> marksAwarded;
    std::optional<QString> createdAt;

    static ReportListModel fromJson(const Json& json);
    Json toJson() const;
};
