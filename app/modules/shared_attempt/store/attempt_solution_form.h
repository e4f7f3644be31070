#pragma once
#include <optional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"
#include "app/modules/solutions/solutions.h"

// The question on screen in the shape the review cards and the question tools read.
namespace attempt_solution_form {

// The bundle's current question as a solution question (an empty one when there is none).
SolutionQuestion toSolutionQuestion(const AttemptBundle& bundle);
// The raw enrichment map; nothing when it is absent or empty. A "key_concepts" that is not a list
// gives no concepts.
std::optional<SolutionEnrichment> mapEnrichment(const std::optional<Json>& raw);

}  // namespace attempt_solution_form
