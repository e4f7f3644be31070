#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/checkout/checkout.h"

namespace checkout_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<SubscriptionStore>(QStringLiteral("SubscriptionStore"), [](AppScope&) { return new SubscriptionStore; });
    registry.addStore<NewSubscriptionStore>(QStringLiteral("NewSubscriptionStore"),
                                            [](AppScope&) { return new NewSubscriptionStore; });
    registry.addStore<OrderedBookStore>(QStringLiteral("OrderedBookStore"), [](AppScope&) { return new OrderedBookStore; });
}

}  // namespace checkout_module
