/*
 * Reduces a student's report row to the three whole numbers of the rank insights card, or to
 * nothing when the marks cannot be used.
 */
#include "app/modules/mock_report/store/rank_insight_figures.h"

#include <cmath>

#include "app/modules/mock_report/store/mock_report_figures.h"

namespace rank_insight_figures {

std::optional<Inputs> inputsOf(const std::optional<ReportByCategoryModel>& report) {
    if (!report || !report->mymark || !report->mymark->is_number()) return std::nullopt;
    const double marks = report->mymark->get<double>();
    // Tested before rounding, so 0.6 gives nothing although it would round to 1.
    if (!std::isfinite(marks) || marks < 1) return std::nullopt;
    Inputs in;
    in.score = int(mock_report_figures::roundHalfAway(marks));
    in.correct = int(report->correctAnswers.value_or(0));
    const qint64 attempted = report->Attemptquetion.value_or(0);
    in.attempted = attempted >= 1 ? int(attempted) : in.correct + int(report->incorrectAnswers.value_or(0));
    return in;
}

}  // namespace rank_insight_figures
