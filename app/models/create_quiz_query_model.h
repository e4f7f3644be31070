#pragma once
// The server's record of a query raised on a daily-quiz question. Every key is optional; a value
// of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct CreateQuizQueryModel {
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

    static CreateQuizQueryModel fromJson(const Json& json);
    Json toJson() const;
};
