/*
 * Finds services, question store and navigator starting from a widget, each with a fallback; a
 * null or false result means nothing was found, so callers check it.
 */
#include "app/modules/attempt_engine/view/resume_navigation.h"

#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"
#include "app/shell/navigator.h"

namespace resume_navigation {

AttemptEngineServices* services(const QWidget* context) {
    AppScope* scope = AppScope::of(context);
    return scope ? scope->get<AttemptEngineServices>() : nullptr;
}

ResumeQuestionStore* questionStore(const QWidget* context) {
    AppScope* scope = AppScope::of(context);
    if (scope)
        if (ResumeQuestionStore* provided = scope->get<ResumeQuestionStore>()) return provided;
    // Reached with no scope, or one that provides no store of its own; without a scope, services()
    // is null too, and so is the result.
    AttemptEngineServices* s = services(context);
    return s ? &s->questionStore() : nullptr;
}

bool open(QWidget* context, const QString& route, const QVariantMap& arguments) {
    Navigator* navigator = context ? Navigator::of(context) : nullptr;
    // The cast also turns a null or non-Navigator widget into null, so the next check covers both.
    if (!navigator) navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    if (!navigator) return false;
    startTask(QStringLiteral("open ") + route, ignoreResult(navigator->pushNamed(route, arguments)));
    return true;
}

}  // namespace resume_navigation
