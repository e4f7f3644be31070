#include "app/modules/checkout/store/razorpay_payment.h"

#include "app/modules/checkout/store/checkout_settings.h"

namespace {

// The one shared state of the hand-over (lives for the process).
struct HandOverState {
    std::unique_ptr<RazorpayCheckoutPlugin> plugin;
    bool listenersBound = false;
    RazorpayPayment::SuccessCallback onSuccess;
    RazorpayPayment::FailureCallback onFailure;
    RazorpayPayment::PluginFactory factory;
};

HandOverState& state() {
    static HandOverState s;
    return s;
}

// A plug-in that shows nothing: used until the module installs the page (or in a test that
// installs none); opening it reports nothing, as a facility that cannot open.
class SilentPlugin : public RazorpayCheckoutPlugin {
public:
    void open(const Json&) override {}
};

}  // namespace

void RazorpayPayment::initialize(SuccessCallback onSuccess, FailureCallback onFailure) {
    HandOverState& s = state();
    s.onSuccess = std::move(onSuccess);
    s.onFailure = std::move(onFailure);
    if (!s.plugin) s.plugin = s.factory ? s.factory() : std::make_unique<SilentPlugin>();
    if (!s.plugin) s.plugin = std::make_unique<SilentPlugin>();
    if (!s.listenersBound) {
        s.plugin->onSuccess([](const GatewayPaymentSuccess& r) { handleSuccess(r); });
        s.plugin->onFailure([](const GatewayPaymentFailure& r) { handleFailure(r); });
        // Choosing an outside wallet ends nothing here: the page reports the payment itself.
        s.plugin->onExternalWallet([](const QString&) {});
        s.listenersBound = true;
    }
}

void RazorpayPayment::openCheckout(std::optional<qint64> amountPaise, const QString& keyId, const QString& orderId) {
    const qint64 amount = amountPaise.value_or(0);
    if (amount < 1) throw std::invalid_argument("amount must be > 0 paise");
    HandOverState& s = state();
    if (!s.plugin)
        throw std::logic_error("RazorpayPayment.initialize() must run before openCheckout(). Wire the callbacks first.");
    s.plugin->open(checkoutOptions(amount, keyId, orderId));
}

void RazorpayPayment::clearCallbacks() {
    state().onSuccess = {};
    state().onFailure = {};
}

void RazorpayPayment::dispose() {
    HandOverState& s = state();
    if (s.plugin) s.plugin->clearListeners();
    // The plug-in may be reporting right now (its page's button): let it finish first.
    if (RazorpayCheckoutPlugin* old = s.plugin.release()) old->retire();
    s.listenersBound = false;
    clearCallbacks();
}

Json RazorpayPayment::checkoutOptions(qint64 amountPaise, const QString& keyId, const QString& orderId) {
    const unsigned rgb = 0xFF0048D0u & 0x00FFFFFFu;
    const QString colour = QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toLower();
    return Json{{"key", keyId.toStdString()},
                {"amount", amountPaise},
                {"currency", "INR"},
                {"name", merchantName().toStdString()},
                {"order_id", orderId.toStdString()},
                {"description", "Morventa ZQD subscription"},
                {"prefill", Json::object()},
                {"theme", {{"color", colour.toStdString()}}},
                {"modal", {{"confirm_close", true}}},
                {"external", {{"wallets", Json::array({"paytm"})}}}};
}

QString RazorpayPayment::merchantName() { return CheckoutSettings::merchantName(); }

void RazorpayPayment::setPluginFactory(PluginFactory factory) { state().factory = std::move(factory); }

bool RazorpayPayment::isReady() { return state().plugin != nullptr; }

void RazorpayPayment::handleSuccess(const GatewayPaymentSuccess& r) {
    // A copy: the callback may initialise or dispose the hand-over while it runs.
    const SuccessCallback callback = state().onSuccess;
    if (callback) callback(r);
}

void RazorpayPayment::handleFailure(const GatewayPaymentFailure& r) {
    const FailureCallback callback = state().onFailure;
    if (callback) callback(r);
}
