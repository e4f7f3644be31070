#include "app/widgets/kit_scope.h"

#include <QWidget>

#include "app/core/app_scope.h"

namespace kit_scope {

namespace {

// The first scope marked on `widget` or below it, depth first.
AppScope* firstBelow(const QWidget* widget) {
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        // Only the widget itself can carry a scope here: nothing above it did.
        if (AppScope* scope = AppScope::of(w)) return scope;
        if (AppScope* scope = firstBelow(w)) return scope;
    }
    return nullptr;
}

}  // namespace

AppScope* of(const QWidget* context) {
    if (!context) return nullptr;
    if (AppScope* scope = AppScope::of(context)) return scope;
    // Overlays are children of the window, beside the root: they belong to the root's scope.
    return firstBelow(context->window());
}

}  // namespace kit_scope
