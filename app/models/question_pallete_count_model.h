#pragma once
#include "app/core/app_export.h"
// How many questions of an attempt are in each answer state ("not visited" exists only here).
#include <optional>

#include "app/models/json_kit.h"

class APP_EXPORT QuestionPalleteCountModel {
public:
    std::optional<qint64> attempted;
    std::optional<qint64> markedForReview;
    std::optional<qint64> attemptedMarkedForReview;
    std::optional<qint64> skipped;
    std::optional<qint64> notVisited;
    std::optional<qint64> guess;

    static QuestionPalleteCountModel fromJson(const Json& json);
    Json toJson() const;
};
