#include "app/core/module_registry.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/storage/secure_token_store.h"

namespace flashcards_registration {

// The remembered replies are one student's cards and figures: gone at sign-out.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<FlashcardsService>(QStringLiteral("FlashcardsService"), [](AppScope&) {
        auto* service = new FlashcardsService();
        QObject::connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, service, [service] {
            if (service->http().account().isEmpty()) service->clearAll();
        });
        return service;
    });
}

}  // namespace flashcards_registration
