/*
 * Connects the checkout to the app: it registers the shared stores, sets the factory for the
 * payment page and adds a table of routes. A route row pairs a builder, which turns loosely typed
 * arguments into a screen, with an optional check of those arguments. The helpers above the
 * registration do the conversions and differ in strictness: list items of the wrong kind are
 * skipped, while a date of the wrong type throws. Shared stores are tied to the account reset; the
 * route builders create separate stores for their own screens, so choices made there do not land
 * in the shared ones.
 */
#include <QDateTime>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/variant_json.h"
#include "app/modules/checkout/view/new_add_address.h"
#include "app/modules/checkout/view/new_checkout_plan.h"
#include "app/modules/checkout/view/new_select_offers_plan.h"
#include "app/modules/checkout/view/ordered_book_list_screen.h"
#include "app/modules/checkout/view/payment_page.h"
#include "app/modules/checkout/view/payment_result_screens.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "app/modules/checkout/view/v2_address_picker_screen.h"
#include "app/services/cache/account_reset.h"

namespace checkout_module_detail {

// Keeps the settings common to the checkout's routes in one place, so the table below states only
// what differs. Without a fourth argument the row carries an empty check.
RouteRow row(const QString& name, ArgumentShape shape, std::function<QWidget*(const RouteArgs&)> build,
             std::function<void(const RouteArgs&)> validate = {}) {
    return RouteRow{name, shape, RouteTransition::slide, false, std::move(build), std::move(validate)};
}

// An absent list and an empty one both give an empty result, so a caller that must tell them apart
// has to test the optional first. Items that are not maps are dropped and the rest keep their
// order: map, text, map gives two entries.
QList<Json> jsonList(const std::optional<QVariantList>& list) {
    QList<Json> out;
    if (list)
        for (const QVariant& item : *list)
            if (RouteArgs::isMap(item)) out.append(jsonFromVariant(item));
    return out;
}

// The type must match exactly: a date written as text is refused, not parsed. A missing key gives
// an invalid variant, whose type differs as well, so it throws the same error.
QDateTime dateTimeOf(const RouteArgs& args, const QString& key) {
    const QVariant v = args.map().value(key);
    if (v.metaType() != QMetaType::fromType<QDateTime>()) throw RouteTypeError(key + QStringLiteral(" must be a date and time"));
    return v.toDateTime();
}

// Accepts services as ready models, as code inside the app can pass them, or as maps that still
// need parsing. Items of another kind are skipped, and a missing list gives an empty one.
QList<DeliveryServiceModel> servicesOf(const RouteArgs& args) {
    QList<DeliveryServiceModel> out;
    for (const QVariant& item : args.optList(QStringLiteral("deliveryServices")).value_or(QVariantList())) {
        if (item.metaType() == QMetaType::fromType<DeliveryServiceModel>()) out.append(item.value<DeliveryServiceModel>());
        else if (RouteArgs::isMap(item)) out.append(DeliveryServiceModel::fromJson(jsonFromVariant(item)));
    }
    return out;
}

// None means that no map of quantities was passed, which stays distinct from a map without
// entries. A value that cannot be read as a number becomes 0: {"a": 2, "b": "x"} gives 2 and 0.
std::optional<QMap<QString, int>> quantitiesOf(const RouteArgs& args) {
    const QVariant v = args.map().value(QStringLiteral("bookQuantities"));
    if (!RouteArgs::isMap(v)) return std::nullopt;
    QMap<QString, int> out;
    const QVariantMap m = RouteArgs::toMap(v);
    for (auto it = m.begin(); it != m.end(); ++it) out.insert(it.key(), it.value().toInt());
    return out;
}

// Hooks the store's clearAll to the account reset and hands the same pointer back, so it can wrap
// the `new` in a registration. A store type used here must have clearAll. A new app-wide store
// with student data needs this wrapper too, or its contents stay after sign-out.
template <typename Store>
Store* forgotten(Store* store) {
    AccountReset::watch(store, [store] { store->clearAll(); });
    return store;
}

}  // namespace checkout_module_detail

