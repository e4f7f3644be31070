#pragma once
#include "app/core/app_export.h"
// The report of one submitted test or mock attempt as report cards and screens show it.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Ranks, marks and the guess total are held as sent (integer or real); the other counts are integers.
class APP_EXPORT ReportByCategoryModel {
public:
    std::optional<QString> categoryName;
    std::optional<Json> userRank;
    std::optional<Json> userFirstRank;
    std::optional<Json> mymark;
    std::optional<qint64> candidate;
    std::optional<bool> isDeclaration;
    std::optional<QString> declarationTime;
    std::optional<qint64> Question;
    std::optional<qint64> isAttemptcount;
    std::optional<QString> Duration;
    std::optional<QString> Date;
    std::optional<Json> mark;
    std::optional<QString> percentage;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> skippedAnswers;
    std::optional<QString> correctAnswersPercentage;
    std::optional<QString> incorrectAnswersPercentage;
    std::optional<QString> skippedAnswersPercentage;
    std::optional<qint64> leftqusestion;
    std::optional<QString> accuracyPercentage;
    std::optional<qint64> Attemptquetion;
    std::optional<QString> userExamId;
    std::optional<QString> TimeOnQuestion;
    std::optional<Json> guessedAnswersCount;
    std::optional<qint64> correctGuessCount;
    std::optional<qint64> wrongGuessCount;
    std::optional<qint64> incorrectCorrect;
    std::optional<qint64> correctIncorrect;
    std::optional<qint64> incorrectIncorres;
    std::optional<QString> Time;

    static ReportByCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
