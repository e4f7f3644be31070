#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/api_service/checkout_api.h"
#include "app/modules/checkout/store/book_order_submission.h"
#include "app/modules/checkout/store/checkout_records.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/store/ordered_book_store.h"
#include "app/modules/checkout/store/razorpay_payment.h"
#include "app/modules/checkout/store/subscription_store.h"

// The checkout as other modules reach it: the app-wide stores ("SubscriptionStore",
// "NewSubscriptionStore", "OrderedBookStore" through AppScope), the payment hand-over
// `RazorpayPayment` (initialize → openCheckout → one callback), the book-order submission, the
// address sheets and picker and the result screens by route name.
namespace checkout {

// The printed-books checkout {"books": [book maps], "totalPrice": int}.
inline QString checkoutRoute() { return QStringLiteral("newcheckoutplan"); }
// The offer picker {"books", "bookQuantities"}.
inline QString offersRoute() { return QStringLiteral("newselectoffersPlan"); }
// Address creation {"pincode"?}.
inline QString addAddressRoute() { return QStringLiteral("newaddaddress"); }
// Address selection and courier choice {"deliveryServices", "pincode"}.
inline QString deliveryTypeRoute() { return QStringLiteral("selectdeliverytype"); }
// The address and delivery-speed picker; pops with the map `AddressPick::toVariant` writes.
inline QString addressPickerRoute() { return QStringLiteral("v2addresspicker"); }
// Success {"paymentId"?, "amount": int, "dateTime": QDateTime}.
inline QString paymentStatusRoute() { return QStringLiteral("paymentstatus"); }
// Failure {"amount": int, "dateTime": QDateTime}.
inline QString paymentFailedRoute() { return QStringLiteral("paymentfailed"); }
// Success {"amount": text, "paymentId", "planName", "hardcopyBookName"?}.
inline QString paymentSuccessRoute() { return QStringLiteral("newpaymentsuccess"); }
// The receipt of the newer printed-notes checkout (its keys as that checkout passes them).
inline QString paymentSuccessV2Route() { return QStringLiteral("paymentsuccessv2"); }
// The student's ordered books.
inline QString orderedBooksRoute() { return QStringLiteral("orderedbooklistscreen"); }

// The picker's result: {"address_id", "pincode"? (text), "delivery_type": "standard"|"express"}.
struct AddressPick {
    QString addressId;
    std::optional<QString> pincode;
    QString deliveryType = QStringLiteral("standard");

    QVariantMap toVariant() const {
        QVariantMap m{{QStringLiteral("address_id"), addressId}, {QStringLiteral("delivery_type"), deliveryType}};
        if (pincode) m.insert(QStringLiteral("pincode"), *pincode);
        return m;
    }
    // None when the picker was closed without a choice.
    static std::optional<AddressPick> fromVariant(const QVariant& result) {
        const QVariantMap m = result.toMap();
        if (!m.contains(QStringLiteral("address_id"))) return std::nullopt;
        AddressPick p;
        p.addressId = m.value(QStringLiteral("address_id")).toString();
        if (m.contains(QStringLiteral("pincode"))) p.pincode = m.value(QStringLiteral("pincode")).toString();
        p.deliveryType = m.value(QStringLiteral("delivery_type")).toString();
        return p;
    }
};

}  // namespace checkout

class QWidget;
struct GetAddressModel;

namespace checkout {
// Opens the "Add shipping address" form over `from` (it saves through SubscriptionStore); resolves
// when the sheet has closed, saved or not: reload what you show.
QCoro::Task<bool> openSaveAddressSheet(QWidget* from);
// Opens the "Edit shipping address" form of `address` (with its delete action); resolves when
// the sheet has closed.
QCoro::Task<bool> openUpdateAddressSheet(QWidget* from, GetAddressModel address);
}  // namespace checkout

namespace checkout {
// Opens "Order History" (the printed-book orders of SubscriptionStore) over `from`.
void openOrderHistory(QWidget* from);
}  // namespace checkout
