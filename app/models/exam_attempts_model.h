#pragma once
#include "app/core/app_export.h"
// A mock exam's attempt window, declaration time and the user's attempt rows. Most keys are
// required: a missing or null one fails the read.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace exam_attempts_model {

// One attempt of a mock (unrelated to the attempt row of an MCQ bank test).
class APP_EXPORT Attempt {
public:
    QString userExamId;
    qint64 isAttemptcount = 0;
    qint64 userRank = 0;
    qint64 mymark = 0;
    qint64 Question = 0;  // questions in the exam
    qint64 visitedQuestions = 0;
    qint64 totalMarks = 0;
    QString percentage;
    QString accuracyPercentage;
    qint64 correctAnswers = 0;
    qint64 incorrectAnswers = 0;
    qint64 skippedAnswers = 0;
    QString predictedRank2024;
    QString predictedRank2022;
    QString predictedRank2023;
    std::optional<QString> predictedRank2025;
    std::optional<QString> predictedRank2026;

    static Attempt fromJson(const Json& json);
    // The predicted ranks are written in the order 2024, 2022, 2023, 2025, 2026.
    Json toJson() const;

    // Questions answered (right or wrong), and whether enough of the questions reached were
    // answered (a fifth) for the attempt to be scored and ranked: one rule for every screen.
    qint64 answered() const { return correctAnswers + incorrectAnswers; }
    bool scored() const {
        const qint64 counted = answered() + skippedAnswers;
        return counted > 0 && double(answered()) / double(counted) >= 0.2;
    }
};

}  // namespace exam_attempts_model

class APP_EXPORT ExamAttemptsModel {
public:
    QString lastTime;
    QString examId;
    QString declarationTime;
    QString totime;
    QString fromtime;  // may be empty
    QList<exam_attempts_model::Attempt> attemptList;

    static ExamAttemptsModel fromJson(const Json& json);
    Json toJson() const;
};
