#pragma once
#include "app/core/app_export.h"
// A query a student raised about a question of a solution report.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The query record the server returns (the same keys as a mock query).
struct APP_EXPORT CreateQuerySolutionReportModel {
    std::optional<bool> isSolveQuery;
    std::optional<QString> sId;
    std::optional<QString> userId;
    std::optional<QString> questionId;
    std::optional<QString> query;
    std::optional<QString> createdAt;

    static CreateQuerySolutionReportModel fromJson(const Json& json);
    Json toJson() const;
};
