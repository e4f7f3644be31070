#pragma once
#include "app/core/app_export.h"
// Today's quiz: the reply of the today's-quiz call and the paper handed to the attempt screen.
// Every key is optional; a value of another kind fails the read.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/quiz_test_data.h"

struct APP_EXPORT QuizModel {
    std::optional<QString> quizId;  // none: no quiz is scheduled today
    std::optional<QString> quizUserExamId;
    std::optional<QString> quizName;
    std::optional<QString> dateTime;      // ISO-8601; the quiz stays open 24 h from then
    std::optional<QString> timeDuration;  // "HH:MM:SS" per attempt
    std::optional<QString> description;
    std::optional<bool> isTodayQuizComplete;
    std::optional<qint64> correct;
    // The questions; the start sheet replaces them with the loaded paper's questions.
    std::optional<QList<quiz_of_the_day::TestData>> test;
    std::optional<qint64> incorrect;
    std::optional<Json> marksDeducted;
    std::optional<Json> marksAwarded;
    std::optional<qint64> totalQuestion;
    std::optional<QString> createdAt;

    static QuizModel fromJson(const Json& json);
    Json toJson() const;
};
