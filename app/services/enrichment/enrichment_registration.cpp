#include "app/core/module_registry.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/enrichment/notes_ai_service.h"
#include "app/services/enrichment/notes_enrichment_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace enrichment_registration {

namespace {
// One student's enrichment look-ups and study plan are never shown after sign-out.
template <typename Service>
void clearOnSignOut(Service* service) {
    AccountReset::followSignIn(service, [service] { service->clearAll(); });
}

// The lecture and notes enrichment clients and the video study plan.
void addVideoAndNotesServices(ModuleRegistry& registry) {
    registry.addStore<VideoEnrichmentService>(QStringLiteral("VideoEnrichmentService"), [](AppScope&) {
        auto* service = new VideoEnrichmentService();
        clearOnSignOut(service);
        return service;
    });
    registry.addStore<VideoStudyPlanService>(QStringLiteral("VideoStudyPlanService"), [](AppScope&) {
        auto* service = new VideoStudyPlanService();
        clearOnSignOut(service);
        // The recent-videos list passes every progress update on to the study plan.
        service->followProgressOf(RecentVideosService::instance());
        return service;
    });
    registry.addStore<NotesEnrichmentService>(QStringLiteral("NotesEnrichmentService"), [](AppScope&) {
        auto* service = new NotesEnrichmentService();
        clearOnSignOut(service);
        return service;
    });
    registry.addStore<NotesAiService>(QStringLiteral("NotesAiService"), [](AppScope&) { return new NotesAiService(); });
}
}  // namespace

// The illustrations are the same for every student, so the lookup's memory lives with the scope
// and is not dropped at sign-out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"),
                                                 [](AppScope&) { return new IllustrationLookupService(); });
    // The tables read out of question and explanation images, kept for a week across runs.
    registry.addStore<ExtractedTableService>(QStringLiteral("ExtractedTableService"),
                                             [](AppScope&) { return new ExtractedTableService(Preferences::instance()); });
    addVideoAndNotesServices(registry);
}

}  // namespace enrichment_registration
