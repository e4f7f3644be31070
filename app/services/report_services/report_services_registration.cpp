#include "app/core/module_registry.h"
#include "app/services/cache/account_http.h"
#include "app/services/report_services/report_services.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace report_services_registration {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<ReportServices>(QStringLiteral("ReportServices"), [](AppScope&) {
        auto* services = new ReportServices();
        // Notes and trends of one account are never shown to the next one on this machine.
        AccountReset::followSignIn(services, [services] { services->clearAll(); });
        return services;
    });
}

}  // namespace report_services_registration
