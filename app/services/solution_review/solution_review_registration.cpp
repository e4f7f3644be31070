/*
 * Registers the three solution review services as stores and ties each to the sign-in state. Each
 * factory builds its service with the default AccountHttp and no parent, passes it to
 * clearOnSignOut() and then returns it, so the clearing is hooked up before a caller gets the
 * service.
 */
#include "app/core/module_registry.h"
#include "app/services/solution_review/concept_progress_service.h"
#include "app/services/solution_review/related_content_service.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace solution_review_registration {

namespace {
// One student's answers are never shown after sign-out.
template <typename Service>
void clearOnSignOut(Service* service) {
    // Works for any type with a clearAll() method; a new service that keeps answers needs this
    // call in its factory too.
    AccountReset::followSignIn(service, [service] { service->clearAll(); });
}
}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addStore<RelatedContentService>(QStringLiteral("RelatedContentService"), [](AppScope&) {
        auto* service = new RelatedContentService();
        clearOnSignOut(service);
        return service;
    });
    registry.addStore<SimilarMCQsService>(QStringLiteral("SimilarMCQsService"), [](AppScope&) {
        auto* service = new SimilarMCQsService();
        clearOnSignOut(service);
        return service;
    });
    registry.addStore<ConceptProgressService>(QStringLiteral("ConceptProgressService"), [](AppScope&) {
        auto* service = new ConceptProgressService();
        clearOnSignOut(service);
        return service;
    });
}

}  // namespace solution_review_registration
