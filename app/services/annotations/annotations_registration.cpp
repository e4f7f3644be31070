#include "app/core/module_registry.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/storage/secure_token_store.h"

namespace annotations_registration {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<solution_annotation::AnnotationService>(QStringLiteral("SolutionAnnotationService"), [](AppScope&) {
        auto* service = new solution_annotation::AnnotationService();
        // One student's marks are never shown to the next; what an account left unsaved goes
        // out when it signs in again.
        QObject::connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, service,
                         [service] { service->onAccountChanged(); });
        service->resumePending();
        return service;
    });
}

}  // namespace annotations_registration
