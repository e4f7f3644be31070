#pragma once
// What the AI tutor is told of a finished mock's analysis: the attempt's counts and accuracy.
#include "app/modules/mock_report/store/mock_details_figures.h"
#include "app/services/assistant/duzeri_screen_context.h"

namespace mock_analysis_context {

// "Mock analysis · correct/answered · accuracy%", with {"exam": {"correct", "incorrect",
// "skipped", "accuracy_pct"}}; a missing or unreadable count counts as 0, and the accuracy is the
// rounded share of correct answers among all three (0 when there are none).
DuzeriScreenContext of(const mock_details_figures::MarksBlock& attempt);

}  // namespace mock_analysis_context
