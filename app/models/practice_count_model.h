#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// How many questions each practice mode of a test offers.
struct APP_EXPORT PracticeCountModel {
    std::optional<qint64> attempted;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> notVisited;
    std::optional<qint64> bookmarkCount;

    static PracticeCountModel fromJson(const Json& json);
    Json toJson() const;
};
