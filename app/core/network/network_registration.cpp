/*
 * Queues the start of the network service as a background task; registering measures nothing.
 */
#include "app/core/module_registry.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"

namespace network_registration {

void registerModule(ModuleRegistry& registry) {
    // This name must match its entry in standardBackgroundOrder() exactly.
    registry.addBackgroundTask(QStringLiteral("NetworkService.initialize"), [] {
        startTask(QStringLiteral("NetworkService.initialize"), [] { return NetworkService::instance().initialize(); });
    });
}

}  // namespace network_registration
