/*
 * Turns a reason code into the sentence shown to the buyer. Spaces around the code are ignored,
 * but the match is otherwise exact, so "Expired" with a capital is not recognised.
 */
#pragma once
// The texts the checkout shows for the coupon check's reason codes.
#include <QString>

namespace coupon_reason {

inline QString copyFor(const QString& reason) {
    const QString r = reason.trimmed();
    if (r == QLatin1String("not_found")) return QStringLiteral("Coupon code not found.");
    if (r == QLatin1String("inactive")) return QStringLiteral("This coupon is no longer active.");
    if (r == QLatin1String("expired")) return QStringLiteral("This coupon has expired.");
    if (r == QLatin1String("fully_redeemed")) return QStringLiteral("This coupon is fully redeemed.");
    if (r == QLatin1String("user_limit")) return QStringLiteral("You've already used this coupon.");
    if (r == QLatin1String("min_order_value")) return QStringLiteral("Your cart doesn't meet the minimum order value.");
    if (r == QLatin1String("not_applicable_to_books")) return QStringLiteral("This coupon doesn't apply to the books in your cart.");
    if (r == QLatin1String("missing_code")) return QStringLiteral("Enter a coupon code.");
    // Covers an empty reason and codes not listed above, so the caller has a sentence to show in
    // every case.
    return QStringLiteral("Coupon not valid.");
}

}  // namespace coupon_reason
