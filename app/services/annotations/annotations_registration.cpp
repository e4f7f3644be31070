#include <QGuiApplication>
#include <QPointer>
#include <memory>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/storage/secure_token_store.h"

namespace annotations_registration {

namespace {

// A service wired to the program: sign-in, sign-out and the application's state.
solution_annotation::AnnotationService* makeWiredService() {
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
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // What an account left waiting on disk goes out shortly after the start, not only once a
    // screen first asks for an annotation: the start-up makes the service early, and the first
    // scope that looks it up takes that one over (and owns it from then on).
    auto early = std::make_shared<QPointer<solution_annotation::AnnotationService>>();
    registry.addStore<solution_annotation::AnnotationService>(QStringLiteral("SolutionAnnotationService"), [early](AppScope&) {
        if (*early && !(*early)->parent()) return early->data();
        auto* service = makeWiredService();
        if (!*early) *early = service;
        return service;
    });
    registry.addBackgroundTask(QStringLiteral("SolutionAnnotationService.resumePending"), [early] {
        if (!*early) *early = makeWiredService();
    });
}

}  // namespace annotations_registration
