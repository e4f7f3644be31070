#pragma once
#include "app/core/app_export.h"
// The answer state of one question of an attempt, as the palette of an attempt screen draws it.
// A row none of whose flags is true is a question not yet visited.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

class APP_EXPORT QuestionPalleteModel {
public:
    std::optional<QString> questionId;
    std::optional<qint64> questionNumber;
    std::optional<bool> attempted;
    std::optional<bool> markedForReview;
    std::optional<bool> attemptedMarkedForReview;
    std::optional<bool> skipped;
    std::optional<bool> guess;

    static QuestionPalleteModel fromJson(const Json& json);
    Json toJson() const;
};

namespace question_pallete_model {

// The palette row of a section-wise mock: the same keys as QuestionPalleteModel.
class APP_EXPORT Question {
public:
    std::optional<QString> questionId;
    std::optional<qint64> questionNumber;
    std::optional<bool> attempted;
    std::optional<bool> markedForReview;
    std::optional<bool> attemptedMarkedForReview;
    std::optional<bool> skipped;
    std::optional<bool> guess;

    static Question fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace question_pallete_model
