#pragma once
#include "app/core/app_export.h"
// A topic of the MCQ bank.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A topic of the MCQ bank. "examCount" and "isCompleted" are required.
struct APP_EXPORT TestTopicModel {
    std::optional<qint64> id;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryId;
    std::optional<QString> description;
    std::optional<qint64> examCount;
    std::optional<bool> isCompleted;
    std::optional<qint64> userExamCount;
    std::optional<qint64> questionCount;
    std::optional<qint64> practiceAnswersCount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> sid;
    std::optional<bool> isAttempt;
    std::optional<qint64> AllTestCount;

    static TestTopicModel fromJson(const Json& json);
    Json toJson() const;
};
