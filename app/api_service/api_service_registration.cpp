#include "app/api_service/api_service_storage_services.h"
#include "app/core/module_registry.h"
#include "app/services/recovery/data_recovery_service.h"

namespace api_service_registration {

void registerModule(ModuleRegistry&) {
    // The sign-in flows warm these lists through the recovery service; the calls live in the
    // API layer, which the services below it cannot reach.
    DataRecoveryService::instance().setWarmupTasks(storage_services::signInWarmups());
}

}  // namespace api_service_registration
