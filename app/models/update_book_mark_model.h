#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The saved answer record of the question whose bookmark was toggled.
struct APP_EXPORT BookMarkData {
    std::optional<bool> isCorrect;
    std::optional<bool> attempted;
    std::optional<bool> markedForReview;
    std::optional<bool> attemptedMarkedForReview;
    std::optional<bool> skipped;
    std::optional<bool> bookmarks;
    std::optional<QString> sId;
    std::optional<QString> userExamId;
    std::optional<QString> questionId;
    std::optional<QString> selectedOption;
    std::optional<QString> time;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static BookMarkData fromJson(const Json& json);
    Json toJson() const;
};

// Reply to a bookmark toggle (read on success and on the accepted error status).
struct APP_EXPORT UpdateBookMarkModel {
    std::optional<QString> msg;
    std::optional<BookMarkData> data;

    static UpdateBookMarkModel fromJson(const Json& json);
    Json toJson() const;
};
