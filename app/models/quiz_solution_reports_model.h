#pragma once
// One question row of a daily-quiz solution report.
#include "app/models/solution_row.h"

struct QuizSolutionReportsModel : SolutionRow {
    static QuizSolutionReportsModel fromJson(const Json& json) {
        QuizSolutionReportsModel m;
        static_cast<SolutionRow&>(m) = SolutionRow::read(json, "quizQuestion_id", "QuizSolutionReportsModel");
        return m;
    }
    Json toJson() const { return write("quizQuestion_id"); }
};
