#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/store/checkout_records.h"

// The checkout's sums, parcel estimates, money texts and order rows: pure functions over the
// book maps the checkout was opened with.
namespace checkout_maths {

// A book map's numeric value read through its text form; `fallback` when absent or not a number.
double numberOf(const Json& book, const char* key, double fallback);
// A book's quantity from the checkout's map (1 when missing).
int quantityOf(const Json& book, const QMap<QString, int>& quantities);
// A book's id in its text form.
QString idOf(const Json& book);
// Halves away from zero.
qint64 roundHalfAway(double value);

// Σ unit price × quantity, unrounded.
double subtotal(const QList<Json>& books, const QMap<QString, int>& quantities);
// The subtotal rounded to whole rupees (halves away from zero).
qint64 totalPrice(const QList<Json>& books, const QMap<QString, int>& quantities);
// (total − discount + rate) × 100, cut towards zero: what the gateway order asks for.
qint64 payablePaise(qint64 totalPrice, double discount, double rate);
// total − discount + rate, rounded to whole rupees: what the success screen shows.
qint64 paidRupees(qint64 totalPrice, double discount, double rate);

struct Parcel {
    double height = 24, width = 16, length = 4, weight = 2;
    bool operator==(const Parcel&) const = default;
};
// The checkout's parcel: the largest copy's dimensions, the weight of every copy.
Parcel checkoutParcel(const QList<Json>& books, const QMap<QString, int>& quantities);
// The address screen's parcel from books carrying "quantity"; without books the checkout's
// stored dimensions (when any) replace the defaults.
Parcel addressParcel(const QList<Json>& books, const QMap<QString, double>& bookDimensions);

// The order rows sent after a paid checkout, one per book; every row names the gateway order.
Json orderRows(const QList<Json>& books, const QMap<QString, int>& quantities, const QString& addressId,
               const DeliveryServiceModel& courier, double discountAmount, const std::optional<OfferModel>& offer,
               const QString& gatewayOrderId);

// "1200" (cut towards zero).
QString wholeRupees(double value);
// "1200.50" (halves away from zero).
QString twoDecimals(double value);
// The shortest form that reads back the same, ".0" after a whole number: "1200.0", "42.5".
QString shortestDecimal(double value);

}  // namespace checkout_maths
