#pragma once
#include "app/core/app_export.h"
// The analysis of one finished attempt: rank and marks, answer counts and shares, guesses and
// answer changes, predicted ranks per year, scaled marks, and rows per topic and per question.
// Every member is unset when its key is missing or null; screens derive the displays.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One topic of an attempt: its answer counts and time.
class APP_EXPORT TopicReport {
public:
    std::optional<QString> topicName;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<qint64> skippedAnswers;
    std::optional<qint64> guessedAnswers;
    std::optional<qint64> totalQuestions;
    std::optional<QString> totalTime;

    static TopicReport fromJson(const Json& json);
    Json toJson() const;
};

// One of the strongest or weakest topics as the server picks them.
class APP_EXPORT AccuracyReport {
public:
    std::optional<QString> topicName;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> incorrectAnswers;
    std::optional<QString> accuracyPercentage;

    static AccuracyReport fromJson(const Json& json);
    Json toJson() const;
};

// The time spent on one question and how it was answered.
class APP_EXPORT TimeAnalytics {
public:
    std::optional<qint64> questionNumber;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> topicName;
    std::optional<QString> questionText;
    std::optional<QString> timePerQuestion;
    std::optional<bool> correct;
    std::optional<bool> incorrect;
    std::optional<bool> skipped;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> marksDeducted;

    static TimeAnalytics fromJson(const Json& json);
    Json toJson() const;
};

// The server's analysis of one finished test or mock attempt, values as sent.
class APP_EXPORT ExamReport {
public:
    std::optional<qint64> userRank;
    std::optional<qint64> mymark;
    std::optional<qint64> Question;
    std::optional<QString> Duration;
    std::optional<bool> isDeclaration;
    std::optional<QString> declarationTime;
    std::optional<qint64> mark;
    std::optional<qint64> isAttemptcount;
    std::optional<QString> Date;
    std::optional<QString> percentage;
    std::optional<QString> predictedRank2022;
    std::optional<QString> predictedRank2023;
    std::optional<QString> predictedRank2024;
    std::optional<QString> predictedRank2025;
    std::optional<QString> predictedRank2026;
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
    std::optional<QString> Time;
    std::optional<qint64> guessedAnswersCount;
    std::optional<qint64> correctGuessCount;
    std::optional<QString> correctGuessPercentage;
    std::optional<qint64> wrongGuessCount;
    std::optional<QString> wrongGuessPercentage;
    std::optional<qint64> incorrectCorrect;
    std::optional<qint64> correctIncorrect;
    std::optional<qint64> incorrectIncorres;
    std::optional<QList<TopicReport>> topicNameReport;
    std::optional<QList<AccuracyReport>> topThreeCorrect;
    std::optional<QList<AccuracyReport>> lastThreeIncorrect;
    std::optional<QString> totalTime;
    std::optional<QList<TimeAnalytics>> timeAnalytics;
    std::optional<bool> isNeetSs;
    std::optional<bool> isInisset;
    std::optional<QString> categoryName;
    std::optional<qint64> rawMark;
    std::optional<qint64> rawTotalMarks;
    std::optional<bool> extrapolated;
    std::optional<qint64> extrapolatedMark;
    std::optional<qint64> extrapolationBasis;

    static ExamReport fromJson(const Json& json);
    Json toJson() const;
};
