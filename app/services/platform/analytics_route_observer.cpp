#include "app/services/platform/analytics_route_observer.h"

void AnalyticsRouteObserver::report(const PageRoutePtr& route) const {
    if (!route || !screenView_) return;
    const QString name = route->name();
    if (!name.isEmpty()) screenView_(name);
}

void AnalyticsRouteObserver::didPush(const PageRoutePtr& route, const PageRoutePtr&) { report(route); }

// The page beneath is on screen again, unless the popped one was not a page of the stack.
void AnalyticsRouteObserver::didPop(const PageRoutePtr& route, const PageRoutePtr& previous) {
    if (route) report(previous);
}

void AnalyticsRouteObserver::didRemove(const PageRoutePtr&, const PageRoutePtr&) {}

void AnalyticsRouteObserver::didReplace(const PageRoutePtr& newRoute, const PageRoutePtr&) { report(newRoute); }
