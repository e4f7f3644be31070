#include "app/core/module_registry.h"
#include "app/services/search/offline_search_index.h"

namespace search_registration {

// The label index is shared by its writers (bookmarks, error book) and the offline search.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<OfflineSearchIndex>(QStringLiteral("OfflineSearchIndex"), [](AppScope&) { return new OfflineSearchIndex(); });
}

}  // namespace search_registration