namespace checkout_module {

void registerModule(ModuleRegistry& registry) {
    using namespace checkout_module_detail;
    // The app-wide stores hold the student's addresses, orders and choices: gone at sign-out.
    registry.addStore<SubscriptionStore>(QStringLiteral("SubscriptionStore"), [](AppScope&) { return forgotten(new SubscriptionStore); });
    registry.addStore<NewSubscriptionStore>(QStringLiteral("NewSubscriptionStore"),
                                            [](AppScope&) { return forgotten(new NewSubscriptionStore); });
    registry.addStore<OrderedBookStore>(QStringLiteral("OrderedBookStore"), [](AppScope&) { return forgotten(new OrderedBookStore); });
    // The desktop's checkout facility: the gateway's page in the in-app web view.
    RazorpayPayment::setPluginFactory([] { return std::unique_ptr<RazorpayCheckoutPlugin>(new WebViewCheckoutPlugin); });
    // The check functions return nothing, so throwing is their only way to refuse. They call the
    // same getters as the builders and drop the results; a key added to a builder belongs in its
    // check as well.
    registry.addRoutes({
        row(checkout::orderedBooksRoute(), ArgumentShape::none,
            [](const RouteArgs&) -> QWidget* { return new OrderedBookListScreen(new OrderedBookStore); }),
        row(checkout::checkoutRoute(), ArgumentShape::mapOrNone,
            [](const RouteArgs& args) -> QWidget* {
                // Here missing books become an empty list, unlike the offers route below, which
                // passes their absence on.
                return new NewCheckoutPlan(jsonList(args.optList(QStringLiteral("books"))), new NewSubscriptionStore, true);
            },
            [](const RouteArgs& args) { args.optInteger(QStringLiteral("totalPrice")); }),
        row(checkout::offersRoute(), ArgumentShape::mapOrNone,
            [](const RouteArgs& args) -> QWidget* {
                // Absence is kept as none instead of an empty list, so the page can tell "no books
                // passed" from "an empty selection".
                const auto books = args.optList(QStringLiteral("books"));
                auto* store = new NewSubscriptionStore;
                auto* page = new NewSelectOffersPlan(books ? std::optional<QList<Json>>(jsonList(books)) : std::nullopt, quantitiesOf(args), store);
                // The page's constructor needs the store, so the store is created first and given
                // its parent afterwards. As a child it is deleted with the page, and only after
                // the page's own destructor has run, so that destructor may still use it. The next
                // two routes follow the same pattern.
                store->setParent(page);
                return page;
            }),
        row(checkout::addAddressRoute(), ArgumentShape::mapOrNone,
            [](const RouteArgs& args) -> QWidget* {
                auto* store = new NewSubscriptionStore;
                auto* page = new NewAddAddress(args.optText(QStringLiteral("pincode")), store);
                store->setParent(page);
                return page;
            }),
        row(checkout::deliveryTypeRoute(), ArgumentShape::mapOrNone,
            [](const RouteArgs& args) -> QWidget* {
                auto* store = new NewSubscriptionStore;
                // This page takes a plain string, so a missing pincode arrives as empty text; the
                // add-address page above receives the optional itself.
                auto* page = new SelectDeliveryType(servicesOf(args), args.optText(QStringLiteral("pincode")).value_or(QString()), store);
                store->setParent(page);
                return page;
            }),
        // The "pincode" argument is accepted and not used: every saved address is listed.
        row(checkout::addressPickerRoute(), ArgumentShape::any, [](const RouteArgs&) -> QWidget* { return new V2AddressPickerScreen; }),
        row(checkout::paymentStatusRoute(), ArgumentShape::map,
            [](const RouteArgs& args) -> QWidget* {
                // Amount and date are required, the payment id is optional. The amount is a whole
                // number here, while the "newpaymentsuccess" route reads it as text, so the
                // argument maps of the two are not interchangeable.
                return new PaymentStatusScreen(PaymentStatusScreen::Kind::success, args.integer(QStringLiteral("amount")),
                                               dateTimeOf(args, QStringLiteral("dateTime")), args.optText(QStringLiteral("paymentId")));
            },
            [](const RouteArgs& args) {
                args.integer(QStringLiteral("amount"));
                dateTimeOf(args, QStringLiteral("dateTime"));
                args.optText(QStringLiteral("paymentId"));
            }),
        row(checkout::paymentFailedRoute(), ArgumentShape::map,
            [](const RouteArgs& args) -> QWidget* {
                // The same screen class as for success, told apart by its kind. A failure passes
                // no payment id, even if the arguments hold one.
                return new PaymentStatusScreen(PaymentStatusScreen::Kind::failed, args.integer(QStringLiteral("amount")),
                                               dateTimeOf(args, QStringLiteral("dateTime")), std::nullopt);
            },
            [](const RouteArgs& args) {
                args.integer(QStringLiteral("amount"));
                dateTimeOf(args, QStringLiteral("dateTime"));
            }),
        row(checkout::paymentSuccessRoute(), ArgumentShape::map,
            [](const RouteArgs& args) -> QWidget* {
                return new PaymentSuccessScreen(args.text(QStringLiteral("amount")), args.text(QStringLiteral("paymentId")),
                                                args.text(QStringLiteral("planName")), args.optText(QStringLiteral("hardcopyBookName")));
            },
            [](const RouteArgs& args) {
                // Three texts are required; only the book name may be absent.
                args.text(QStringLiteral("amount"));
                args.text(QStringLiteral("paymentId"));
                args.text(QStringLiteral("planName"));
                args.optText(QStringLiteral("hardcopyBookName"));
            }),
        row(checkout::paymentSuccessV2Route(), ArgumentShape::any,
            [](const RouteArgs& args) -> QWidget* { return new PaymentSuccessV2Screen(args.map()); }),
    });
}

}  // namespace checkout_module
