#include "app/core/module_registry.h"
#include "app/services/mock/mock_services.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/cache/account_reset.h"

namespace mock_registration {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<MockServices>(QStringLiteral("MockServices"), [](AppScope&) {
        auto* services = new MockServices();
        // One account's analyses are never shown to the next one on this machine.
        AccountReset::followSignIn(services, [services] {
            services->examAnalysis().clearAll();
            services->homeBundles().invalidateBundle();
        });
        // The mock home's readiness and the analyses count the student's answers and attempts.
        StudentActivity::follow(services, StudentActivity::Kind::attemptSubmitted, [services] {
            services->examAnalysis().clearAll();
            services->homeBundles().invalidateBundle();
        });
        return services;
    });
}

}  // namespace mock_registration
