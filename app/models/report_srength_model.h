#pragma once
#include "app/core/app_export.h"
// Strength report of a mock attempt (the class name keeps the server's spelling) and its two
// topic rows, which the trend analysis rows reuse.
#include "app/models/json_kit.h"

// One of the three strongest topics of a mock attempt.
struct APP_EXPORT TopThreeCorrect {
    std::optional<QString> topicName;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<QString> correctAnswersPercentage;
    std::optional<QString> incorrectAnswersPercentage;

    static TopThreeCorrect fromJson(const Json& json);
    Json toJson() const;
};

// One of the three weakest topics of a mock attempt.
struct APP_EXPORT LastThreeIncorrect {
    std::optional<QString> topicName;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<QString> correctAnswersPercentage;
    std::optional<QString> incorrectAnswersPercentage;

    static LastThreeIncorrect fromJson(const Json& json);
    Json toJson() const;
};

// The strongest and weakest topics of a mock attempt. A list the reply lacks stays unset, and
// the writer leaves an unset list's key out instead of writing null.
struct APP_EXPORT ReportSrengthModel {
    std::optional<QList<TopThreeCorrect>> topThreeCorrect;
    std::optional<QList<LastThreeIncorrect>> lastThreeIncorrect;

    static ReportSrengthModel fromJson(const Json& json);
    Json toJson() const;
};
