#include <QCoreApplication>
#include <QGuiApplication>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/session_local_attempts.h"
#include "app/modules/attempt_engine/view/attempt_engine_view_hooks.h"
#include "app/modules/attempt_engine/view/resume_link_page.h"
#include "app/services/cache/account_reset.h"

namespace attempt_engine_module {

namespace {

// The GUI application's states as the attempt services know them.
void feedLifecycle(AppLifecycle& lifecycle) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, &lifecycle, [&lifecycle](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive: lifecycle.report(AppLifecycleState::resumed); break;
        case Qt::ApplicationInactive: lifecycle.report(AppLifecycleState::inactive); break;
        case Qt::ApplicationHidden: lifecycle.report(AppLifecycleState::hidden); break;
        case Qt::ApplicationSuspended: lifecycle.report(AppLifecycleState::paused); break;
        }
    });
    QObject::connect(app, &QCoreApplication::aboutToQuit, &lifecycle, [&lifecycle] { lifecycle.report(AppLifecycleState::detached); });
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // One set of services for the program, made with the program's own storage and facilities.
    auto* services = new AttemptEngineServices(AttemptEngineDependencies::production(), QCoreApplication::instance());
    feedLifecycle(services->lifecycle());
    attempt_engine_view::installHooks(*services);
    registry.addStore<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"),
                                             [services](AppScope&) { return services; });
    // The hand-off offer asks whether this device has its own unfinished attempt.
    registry.addStore<LocalAttempts>(QStringLiteral("LocalAttempts"),
                                     [services](AppScope&) { return new SessionLocalAttempts(services->sessions(), services, &services->resume()); });
    // The attempt being taken is let go at sign-out: a later save (the program hidden, say) would
    // otherwise write it back among the next student's resumable attempts.
    AccountReset::watch(services, [services] { services->sessions().forgetCurrentSession(); });

    // A link naming a paused attempt ("attemptId"), and the page of its paper ("paperRoute",
    // "paperArguments") for a device that keeps no session of it: the attempt's screen, or that
    // page, takes the link's page's place.
    registry.addRoutes({RouteRow{QString::fromLatin1(ResumeLinkPage::kRoute), ArgumentShape::map, RouteTransition::instant, true,
                                 [](const RouteArgs& args) -> QWidget* {
                                     return new ResumeLinkPage(args.text(QStringLiteral("attemptId")), args.optText(QStringLiteral("paperRoute")).value_or(QString()),
                                                               args.map().value(QStringLiteral("paperArguments")).toMap());
                                 },
                                 [](const RouteArgs& args) { args.checkOptional({.texts = {"attemptId", "paperRoute"}}); }}});

    StartupSteps& s = registry.startup();
    s.createMcqSessionSync = [services] { services->createSessionSync(); };
    // The saved-session boxes and the pending submissions open after the first frame: the splash
    // reads neither, every reader opens them on demand anyway, and opening them is the one
    // database work left before the window's first frame.
    registry.addBackgroundTask(QStringLiteral("McqSessionPersistence.bootstrap + PendingSubmissionQueue.bootstrap"), [services] {
        services->sessions().bootstrap();
        startTask(QStringLiteral("PendingSubmissionQueue.bootstrap"), services->pendingSubmissions().bootstrap());
    });
}

}  // namespace attempt_engine_module
