#pragma once
#include "app/core/app_export.h"
// The solution report of a finished mock for one topic: its questions joined with the user's
// answers. Other reply families have classes named Questions and Options, hence the namespace.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/answer_option.h"
#include "app/models/json_kit.h"

namespace master_solution_reports_model {

// One answer option of a solution question.
using Options = AnswerOptionWithShare;

// One question of the report with the user's answer to it.
class APP_EXPORT Questions {
public:
    std::optional<bool> isCorrect;
    std::optional<bool> bookmarks;
    std::optional<QString> selectedOption;
    std::optional<QString> guess;
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> questionId;
    std::optional<QString> userAnswerId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    // Set from "question_text_formatted"; not written.
    std::optional<QString> questionTextFormatted;
    std::optional<QString> correctOption;
    std::optional<QString> markedForReview;           // "true" when marked (text here)
    std::optional<QString> attemptedMarkedForReview;  // likewise
    std::optional<QString> correctPercentage;
    std::optional<bool> isHighlight;
    std::optional<QList<Json>> annotationData;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<QString> bookmarkId;
    std::optional<QString> Notes;  // capital N, as the server spells it
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> mcqDisplayId;
    std::optional<QString> conciseSource;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;
    // "time_per_question" when the server sends it, else "timePerQuestion".
    std::optional<QString> timePerQuestion;
    std::optional<bool> skipped;
    // Other students' average time on the question, in milliseconds ("cohort_avg_time_ms").
    std::optional<qint64> cohortAvgTimeMs;

    static Questions fromJson(const Json& json);
    // The 42 keys (and the cohort's average time when known); the time is written under "timePerQuestion".
    Json toJson() const;
};

}  // namespace master_solution_reports_model

class APP_EXPORT MasterSolutionReportsModel {
public:
    std::optional<QList<master_solution_reports_model::Questions>> questions;
    std::optional<QString> topicName;

    static MasterSolutionReportsModel fromJson(const Json& json);
    Json toJson() const;
};
