/*
 * Routes page requests through replaceable hooks held in one static object shared by the process.
 * Until a hook is installed, a pop answers false and a pushed page is deleted.
 */
#include "app/widgets/kit_navigation.h"

#include <QWidget>

namespace {

KitNavigation::Hooks& navigationHooks() {
    // Built on first use, so install does not depend on static initialisation order.
    static KitNavigation::Hooks h;
    return h;
}

QCoro::Task<QVariant> dropPage(QWidget* page) {
    delete page;
    co_return QVariant();
}

}  // namespace

// Replaces the whole set: a hook left empty in h clears the earlier one.
void KitNavigation::install(Hooks h) { navigationHooks() = std::move(h); }

bool KitNavigation::maybePop(QWidget* context) { return navigationHooks().maybePop ? navigationHooks().maybePop(context) : false; }

QCoro::Task<QVariant> KitNavigation::pushPage(QWidget* context, QWidget* page, QString name) {
    if (!navigationHooks().pushPage) return dropPage(page);
    return navigationHooks().pushPage(context, page, std::move(name));
}

void KitNavigation::openPage(QWidget* context, QWidget* page, const QString& name) {
    auto task = pushPage(context, page, name);
    Q_UNUSED(task);
}
