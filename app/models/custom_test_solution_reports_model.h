#pragma once
#include "app/core/app_export.h"
// One question row of a custom-test solution report.
#include "app/models/solution_row.h"

struct APP_EXPORT CustomTestSolutionReportsModel : SolutionRow {
    static CustomTestSolutionReportsModel fromJson(const Json& json) {
        CustomTestSolutionReportsModel m;
        static_cast<SolutionRow&>(m) = SolutionRow::read(json, "question_id", "CustomTestSolutionReportsModel");
        return m;
    }
    Json toJson() const { return write("question_id"); }
};
