#pragma once
#include "app/core/app_export.h"
// A query a student raised about a mock question.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The query record the server returns.
struct APP_EXPORT CreateQueryMockModel {
    std::optional<bool> isSolveQuery;
    std::optional<QString> sId;
    std::optional<QString> userId;
    std::optional<QString> questionId;
    std::optional<QString> query;
    std::optional<QString> createdAt;

    static CreateQueryMockModel fromJson(const Json& json);
    Json toJson() const;
};
