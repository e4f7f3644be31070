/*
 * Mirrors the navigator's stack as pairs of route and name. The name is settled once, as the route
 * goes in, and entries are taken out by route, so two pages may share a name. Each change ends in
 * publishTop, which hands the last entry's name to the overlay controller.
 */
#include "app/shell/debug_route_observer.h"

#include "app/shell/debug_overlay_controller.h"
#include "app/shell/routes.h"

void DebugRouteObserver::didPush(const PageRoutePtr& route, const PageRoutePtr&) {
    if (!route) return;
    stack_.append(RouteEntry{route, resolveName(route)});
    publishTop();
}

void DebugRouteObserver::didPop(const PageRoutePtr& route, const PageRoutePtr&) {
    if (!route) return;
    removeEntry(route);
    publishTop();
}

void DebugRouteObserver::didRemove(const PageRoutePtr& route, const PageRoutePtr& previous) { didPop(route, previous); }

void DebugRouteObserver::didReplace(const PageRoutePtr& newRoute, const PageRoutePtr& oldRoute) {
    // The old entry goes first: resolveName compares with the last entry, which must not be the
    // route being replaced.
    if (oldRoute) removeEntry(oldRoute);
    if (newRoute) stack_.append(RouteEntry{newRoute, resolveName(newRoute)});
    publishTop();
}

QStringList DebugRouteObserver::names() const {
    QStringList out;
    for (const RouteEntry& e : stack_) out << e.name;
    return out;
}

QString DebugRouteObserver::resolveName(const PageRoutePtr& route) const {
    const QString own = route->name();
    if (!own.isEmpty()) return own;
    // With "dashboard" on top and last in the table, a nameless route above it becomes
    // "(unnamed)", not a second "dashboard".
    const QString last = Routes::currentRoute();
    if (last.isEmpty()) return QStringLiteral("(unnamed)");
    if (stack_.isEmpty()) return last;
    // The table's last name already belongs to the route below.
    if (stack_.last().name == last) return QStringLiteral("(unnamed)");
    return last;
}

void DebugRouteObserver::removeEntry(const PageRoutePtr& route) {
    for (int i = stack_.size() - 1; i >= 0; --i) {
        if (stack_[i].route == route) {
            stack_.removeAt(i);
            return;
        }
    }
}

void DebugRouteObserver::publishTop() {
    const QString top = stack_.isEmpty() ? QString() : stack_.last().name;
    // Once the stack is empty, the controller keeps the last name it was given.
    if (!top.isEmpty()) DebugOverlayController::instance().setRoute(top);
}
