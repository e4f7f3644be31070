#include "app/shell/sign_in_return.h"

#include "app/shell/navigator.h"

SignInReturn::Waiting& SignInReturn::slot() {
    static Waiting waiting;
    return waiting;
}

bool SignInReturn::request(QWidget* page) {
    Navigator* nav = page ? Navigator::of(page) : nullptr;
    if (!nav || nav->topPage() != page) return false;
    slot() = Waiting{page, nav, nav->topRoute()};
    return true;
}

// The route is compared, not the widget: a popped page may live on for its leaving transition.
bool SignInReturn::onStack(const Waiting& w) {
    const PageRoutePtr route = w.route.lock();
    if (!w.page || !w.navigator || !route) return false;
    return w.navigator->routes().contains(route);
}

QWidget* SignInReturn::waiting() {
    const Waiting& w = slot();
    return onStack(w) ? w.page.data() : nullptr;
}

bool SignInReturn::returnToWaiting() {
    const Waiting w = slot();
    clear();
    if (!onStack(w)) return false;
    const PageRoutePtr route = w.route.lock();
    w.navigator->popUntil([route](const PageRoutePtr& r) { return r == route; });
    return true;
}

void SignInReturn::clear() { slot() = Waiting{}; }
