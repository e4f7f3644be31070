#include "app/core/module_registry.h"
#include "app/services/cache/account_http.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace custom_module_registration {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<CustomModuleServices>(QStringLiteral("CustomModuleServices"), [](AppScope&) {
        auto* services = new CustomModuleServices();
        // One account's modules and insights are never shown to the next one on this machine.
        AccountReset::followSignIn(services, [services] { services->clearAll(); });
        return services;
    });
}

}  // namespace custom_module_registration
