#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/view/v2_address_picker_screen.h"

namespace checkout_module_detail {

RouteRow row(const QString& name, ArgumentShape shape, std::function<QWidget*(const RouteArgs&)> build) {
    return RouteRow{name, shape, RouteTransition::slide, false, std::move(build), {}};
}

}  // namespace checkout_module_detail

namespace checkout_module {

void registerModule(ModuleRegistry& registry) {
    using namespace checkout_module_detail;
    registry.addStore<SubscriptionStore>(QStringLiteral("SubscriptionStore"), [](AppScope&) { return new SubscriptionStore; });
    registry.addStore<NewSubscriptionStore>(QStringLiteral("NewSubscriptionStore"),
                                            [](AppScope&) { return new NewSubscriptionStore; });
    registry.addStore<OrderedBookStore>(QStringLiteral("OrderedBookStore"), [](AppScope&) { return new OrderedBookStore; });
    registry.addRoutes({
        // The "pincode" argument is accepted and not used: every saved address is listed.
        row(checkout::addressPickerRoute(), ArgumentShape::any, [](const RouteArgs&) -> QWidget* { return new V2AddressPickerScreen; }),
    });
}

}  // namespace checkout_module
