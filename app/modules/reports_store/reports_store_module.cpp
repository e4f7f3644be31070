#include <QColor>
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/services/cache/account_http.h"
#include "app/services/storage/secure_token_store.h"
#include "app/widgets/bottom_toast.h"
#include "app/services/cache/account_reset.h"

namespace reports_store_module_detail {

// The widget an action was started from, or the app's current screen when the caller gave none
// (or its screen has closed since).
QWidget* placeFor(QObject* context) {
    if (auto* widget = qobject_cast<QWidget*>(context)) return widget;
    return qobject_cast<QWidget*>(appNavigatorKey().currentContext());
}

ReportsCategoryStore::Host storeHost() {
    ReportsCategoryStore::Host host;
    host.showOfflineToast = [](QObject* context, const QString& message) {
        QWidget* place = placeFor(context);
        if (!place) return;
        startTask(QStringLiteral("reports store offline toast"),
                  BottomToast::showBottomToastOverlay(QColor(0xFF, 0x59, 0x59), place, message));
    };
    return host;
}

}  // namespace reports_store_module_detail

namespace reports_store_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), [](AppScope&) {
        auto* store = new ReportsCategoryStore(reports_store_module_detail::storeHost());
        // One student's reports, solutions and notes are never shown to the next one.
        AccountReset::followSignIn(store, [store] { store->clearAll(); });
        return store;
    });
}

}  // namespace reports_store_module
