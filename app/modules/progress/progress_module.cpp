#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_insight_views.h"
#include "app/modules/progress/view/progress_screen.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"

namespace progress_module {

namespace {

// The tutor's draggable Ask button over the page, with the page's fixed context; the page is
// its own holder.
class AskButtonTutorWrapper : public progress::TutorWrapper {
public:
    QWidget* wrap(QWidget* page, const QString& screenKind, const QString& summary, int bottom, int right) override {
        DuzeriScreenContext context;
        context.screen = screenKind;
        context.summary = summary;
        duzeri_ask_button::attach(page, bottom, right, context);
        return page;
    }
};

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // The dashboard's insight places show the home cards' student insight cards.
    registry.addStore<progress::InsightViews>(QStringLiteral("ProgressInsightViews"),
                                              [](AppScope&) -> progress::InsightViews* { return new ProgressInsightViews; });
    // The challenge cards are drawn by the challenges module, loaded on first use: their store's
    // name is known here with no answer of its own, so the dashboard's first look-up loads that
    // module (which replaces the registration) instead of finding nothing.
    AppScope::registerDefault<progress::ChallengeViews>(QStringLiteral("ProgressChallengeViews"),
                                                        [](AppScope&) -> progress::ChallengeViews* { return nullptr; });
    registry.addStore<progress::TutorWrapper>(QStringLiteral("ProgressTutorWrapper"),
                                              [](AppScope&) -> progress::TutorWrapper* { return new AskButtonTutorWrapper; });
    registry.addRoutes({RouteRow{progress::kRoute, ArgumentShape::none, RouteTransition::slide, true,
                                 [](const RouteArgs&) -> QWidget* { return new ProgressScreen(); }, {}}});
}

}  // namespace progress_module
