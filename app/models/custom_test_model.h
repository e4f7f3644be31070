#pragma once
#include "app/core/app_export.h"
// The server's reply to creating a custom test.
#include "app/models/json_kit.h"

struct APP_EXPORT CustomTestModel {
    std::optional<QString> sId;
    std::optional<QString> testName;
    std::optional<QString> description;  // "Description"
    std::optional<QString> timeDuration;
    std::optional<Json> numberOfQuestions;  // "NumberOfQuestions"
    std::optional<Json> marksAwarded;
    std::optional<Json> marksDeducted;
    std::optional<Json> attempt;
    std::optional<QStringList> questionId;
    std::optional<QList<Json>> category;
    std::optional<QList<Json>> subcategory;
    std::optional<QList<Json>> topic;
    std::optional<QList<Json>> exam;
    std::optional<QString> userId;
    // A refused create carries the server's message here ("err"."message" or "message").
    std::optional<QString> errorMessage;

    static CustomTestModel fromJson(const Json& json);
    Json toJson() const;
};
