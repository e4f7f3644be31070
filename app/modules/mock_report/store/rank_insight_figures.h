#pragma once
// What the rank-prediction insights card (the exam report's) is given on the mock details page:
// the figures of the student's own report row.
#include <optional>

#include "app/models/report_by_category_model.h"

namespace rank_insight_figures {

// Marks, questions answered, questions right (whole numbers).
struct Inputs {
    int score = 0;
    int attempted = 0;
    int correct = 0;
    bool operator==(const Inputs&) const = default;
};
// From the student's own report row: "mymark" rounded to a whole number, "Attemptquetion" when it
// is 1 or more (else right + wrong), and the right answers. Nothing when the marks are missing
// or below 1.
std::optional<Inputs> inputsOf(const std::optional<ReportByCategoryModel>& report);

}  // namespace rank_insight_figures
