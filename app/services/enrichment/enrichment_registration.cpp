#include "app/core/module_registry.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/storage/preferences.h"

namespace enrichment_registration {

// The illustrations are the same for every student, so the lookup's memory lives with the scope
// and is not dropped at sign-out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"),
                                                 [](AppScope&) { return new IllustrationLookupService(); });
    // The tables read out of question and explanation images, kept for a week across runs.
    registry.addStore<ExtractedTableService>(QStringLiteral("ExtractedTableService"),
                                             [](AppScope&) { return new ExtractedTableService(Preferences::instance()); });
}

}  // namespace enrichment_registration
