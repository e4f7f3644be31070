#pragma once
#include "app/core/app_export.h"
// One question of a finished attempt (solution report and bookmarked-question lists), with
// this reply family's own option record.
#include "app/models/answer_option.h"
#include "app/models/json_kit.h"

namespace solution_reports_model {

// One option of a solution row, with the share of users who chose it.
using Options = AnswerOptionWithShare;

// One question of a finished attempt as a solution report shows it. Screens flip `bookmarks`
// and set `isHighlight` / `annotationData` in place when the user toggles or highlights.
struct APP_EXPORT SolutionReportsModel {
    std::optional<bool> isCorrect;
    std::optional<bool> bookmarks;
    std::optional<QString> selectedOption;
    std::optional<QString> guess;  // non-empty when the answer was a guess
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> questionId;
    std::optional<QString> userAnswerId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> correctPercentage;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<Json> solutionEnrichment;
    std::optional<QList<Json>> annotationData;  // the explanation's highlight document
    std::optional<bool> isHighlight;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> markedForReview;
    std::optional<QString> attemptedMarkedForReview;
    std::optional<qint64> id;
    std::optional<QList<Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<QString> bookmarkId;
    std::optional<QString> notes;  // the user's note on the question
    std::optional<QString> topicName;
    std::optional<QString> subtopicName;
    std::optional<QString> difficulty;
    std::optional<QString> calibratedDifficultyLabel;
    std::optional<QString> questionType;
    std::optional<qint64> estimatedTimeSeconds;
    std::optional<QList<Json>> textbookReferences;
    std::optional<QList<Json>> textbookRefs;
    std::optional<bool> skipped;
    std::optional<QString> timePerQuestion;  // "HH:MM:SS"
    std::optional<QString> time;
    std::optional<QList<Json>> explanationTables;
    std::optional<QList<Json>> questionTables;
    std::optional<QString> mcqDisplayId;

    // Other students' average time on the question, in milliseconds ("cohort_avg_time_ms").
    std::optional<qint64> cohortAvgTimeMs;

    // Read from "question_text_formatted" by fromJson; never written.
    std::optional<QString> questionTextFormatted;

    // The stem screens show: the formatted stem when non-empty, else the plain stem, else "".
    QString questionTextDisplay() const;

    static SolutionReportsModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace solution_reports_model
