#include "app/modules/checkout/store/gateway_page_event.h"

namespace {
std::optional<QString> textAt(const Json& m, const char* key) {
    const Json& v = json_kit::valueAt(m, key);
    if (!v.is_string()) return std::nullopt;
    return QString::fromStdString(v.get<std::string>());
}
}  // namespace

std::optional<GatewayPageEvent> GatewayPageEvent::from(const Json& m) {
    if (!m.is_object()) return std::nullopt;
    const QString event = textAt(m, "event").value_or(QString());
    GatewayPageEvent out;
    if (event == QLatin1String("payment.success")) {
        out.kind = Kind::success;
        out.success = {textAt(m, "razorpay_payment_id"), textAt(m, "razorpay_order_id"), textAt(m, "razorpay_signature")};
        return out;
    }
    if (event == QLatin1String("payment.error")) {
        out.kind = Kind::failure;
        const Json& code = json_kit::valueAt(m, "code");
        out.failure.code = code.is_number_integer() ? int(code.get<qint64>()) : 0;
        out.failure.message = textAt(m, "description");
        return out;
    }
    if (event == QLatin1String("payment.external_wallet")) {
        out.kind = Kind::wallet;
        out.wallet = textAt(m, "wallet").value_or(QString());
        return out;
    }
    return std::nullopt;
}
