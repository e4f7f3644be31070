/*
 * Carries the kit's requests to the shell: sheets, dialogs and closing go to Overlays, while
 * routes and pages go to the Navigator found above the calling widget. The tasks that push finish
 * with the pushed route's result.
 */
#include "app/shell/shell_kit_host.h"

#include <memory>

#include "app/shell/navigator.h"
#include "app/shell/overlays.h"

QCoro::Task<QVariant> ShellKitHost::showSheet(QWidget* context, QWidget* content, bool dismissible) {
    return Overlays::showSheet(context, content, dismissible);
}

QCoro::Task<QVariant> ShellKitHost::showDialog(QWidget* context, QWidget* content, bool dismissible) {
    return Overlays::showDialog(context, content, dismissible);
}

bool ShellKitHost::close(QWidget* content, const QVariant& result) { return Overlays::close(content, result); }

QCoro::Task<QVariant> ShellKitHost::pushNamed(QWidget* context, QString route, QVariant arguments) {
    Navigator* nav = Navigator::of(context);
    // With no navigator above the context the task ends at once with an invalid QVariant, the same
    // type a caller gets as a result.
    if (!nav) co_return QVariant();
    auto task = nav->pushNamed(std::move(route), std::move(arguments));
    co_return co_await std::move(task);
}

bool ShellKitHost::maybePop(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    return nav && nav->maybePop();
}

// A page inside a navigator's stack: while the navigator asks about typed input, or a guard
// keeps the page, the page stays on show (hidden, it would leave a blank window behind the
// question, and blank after "Keep editing").
bool ShellKitHost::holdsPage(const QWidget* page) const {
    // The walk starts at the page itself and ends at the top-level widget, so a null page gives
    // false.
    for (const QWidget* w = page; w; w = w->parentWidget())
        if (qobject_cast<const Navigator*>(w)) return true;
    return false;
}

QCoro::Task<QVariant> ShellKitHost::pushPage(QWidget* context, QWidget* page, QString name) {
    return pushWith(RouteTransition::slide, context, page, std::move(name));
}

QCoro::Task<QVariant> ShellKitHost::pushFadingPage(QWidget* context, QWidget* page, QString name) {
    return pushWith(RouteTransition::fade, context, page, std::move(name));
}

QCoro::Task<QVariant> ShellKitHost::pushWith(RouteTransition transition, QWidget* context, QWidget* page, QString name) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        // The caller has handed the page over, and no route will take it here, so it is deleted.
        delete page;
        co_return QVariant();
    }
    RouteSettings settings{name, QVariant()};
    // The builder returns this one ready-made widget on every call and never makes a second.
    auto route = std::make_shared<PageRoute>(transition, settings, [page] { return page; });
    auto task = nav->push(route);
    co_return co_await std::move(task);
}
