/*
 * Joins the continue-learning parts to the rest of the app: it builds the resume card, hands an
 * item to the router and registers the library's route. The card's default open action and
 * openItem both end in ContinueLearningRouter::open, so an item reopens by the same path from
 * either.
 */
#include <QPointer>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/modules/continue_learning/view/continue_learning_router.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/shell/routes.h"

namespace continue_learning {

QWidget* createAttemptResumeCard(const ContinueLearningItem& item, std::function<void()> onDismiss, std::function<void()> onTap,
                                 QWidget* parent) {
    auto* card = new AttemptResumeBannerCard(item, {}, parent);
    // The callbacks are handed to the card itself, so they hold a guarded pointer: once the card
    // is destroyed it reads null and no task starts.
    QPointer<AttemptResumeBannerCard> guard(card);
    AttemptResumeCardActions actions;
    actions.dismiss = std::move(onDismiss);
    // The fallback captures the item by copy, because the caller's reference may have ended by the
    // time of the tap.
    actions.open = onTap ? std::move(onTap) : std::function<void()>([guard, item] {
        if (guard) startTask(QStringLiteral("resume card opens ") + ContinueLearningKindX::describe(item.kind), ContinueLearningRouter::open(guard, item));
    });
    actions.details = [guard] {
        if (guard) startTask(QStringLiteral("resume card paused sessions"), attempt_engine::showPausedSessionsSheet(guard));
    };
    card->setActions(std::move(actions));
    return card;
}

QCoro::Task<void> openItem(QWidget* context, ContinueLearningItem item) { return ContinueLearningRouter::open(context, std::move(item)); }

}  // namespace continue_learning

namespace continue_learning_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // {"tab": text} picks the first tab; anything else opens on Videos.
        RouteRow{QStringLiteral("continueWatchingScreen"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     // The type is checked before the text is taken, since toString() would also
                     // turn a number into text.
                     const QVariant tab = a.map().value(QStringLiteral("tab"));
                     return new ContinueWatchingScreen(tab.metaType().id() == QMetaType::QString ? std::optional<QString>(tab.toString())
                                                                                                : std::nullopt);
                 },
                 {}},
    });
}

}  // namespace continue_learning_module
