#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/core/route_types.h"

// Keeps its own stack of the navigator's page routes and tells the debug overlay controller
// which route is on top after every push, pop, removal or replacement.
class APP_EXPORT DebugRouteObserver : public NavigatorObserver {
public:
    void didPush(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didPop(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didRemove(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didReplace(const PageRoutePtr& newRoute, const PageRoutePtr& oldRoute) override;

    // The names of the entries, oldest first.
    QStringList names() const;

private:
    struct RouteEntry {
        PageRoutePtr route;
        QString name;
    };
    QString resolveName(const PageRoutePtr& route) const;
    void removeEntry(const PageRoutePtr& route);
    void publishTop();
    QList<RouteEntry> stack_;
};
