#include "app/core/module_registry.h"
#include "app/services/bookmarks/bookmark_service.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/cache/account_reset.h"
#include "app/services/search/offline_search_index.h"

namespace bookmarks_registration {

// The grouped tree and the recents belong to one student: both are dropped when that student
// goes, so the next one never sees them.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), [](AppScope& scope) {
        auto* service = new UnifiedBookmarksService(PlatformHttp(), scope.get<OfflineSearchIndex>());
        AccountReset::watch(service, [service] { service->invalidateGroupedCache(); });
        return service;
    });
    registry.addStore<BookmarkService>(QStringLiteral("BookmarkService"), [](AppScope&) {
        auto* service = new BookmarkService();
        AccountReset::watch(service, [service] { service->clear(); });
        return service;
    });
}

}  // namespace bookmarks_registration
