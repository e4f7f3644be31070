#include "app/core/module_registry.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/modules/continue_learning/view/attempt_resume_banner_card.h"
#include "app/modules/continue_learning/view/continue_learning_router.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/shell/routes.h"

namespace continue_learning {

QWidget* createAttemptResumeCard(const ContinueLearningItem& item, std::function<void()> onDismiss, std::function<void()> onTap,
                                 QWidget* parent) {
    return new AttemptResumeBannerCard(item, std::move(onDismiss), std::move(onTap), parent);
}

QCoro::Task<void> openItem(QWidget* context, ContinueLearningItem item) { return ContinueLearningRouter::open(context, std::move(item)); }

}  // namespace continue_learning

namespace continue_learning_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // {"tab": text} picks the first tab; anything else opens on Videos.
        RouteRow{QStringLiteral("continueWatchingScreen"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     const QVariant tab = a.map().value(QStringLiteral("tab"));
                     return new ContinueWatchingScreen(tab.metaType().id() == QMetaType::QString ? std::optional<QString>(tab.toString())
                                                                                                : std::nullopt);
                 },
                 {}},
    });
}

}  // namespace continue_learning_module
