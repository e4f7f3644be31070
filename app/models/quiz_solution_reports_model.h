#pragma once
#include "app/core/app_export.h"
// One question row of a daily-quiz solution report. Unlike the quiz paper, the row takes no
// liberties: an expected time that is not a number, or a reference or table list with an element
// that is not an object, fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/quiz_options.h"

struct APP_EXPORT QuizSolutionReportsModel {
    std::optional<bool> isCorrect;  // only exactly true or false counts
    std::optional<bool> bookmarks;  // only exactly true or false counts
    std::optional<QString> selectedOption;
    std::optional<QString> guess;
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> questionId;  // "quizQuestion_id" on the wire
    std::optional<QString> quizUserAnswerId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<Json> solutionEnrichment;  // passed on unread
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<quiz_of_the_day::Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<QString> bookmarkId;
    std::optional<QString> notes;  // "Notes" on the wire, capital N
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;

    static QuizSolutionReportsModel fromJson(const Json& json);
    // The row's keys in the order the report sends them, empty members as null.
    Json toJson() const;
};
