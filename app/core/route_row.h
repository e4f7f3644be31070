#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>

#include "app/core/route_args.h"
#include "app/core/route_types.h"

class QWidget;

// One row of the route table: the name (exact match), the argument shape, how the route comes
// in, whether it carries its settings, and the builder of its screen. `validate` reads the
// keys that are checked when the route is generated (a failure fails the navigation call);
// `build` reads the rest when the page is first built.
struct APP_EXPORT RouteRow {
    QString name;
    ArgumentShape shape = ArgumentShape::none;
    RouteTransition transition = RouteTransition::slide;
    bool named = false;
    std::function<QWidget*(const RouteArgs&)> build;
    std::function<void(const RouteArgs&)> validate;
};
