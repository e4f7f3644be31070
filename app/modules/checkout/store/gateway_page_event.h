#pragma once
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/store/razorpay_payment.h"

// One outcome the gateway's checkout page reports through its "paymentEvent" handler:
// {"event": "payment.success", "razorpay_payment_id", "razorpay_order_id", "razorpay_signature"},
// {"event": "payment.error", "code", "description"} or {"event": "payment.external_wallet", "wallet"}.
struct GatewayPageEvent {
    enum class Kind { success, failure, wallet };
    Kind kind = Kind::failure;
    GatewayPaymentSuccess success;
    GatewayPaymentFailure failure;
    QString wallet;

    // None for anything else (an unknown event, a value that is not a map).
    static std::optional<GatewayPageEvent> from(const Json& message);
};

// The handler name the checkout page calls.
inline constexpr char kPaymentEventHandler[] = "paymentEvent";
