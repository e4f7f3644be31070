/*
 * Registers factories for the two practice services and ties both to the sign-in, so that their
 * clearAll runs when it ends. The second service is built on the first, which it takes from the
 * scope.
 */
#include "app/core/module_registry.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace practice_registration {

namespace {
// What one account's practice answers held is never shown after its sign-in ends.
template <typename Service>
void clearOnSignOut(Service* service) {
    AccountReset::followSignIn(service, [service] { service->clearAll(); });
}
}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addStore<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), [](AppScope&) {
        auto* service = new PracticeOverviewService();
        clearOnSignOut(service);
        return service;
    });
    registry.addStore<PracticeAiSurfaces>(QStringLiteral("PracticeAiSurfaces"), [](AppScope& scope) {
        // Taken from the scope because a separately built service would have its own cache and its
        // own topic accuracy counter.
        auto* service = new PracticeAiSurfaces(*scope.get<PracticeOverviewService>());
        clearOnSignOut(service);
        return service;
    });
}

}  // namespace practice_registration
