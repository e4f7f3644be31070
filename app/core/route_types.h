#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

// The name and argument value of one navigation request.
struct APP_EXPORT RouteSettings {
    std::optional<QString> name;
    QVariant arguments;
};

// A route argument of the wrong shape or a key of the wrong type. The navigation call that
// caused it fails with this error and nothing is opened.
class APP_EXPORT RouteTypeError : public std::runtime_error {
public:
    explicit RouteTypeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// How a page comes in: sliding in from the side (and dismissed by Back), with the platform's
// own transition, fading in where it stands (a full-screen pause between two steps, which
// should not read as a move elsewhere), or with none at all.
enum class RouteTransition { slide, platform, instant, fade };

// One entry of the navigator's stack. A page route is built by the route table; overlays
// (dialogs, sheets) are not page routes and never enter the stack.
class APP_EXPORT PageRoute {
public:
    PageRoute(RouteTransition transition, std::optional<RouteSettings> settings, std::function<QWidget*()> builder)
        : transition_(transition), settings_(std::move(settings)), builder_(std::move(builder)) {}

    RouteTransition transition() const { return transition_; }
    // The request's settings when the route carries them (named and instant routes), else none.
    const std::optional<RouteSettings>& settings() const { return settings_; }
    QString name() const { return settings_ && settings_->name ? *settings_->name : QString(); }
    // Builds the page widget (once, when the navigator first shows the route).
    QWidget* build() const { return builder_ ? builder_() : nullptr; }

private:
    RouteTransition transition_;
    std::optional<RouteSettings> settings_;
    std::function<QWidget*()> builder_;
};

using PageRoutePtr = std::shared_ptr<PageRoute>;

// Told of every change of the navigator's stack, in the order of the navigator's calls.
class APP_EXPORT NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const PageRoutePtr& route, const PageRoutePtr& previous) = 0;
    virtual void didPop(const PageRoutePtr& route, const PageRoutePtr& previous) = 0;
    virtual void didRemove(const PageRoutePtr& route, const PageRoutePtr& previous) = 0;
    virtual void didReplace(const PageRoutePtr& newRoute, const PageRoutePtr& oldRoute) = 0;
};
