/*
 * Connects the recall screens to the rest of the app: registerModule() adds the store that holds
 * the daily sets and one route for each screen and for the home card, and launchSpeedChallenge()
 * opens the challenge set-up through its route name. Each route builds a new widget whenever its
 * builder is called.
 */
#include <QVariantMap>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/recall/recall.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/flashcards_home_screen.h"
#include "app/modules/recall/view/vozaza_session_screen.h"
#include "app/modules/recall/view/vozaza_stats_screen.h"
#include "app/modules/recall/view/vozaza_summary_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/widgets/kit_host.h"

void recall::launchSpeedChallenge(QWidget* context, const QString& title) {
    // Only the title comes from the caller; the kind is fixed, so every call opens the same
    // challenge source.
    kit_host::openRoute(context, challengeLauncherRoute(), QVariantMap{{QStringLiteral("kind"), QStringLiteral("vozaza")}, {QStringLiteral("title"), title}});
}

namespace recall_module {

void registerModule(ModuleRegistry& registry) {
    // The daily sets it remembers are the student's.
    registry.addStore<VozazaService>(QStringLiteral("VozazaService"), [](AppScope&) {
        auto* service = new VozazaService();
        // Empties the same service object on an account reset instead of replacing it, so pointers
        // to it stay valid.
        AccountReset::watch(service, [service] { service->clearAll(); });
        return service;
    });
    // Wraps a builder without parameters as a route row and ignores the route's arguments; pages
    // slide in unless another transition is given.
    const auto page = [](const QString& name, std::function<QWidget*()> build, RouteTransition transition = RouteTransition::slide) {
        return RouteRow{name, ArgumentShape::any, transition, false, [build](const RouteArgs&) -> QWidget* { return build(); }, {}};
    };
    registry.addRoutes({
        page(recall::sessionRoute(), [] { return new VozazaSessionScreen(); }),
        page(recall::statsRoute(), [] { return new VozazaStatsScreen(); }),
        page(recall::summaryRoute(), [] { return new VozazaSummaryScreen(); }),
        // "deck_id" is not read: the library opens on its own home.
        page(recall::flashcardsHomeRoute(), [] { return new FlashcardsHomeScreen(); }, RouteTransition::platform),
        RouteRow{recall::homeCardRoute(), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new VozazaHomeCard(); }, {}},
    });
}

}  // namespace recall_module
