#include <QPointer>
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/cache/account_reset.h"
#include "app/shell/navigator.h"

namespace test_store_module_detail {

// The widget an intent was started from, or the app's navigator when the caller gave none (or
// its screen has closed since).
QWidget* placeFor(QObject* context) {
    if (auto* widget = qobject_cast<QWidget*>(context)) return widget;
    return qobject_cast<QWidget*>(appNavigatorKey().currentContext());
}

TestCategoryStore::Host storeHost() {
    TestCategoryStore::Host host;
    host.openRoute = [](QObject* context, const QString& route) {
        QWidget* place = placeFor(context);
        Navigator* navigator = place ? Navigator::of(place) : nullptr;
        if (!navigator) return;
        QPointer<Navigator> guard(navigator);
        startTask(QStringLiteral("test store opens ") + route, [guard, route]() -> QCoro::Task<void> {
            if (!guard) co_return;
            auto push = guard->pushNamed(route);
            co_await std::move(push);
        });
    };
    return host;
}

}  // namespace test_store_module_detail

namespace test_store_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<TestCategoryStore>(QStringLiteral("TestCategoryStore"), [](AppScope&) {
        auto* store = new TestCategoryStore(test_store_module_detail::storeHost());
        // One student's papers, attempts and reports never show to the next one.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
}

}  // namespace test_store_module
