#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/services/platform/app_bootstrap_service.h"
#include "app/services/platform/firebase_service.h"
#include "app/shell/platform_services.h"
#include "app/shell/update_manager.h"
#include "app/core/task_starter.h"

namespace platform_registration {

// Links, presence, the push connection, reminders and the push-token registration start with
// the program; the platform clients replace the shell's plain remote-configuration step with
// their guarded start, in which remote configuration is one part.
void registerModule(ModuleRegistry& registry) {
    PlatformServices* platform = PlatformServices::install(QCoreApplication::instance());
    registry.startup().initFirebaseService = [platform] { return platform->firebase->initialize(); };
    registry.addBackgroundTask(QStringLiteral("UpdateManager.bootstrap"), [platform] {
        startTask(QStringLiteral("UpdateManager.bootstrap"), UpdateManager::bootstrap(platform->versionCheck, platform->desktopUpdater));
    });
    registry.addBackgroundTask(QStringLiteral("AppBootstrapService.start"), [] {
        startTask(QStringLiteral("AppBootstrapService.start"), AppBootstrapService::start());
    });
}

}  // namespace platform_registration
