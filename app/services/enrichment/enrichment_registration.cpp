#include "app/core/module_registry.h"
#include "app/services/enrichment/illustration_lookup_service.h"

namespace enrichment_registration {

// The illustrations are the same for every student, so the lookup's memory lives with the scope
// and is not dropped at sign-out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"),
                                                 [](AppScope&) { return new IllustrationLookupService(); });
}

}  // namespace enrichment_registration
