#pragma once
#include "app/core/app_export.h"
// One attempted exam of a category's report list.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The score is held as sent (integer or real).
class APP_EXPORT ReportByExamListModel {
public:
    std::optional<Json> score;
    std::optional<qint64> isAttemptcount;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> examName;
    std::optional<QString> declarationTime;
    std::optional<bool> isDeclaration;

    static ReportByExamListModel fromJson(const Json& json);
    Json toJson() const;
};
