#include "app/core/module_registry.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"

namespace shared_attempt_module {

// The screen is shown by its hosts with a bundle, never by a route of its own; the question
// statistics and distribution notes it shows come from the question_insights services.
void registerModule(ModuleRegistry& registry) {
    // The why-wrong tags and the review-queue enrolments of the attempt screen's question actions.
    registry.addStore<QuestionActionsApi>(QStringLiteral("QuestionActionsApi"), [](AppScope&) { return new QuestionActionsApi; });
}

}  // namespace shared_attempt_module
