#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>

#include "app/core/route_types.h"

// Reports a screen view for every page that comes to the top of the navigator: the pushed or
// replacing page, and the one a pop uncovers. Only pages whose route carries its name are
// reported, by that name; overlays never enter the stack, so they are never reported.
class APP_EXPORT AnalyticsRouteObserver : public NavigatorObserver {
public:
    // Sends one screen view by name (the analytics client's "logScreenView").
    using ScreenView = std::function<void(const QString& screenName)>;
    explicit AnalyticsRouteObserver(ScreenView screenView) : screenView_(std::move(screenView)) {}

    void didPush(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didPop(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didRemove(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didReplace(const PageRoutePtr& newRoute, const PageRoutePtr& oldRoute) override;

private:
    void report(const PageRoutePtr& route) const;
    ScreenView screenView_;
};
