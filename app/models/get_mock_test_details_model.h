#pragma once
#include "app/core/app_export.h"
// The number of mock exams.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The mock-test details reply.
struct APP_EXPORT GetMockTestDetailsModel {
    std::optional<qint64> examCounts;

    static GetMockTestDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
