#include "app/core/module_registry.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace flashcards_registration {

// The remembered replies are one student's cards and figures: gone at sign-out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<FlashcardsService>(QStringLiteral("FlashcardsService"), [](AppScope&) {
        auto* service = new FlashcardsService();
        AccountReset::followSignIn(service, [service] { service->clearAll(); });
        return service;
    });
}

}  // namespace flashcards_registration
