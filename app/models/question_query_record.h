#pragma once
#include "app/core/app_export.h"
// The server's record of a query a student raised on a question of a custom test or of the daily
// quiz: both replies carry the same ten keys. Every key is optional; a value of another kind fails
// the read.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT QuestionQueryRecord {
    std::optional<bool> isSolveQuery;
    std::optional<bool> incorrectQuestion;
    std::optional<bool> incorrectAnswer;
    std::optional<bool> explanationIssue;
    std::optional<bool> otherIssue;
    std::optional<QString> sId;
    std::optional<QString> userId;
    std::optional<QString> questionId;
    std::optional<QString> query;
    std::optional<QString> createdAt;

    // Reads the record; a value that is not an object fails naming `model`.
    static QuestionQueryRecord read(const Json& json, const char* model);
    Json toJson() const;
};
