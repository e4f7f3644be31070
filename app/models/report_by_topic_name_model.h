/*
 * Declares the counts, name and time of one topic as optionals, so a count the reply lacks stays
 * unset and can be told from a real 0.
 */
#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The result of one topic in an attempt.
struct APP_EXPORT ReportByTopicNameModel {
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> skippedAnswers;
    std::optional<qint64> guessedAnswers;
    std::optional<qint64> totalQuestions;
    std::optional<QString> topicName;
    std::optional<QString> totalTime;

    static ReportByTopicNameModel fromJson(const Json& json);
    Json toJson() const;
};
