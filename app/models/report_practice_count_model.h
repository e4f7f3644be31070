/*
 * Declares the practice counts as optional integers: an unset count means the reply gave none,
 * which is different from a count of 0.
 */
#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// Counts of a finished practice attempt.
struct APP_EXPORT ReportPracticeCountModel {
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> notVisited;
    std::optional<qint64> bookmarkCount;
    std::optional<qint64> totalQuestions;

    static ReportPracticeCountModel fromJson(const Json& json);
    Json toJson() const;
};
