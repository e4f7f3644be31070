#pragma once
#include "app/core/app_export.h"
// The question row of the custom-test and quiz solution reports; the two families differ only in
// the key of the question id ("question_id" / "quizQuestion_id").
#include "app/models/solution_reports_model.h"

struct APP_EXPORT SolutionRow {
    std::optional<QString> questionId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    std::optional<QString> topicName;
    std::optional<QString> examId;
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QList<solution_reports_model::Options>> options;
    std::optional<bool> bookmarks;  // only exactly true or false counts
    std::optional<bool> isCorrect;
    std::optional<QString> selectedOption;

    static SolutionRow read(const Json& json, const char* idKey, const char* model);
    Json write(const char* idKey) const;
};
