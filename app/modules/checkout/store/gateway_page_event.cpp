/*
 * Turns a message from the gateway's page into a typed event by its "event" text, filling just the
 * member that belongs to the kind. A message without a known event gives none.
 */
#include "app/modules/checkout/store/gateway_page_event.h"

std::optional<GatewayPageEvent> GatewayPageEvent::from(const Json& m) {
    if (!m.is_object()) return std::nullopt;
    const QString event = json_kit::lenientText(m, "event").value_or(QString());
    GatewayPageEvent out;
    if (event == QLatin1String("payment.success")) {
        out.kind = Kind::success;
        // The ids are passed on as read; a missing one does not change the kind.
        out.success = {json_kit::lenientText(m, "razorpay_payment_id"), json_kit::lenientText(m, "razorpay_order_id"), json_kit::lenientText(m, "razorpay_signature")};
        return out;
    }
    if (event == QLatin1String("payment.error")) {
        out.kind = Kind::failure;
        const Json& code = json_kit::valueAt(m, "code");
        // A code sent as text, or not at all, becomes 0.
        out.failure.code = code.is_number_integer() ? int(code.get<qint64>()) : 0;
        out.failure.message = json_kit::lenientText(m, "description");
        return out;
    }
    if (event == QLatin1String("payment.external_wallet")) {
        out.kind = Kind::wallet;
        out.wallet = json_kit::lenientText(m, "wallet").value_or(QString());
        return out;
    }
    return std::nullopt;
}
