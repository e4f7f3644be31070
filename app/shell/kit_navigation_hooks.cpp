/*
 * Connects the kit's navigation hooks to the app's Navigator, found from the calling widget, both
 * at load and on each explicit call.
 */
#include "app/shell/kit_navigation_hooks.h"

#include <memory>

#include "app/shell/navigator.h"
#include "app/widgets/kit_navigation.h"

namespace {

QCoro::Task<QVariant> pushOn(QWidget* context, QWidget* page, QString name) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        // The page was handed over and no route will take it, so it is freed here; the caller gets
        // an invalid QVariant.
        delete page;
        co_return QVariant();
    }
    RouteSettings settings{name, QVariant()};
    auto route = std::make_shared<PageRoute>(RouteTransition::slide, settings, [page] { return page; });
    auto task = nav->push(route);
    co_return co_await std::move(task);
}

// The app module links the shell whole, so this runs at load.
[[maybe_unused]] const bool installed = [] {
    installKitNavigationHooks();
    return true;
}();

}  // namespace

void installKitNavigationHooks() {
    KitNavigation::Hooks hooks;
    hooks.maybePop = [](QWidget* context) {
        Navigator* nav = Navigator::of(context);
        // Gives false without a navigator as well as when nothing was popped.
        return nav && nav->maybePop();
    };
    hooks.pushPage = [](QWidget* context, QWidget* page, QString name) { return pushOn(context, page, std::move(name)); };
    KitNavigation::install(std::move(hooks));
}
