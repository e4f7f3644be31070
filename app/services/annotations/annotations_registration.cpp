#include <QGuiApplication>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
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
        // Going to the background sends what waits; coming back forgets the cache, so another
        // device's marks show on the next look.
        if (qGuiApp) {
            QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, service, [service](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) service->invalidateAll();
                else if (state == Qt::ApplicationInactive || state == Qt::ApplicationSuspended)
                    startTask(QStringLiteral("solution annotations flush"), service->flushPending());
            });
        }
        service->resumePending();
        return service;
    });
}

}  // namespace annotations_registration
