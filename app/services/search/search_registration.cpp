#include "app/core/module_registry.h"
#include "app/services/cache/account_reset.h"
#include "app/services/search/global_search_service.h"
#include "app/services/search/local_search_index.h"
#include "app/services/search/offline_search_index.h"

namespace search_registration {

// The label index is shared by its writers (bookmarks, error book) and the offline search;
// the global search falls back to it without a connection.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<OfflineSearchIndex>(QStringLiteral("OfflineSearchIndex"), [](AppScope&) { return new OfflineSearchIndex(); });
    // One student's recent queries are never offered to the next.
    registry.addStore<GlobalSearchService>(QStringLiteral("GlobalSearchService"), [](AppScope& scope) {
        auto* service = new GlobalSearchService(PlatformHttp(), scope.get<OfflineSearchIndex>());
        AccountReset::watch(service, [service] { service->clearRecents(); });
        return service;
    });
    // The index over the cached MCQs and downloads; the search screen initialises it.
    registry.addStore<LocalSearchIndex>(QStringLiteral("LocalSearchIndex"), [](AppScope&) { return new LocalSearchIndex(); });
}

}  // namespace search_registration
