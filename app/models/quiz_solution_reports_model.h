#pragma once
#include "app/core/app_export.h"
// One question row of a daily-quiz solution report.
#include "app/models/solution_row.h"

struct APP_EXPORT QuizSolutionReportsModel : SolutionRow {
    static QuizSolutionReportsModel fromJson(const Json& json) {
        QuizSolutionReportsModel m;
        static_cast<SolutionRow&>(m) = SolutionRow::read(json, "quizQuestion_id", "QuizSolutionReportsModel");
        return m;
    }
    Json toJson() const { return write("quizQuestion_id"); }
};
