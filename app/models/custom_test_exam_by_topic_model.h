/*
 * Declares one test that can feed a custom test, with its limits, its attempt state and the ids of
 * the topic, chapter and subject above it.
 */
#pragma once
#include "app/core/app_export.h"
// One source test of a topic in the custom-test pool.
#include "app/models/json_kit.h"

struct APP_EXPORT CustomTestExamByTopicModel {
    std::optional<QString> sId;
    std::optional<QString> examName;
    std::optional<QString> timeDuration;
    std::optional<qint64> questionCount;
    // Optional, so a count that was not sent stays distinct from 0 attempts left.
    std::optional<qint64> remainingAttempts;
    std::optional<bool> isAttempt;
    std::optional<bool> isGivenTest;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;

    static CustomTestExamByTopicModel fromJson(const Json& json);
    Json toJson() const;
};
