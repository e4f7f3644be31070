#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

#include <QDateTime>
#include "app/models/report_srength_model.h"

// One topic of an attempt's breakdown. Every key is required; the writer leaves out
// "skippedAnswers", so a written topic does not read back.
struct APP_EXPORT TopicWiseReport {
    std::optional<QString> topicName;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> skippedAnswers;
    std::optional<QString> totalTime;

    static TopicWiseReport fromJson(const Json& json);
    Json toJson() const;
};

// One attempt of a mock series as the trend views show it. Stricter than the other models:
// nearly every key is required and counts must be whole JSON numbers (7.0 fails). The writer
// leaves out keys the reader requires, so a written row does not read back.
struct APP_EXPORT TrendAnalysisModel {
    std::optional<QString> examName;
    std::optional<qint64> totalUser;
    std::optional<qint64> userRank;
    std::optional<qint64> userFirstRank;
    std::optional<Json> mymark;  // integer or real, as received
    std::optional<qint64> candidate;  // number of candidates
    std::optional<qint64> question;
    std::optional<QString> duration;
    std::optional<bool> isDeclaration;
    std::optional<QString> declarationTime;
    Json mark;  // held and written as received
    std::optional<qint64> isAttemptcount;
    std::optional<QDateTime> date;  // UTC when the text has a zone, else local time
    std::optional<QString> percentage;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> skippedAnswers;
    std::optional<QString> correctAnswersPercentage;
    std::optional<QString> incorrectAnswersPercentage;
    std::optional<QString> skippedAnswersPercentage;
    std::optional<qint64> leftqusestion;
    std::optional<QString> accuracyPercentage;
    std::optional<qint64> attemptquetion;
    std::optional<QString> userExamId;
    std::optional<QString> timeOnQuestion;
    std::optional<QString> time;
    std::optional<qint64> remainingAttempts;
    std::optional<qint64> guessedAnswersCount;
    std::optional<qint64> correctGuessCount;
    std::optional<QString> correctGuessPercentage;
    std::optional<qint64> wrongGuessCount;
    std::optional<QString> wrongGuessPercentage;
    std::optional<qint64> incorrectCorrect;
    std::optional<qint64> correctIncorrect;
    std::optional<qint64> incorrectIncorres;
    std::optional<QList<TopicWiseReport>> topicWiseReport;
    std::optional<QList<TopThreeCorrect>> topThreeCorrect;
    std::optional<QList<LastThreeIncorrect>> lastThreeIncorrect;

    // Read but not written.
    std::optional<bool> isAttempt;
    std::optional<QString> predictedRank2024;
    std::optional<QString> predictedRank2025;

    static TrendAnalysisModel fromJson(const Json& json);
    Json toJson() const;
};
