/*
 * Registers the question insight services as registry stores. They all go through one template,
 * which ties the creation of a service to the clearing of its kept answers at sign-out, so no
 * service can be added through it without that hook.
 */
#include "app/core/module_registry.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/services/cache/account_reset.h"

namespace question_insights_registration {

namespace {

// One student's answers are never shown to the next: the memories go when the token does.
template <typename Service>
void addClearedOnSignOut(ModuleRegistry& registry, const QString& name) {
    // Service must have a constructor that needs no arguments and a clearAll() method, otherwise
    // the instantiation does not compile.
    registry.addStore<Service>(name, [](AppScope&) {
        auto* service = new Service();
        AccountReset::watch(service, [service] { service->clearAll(); });
        return service;
    });
}

}  // namespace

// A new service that keeps answers per student belongs in this list. The name is typed by hand
// beside the type and nothing checks that the two agree, so rename both together.
void registerModule(ModuleRegistry& registry) {
    addClearedOnSignOut<QuestionInsightsService>(registry, QStringLiteral("QuestionInsightsService"));
    addClearedOnSignOut<MyQuestionHistoryService>(registry, QStringLiteral("MyQuestionHistoryService"));
    addClearedOnSignOut<PeerCompareService>(registry, QStringLiteral("PeerCompareService"));
    addClearedOnSignOut<DiscussionPreviewService>(registry, QStringLiteral("DiscussionPreviewService"));
    addClearedOnSignOut<WrongPatternsService>(registry, QStringLiteral("WrongPatternsService"));
    addClearedOnSignOut<TopicMasterySnapshotService>(registry, QStringLiteral("TopicMasterySnapshotService"));
    addClearedOnSignOut<RelatedMcqsService>(registry, QStringLiteral("RelatedMcqsService"));
    addClearedOnSignOut<QuestionStatsService>(registry, QStringLiteral("QuestionStatsService"));
    addClearedOnSignOut<DistributionInsightService>(registry, QStringLiteral("DistributionInsightService"));
}

}  // namespace question_insights_registration
