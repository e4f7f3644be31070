/*
 * Sends an unfinished item back to its screen by one of two ways. An item with a saved session is
 * handed to the attempt engine, whose outcome names the route; any other item gets its route from
 * ContinueLearningRouterPlan. Both ways end in routerPush, and a false result or a std::exception
 * becomes a toast. The context is held in a QPointer because its widget can be destroyed while a
 * step is awaited.
 */
#include "app/modules/continue_learning/view/continue_learning_router.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/store/continue_learning_router_plan.h"
#include "app/core/app_scope.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"

Q_LOGGING_CATEGORY(lcContinueRouter, "pelskora.continue_learning")

namespace ContinueLearningRouter {
namespace {

void routerToast(QWidget* context, const QString& text) {
    if (context) startTask(QStringLiteral("continue router toast"), BottomToast::showSnackBar(context, text, AppTokens::ink2(context), 3000));
}

// The navigator above the context, else the app's; the push is not awaited.
bool routerPush(QWidget* context, const QString& route, const QVariantMap& args) {
    // False means that no navigator was found. True means that the push was handed to its own
    // task, and says nothing of how it ends.
    Navigator* navigator = Navigator::of(context);
    if (!navigator) navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    if (!navigator) return false;
    QPointer<Navigator> guard(navigator);
    startTask(QStringLiteral("continue router opens ") + route, [guard, route, args]() -> QCoro::Task<void> {
        if (!guard) co_return;
        auto push = guard->pushNamed(route, args);
        co_await std::move(push);
    });
    return true;
}

QCoro::Task<void> routerResumeSession(QPointer<QWidget> context, McqSessionState session) {
    AppScope* scope = AppScope::of(context);
    AttemptEngineServices* services = scope ? scope->get<AttemptEngineServices>() : nullptr;
    if (!services) {
        routerToast(context, ContinueLearningRouterPlan::kRouteFailed);
        co_return;
    }
    // A question store in the scope takes precedence. The engine's own is the fallback, so
    // resumeFromList is never given null.
    ResumeQuestionStore* store = scope->get<ResumeQuestionStore>();
    if (!store) store = &services->questionStore();
    auto steps = services->resumer().resumeFromList(session, store);
    const ResumeOutcome outcome = co_await std::move(steps);
    // The wait may have outlasted the widget, and everything below needs it for a toast or a
    // navigator.
    if (!context) co_return;
    if (outcome.kind == ResumeOutcome::Kind::openElsewhere) co_return attempt_engine::sayOpenElsewhere(context);
    if (outcome.kind != ResumeOutcome::Kind::route) {
        routerToast(context, outcome.kind == ResumeOutcome::Kind::noExamId
                                 ? QStringLiteral("This attempt was saved by an older version — start it again from its home screen")
                                 : ContinueLearningRouterPlan::kRouteFailed);
        co_return;
    }
    if (!routerPush(context, outcome.routeName, outcome.arguments)) routerToast(context, ContinueLearningRouterPlan::kRouteFailed);
}

}  // namespace

QCoro::Task<void> open(QWidget* contextWidget, ContinueLearningItem item) {
    QPointer<QWidget> context(contextWidget);
    if (!context) co_return;
    try {
        if (item.savedSession) {
            auto resumed = routerResumeSession(context, McqSessionState::fromMap(*item.savedSession));
            // Awaited inside the try, so an exception from the resume steps reaches the catch
            // below.
            co_await std::move(resumed);
            co_return;
        }
        const ContinueLearningRoutePlan plan = ContinueLearningRouterPlan::plan(item);
        if (std::optional<McqSessionState> staged = ContinueLearningRouterPlan::stagedSession(item)) {
            // The session is staged before the push so that it is in place when the screen opens.
            // Without a scope or an engine the route is still pushed, with nothing staged.
            if (AppScope* scope = AppScope::of(context))
                if (auto* services = scope->get<AttemptEngineServices>()) services->resume().setPendingResume(*staged);
        }
        if (!routerPush(context, plan.route, plan.arguments)) routerToast(context, plan.failureText);
    } catch (const std::exception& e) {
        qCDebug(lcContinueRouter).noquote() << "[ContinueLearningRouter] route failed: kind=" + ContinueLearningKindX::describe(item.kind) +
                                                   " err=" + QString::fromUtf8(e.what());
        if (context) routerToast(context, ContinueLearningRouterPlan::kRouteFailed);
    }
}

}  // namespace ContinueLearningRouter
