/*
 * Holds one answer as optional members, so that a value which was not sent stays distinct from
 * false, zero or empty text.
 */
#pragma once
#include "app/core/app_export.h"
// The server's record of one answer of the user in one attempt.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Serves as the base of UserCustomExamAnswer, which assigns a whole UserExamAnswer into itself. A
// member added here is therefore carried over to it.
class APP_EXPORT UserExamAnswer {
public:
    std::optional<bool> isCorrect;
    std::optional<bool> attempted;
    std::optional<bool> markedForReview;
    std::optional<bool> attemptedMarkedForReview;
    std::optional<bool> skipped;
    std::optional<bool> bookmarks;
    std::optional<QString> deletedAt;
    std::optional<QString> sId;
    std::optional<QString> time;
    std::optional<QString> guess;
    std::optional<QString> previousSelected;
    std::optional<QString> userExamId;
    std::optional<QString> questionId;
    std::optional<QString> selectedOption;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> timePerQuestion;
    // Read from "id", separately from the text sId, which comes from "_id".
    std::optional<qint64> id;
    std::optional<qint64> v;  // "__v"

    static UserExamAnswer fromJson(const Json& json);
    Json toJson() const;
};
