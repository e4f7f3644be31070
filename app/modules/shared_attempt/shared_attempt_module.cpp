#include "app/core/module_registry.h"
#include "app/modules/shared_attempt/store/extracted_table_service.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/services/storage/preferences.h"
#include "app/modules/shared_attempt/store/question_insight_service.h"
#include "app/services/cache/account_reset.h"

namespace shared_attempt_module {

// The screen is shown by its hosts with a bundle, never by a route of its own. The question
// insights keep their answers for the run, so one service serves every attempt screen.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<QuestionInsightService>(QStringLiteral("QuestionInsightService"), [](AppScope&) {
        auto* service = new QuestionInsightService;
        AccountReset::watch(service, [service] { service->clearAll(); });
        return service;
    });
    // The why-wrong tags and the review-queue enrolments of the attempt screen's question actions.
    registry.addStore<QuestionActionsApi>(QStringLiteral("QuestionActionsApi"), [](AppScope&) { return new QuestionActionsApi; });
    // The tables read out of question images, kept for a week across runs.
    registry.addStore<ExtractedTableService>(QStringLiteral("ExtractedTableService"),
                                             [](AppScope&) { return new ExtractedTableService(Preferences::instance()); });
}

}  // namespace shared_attempt_module
