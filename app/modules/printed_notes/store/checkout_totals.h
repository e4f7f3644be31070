#pragma once
// The money of the printed-notes checkout: subtotal, express charge, coupon discount, the price
// split into a base excluding tax and GST at 18 %, and the discount's share per line. While the
// server's pricing of a payment start is held, its grand total and GST replace the local ones.
#include <QList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/printed_notes/store/hardcopy_cart_item.h"

struct CheckoutTotals {
    static constexpr qint64 kExpressCharge = 500;
    static constexpr int kGstPercent = 18;

    qint64 subtotal = 0;
    qint64 total = 0;
    qint64 base = 0;  // the total without GST
    qint64 gst = 0;

    // `breakdown` and `grandTotal`: the server pricing, when held.
    static CheckoutTotals of(const QList<HardcopyCartItem>& lines, bool express, qint64 discount,
                             const std::optional<Json>& breakdown, std::optional<qint64> grandTotal);
    // total ÷ 1.18, rounded to the nearest integer, halves away from zero.
    static qint64 baseExcludingGst(qint64 total);
    // Each line's share of the discount: discount × line total ÷ subtotal (no rounding), all 0.0
    // unless the discount and the subtotal are at least 1.
    static QList<double> discountShares(const QList<HardcopyCartItem>& lines, qint64 discount);
};
