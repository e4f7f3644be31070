/*
 * Works out what the checkout charges from the cart lines, or from the server's pricing when it is
 * held, and spreads the coupon discount over the lines. The total is settled first, and base and
 * GST are then split out of it, so the two add up to it in both cases.
 */
#include "app/modules/printed_notes/store/checkout_totals.h"

#include <cmath>

namespace {

std::optional<qint64> gstOf(const std::optional<Json>& breakdown) {
    if (!breakdown) return std::nullopt;
    const Json& v = json_kit::valueAt(*breakdown, "total_gst_amount");
    if (!v.is_number()) return std::nullopt;
    return qint64(std::trunc(v.get<double>()));
}

}  // namespace

qint64 CheckoutTotals::baseExcludingGst(qint64 total) {
    // A total of 999 gives 99900 / 118 = 846.6, so 847, which leaves 152 as GST.
    return qint64(std::llround(double(total) * 100.0 / double(100 + kGstPercent)));
}

CheckoutTotals CheckoutTotals::of(const QList<HardcopyCartItem>& lines, bool express, qint64 discount,
                                  const std::optional<Json>& breakdown, std::optional<qint64> grandTotal) {
    CheckoutTotals t;
    for (const HardcopyCartItem& line : lines) t.subtotal += line.lineTotal();
    if (grandTotal) {
        t.total = *grandTotal;
    } else {
        // A discount larger than the order gives 0, not a negative total.
        t.total = std::max<qint64>(0, t.subtotal + (express ? kExpressCharge : 0) - discount);
    }
    if (const auto gst = gstOf(breakdown)) {
        t.gst = *gst;
        t.base = t.total - *gst;
    } else {
        t.base = baseExcludingGst(t.total);
        t.gst = t.total - t.base;
    }
    return t;
}

// A discount of 100 over lines of 300 and 100 gives 75 and 25.
QList<double> CheckoutTotals::discountShares(const QList<HardcopyCartItem>& lines, qint64 discount) {
    qint64 subtotal = 0;
    for (const HardcopyCartItem& line : lines) subtotal += line.lineTotal();
    QList<double> shares;
    for (const HardcopyCartItem& line : lines)
        shares << (discount >= 1 && subtotal >= 1 ? double(discount) * (double(line.lineTotal()) / double(subtotal)) : 0.0);
    return shares;
}
