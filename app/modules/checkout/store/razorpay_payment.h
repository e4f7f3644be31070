#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/models/json_kit.h"

// What the gateway reports for a completed payment (each field may be absent).
struct GatewayPaymentSuccess {
    std::optional<QString> paymentId;  // "razorpay_payment_id"
    std::optional<QString> orderId;    // "razorpay_order_id"
    std::optional<QString> signature;  // "razorpay_signature"
};

// What the gateway reports when a payment did not complete.
struct GatewayPaymentFailure {
    int code = 0;
    std::optional<QString> message;
};

// The facility that shows the gateway's checkout for one options map and reports its outcome
// through the three events. The desktop has no native checkout plug-in: the app's own
// (`PaymentPage` in the in-app web view) is installed by the checkout module; tests install fakes.
class RazorpayCheckoutPlugin {
public:
    using SuccessListener = std::function<void(const GatewayPaymentSuccess&)>;
    using FailureListener = std::function<void(const GatewayPaymentFailure&)>;
    using WalletListener = std::function<void(const QString& wallet)>;

    virtual ~RazorpayCheckoutPlugin() = default;
    // Shows the checkout for `options` (passed on unchanged) and returns at once.
    virtual void open(const Json& options) = 0;

    void onSuccess(SuccessListener l) { success_ = std::move(l); }
    void onFailure(FailureListener l) { failure_ = std::move(l); }
    void onExternalWallet(WalletListener l) { wallet_ = std::move(l); }
    void clearListeners() { success_ = {}; failure_ = {}; wallet_ = {}; }
    // The hand-over forgot this instance: it deletes itself (a page-backed one once its page is
    // done). The default deletes at once.
    virtual void retire() { delete this; }

    // Called by the implementation when the checkout reports its outcome.
    void emitSuccess(const GatewayPaymentSuccess& s) const { if (success_) success_(s); }
    void emitFailure(const GatewayPaymentFailure& f) const { if (failure_) failure_(f); }
    void emitExternalWallet(const QString& w) const { if (wallet_) wallet_(w); }

private:
    SuccessListener success_;
    FailureListener failure_;
    WalletListener wallet_;
};

// The one hand-over of a payment to the payment gateway, shared by every shop of the app: static
// operations over one process-wide state (at most one plug-in instance and one pair of callbacks;
// the last `initialize` wins). Only the public key id that came with the backend's order crosses
// it; the client never holds a gateway secret. UI thread only.
class RazorpayPayment {
public:
    using SuccessCallback = std::function<void(GatewayPaymentSuccess)>;
    using FailureCallback = std::function<void(GatewayPaymentFailure)>;
    using PluginFactory = std::function<std::unique_ptr<RazorpayCheckoutPlugin>()>;

    RazorpayPayment() = delete;

    // Stores both callbacks (replacing any earlier pair), creates the plug-in once and binds its
    // events once, so each outcome reaches the callbacks exactly once.
    static void initialize(SuccessCallback onSuccess, FailureCallback onFailure);
    // Opens the checkout for a backend-created gateway order. Throws std::invalid_argument
    // "amount must be > 0 paise" for an absent or non-positive amount (checked first), and
    // std::logic_error "RazorpayPayment.initialize() must run before openCheckout(). Wire the
    // callbacks first." when no plug-in exists. Logs nothing.
    static void openCheckout(std::optional<qint64> amountPaise, const QString& keyId, const QString& orderId);
    // Clears both callbacks; the plug-in and its listeners stay.
    static void clearCallbacks();
    // Clears the plug-in's listeners, forgets it and both callbacks.
    static void dispose();

    // The options map for one checkout, as it reaches the gateway.
    static Json checkoutOptions(qint64 amountPaise, const QString& keyId, const QString& orderId);
    // The merchant's display name sent as "name" (a build setting).
    static QString merchantName();
    // How plug-in instances are made (the module installs the web-view page; tests a fake).
    static void setPluginFactory(PluginFactory factory);
    // True while a plug-in instance exists (initialised and not disposed).
    static bool isReady();

private:
    static void handleSuccess(const GatewayPaymentSuccess& s);
    static void handleFailure(const GatewayPaymentFailure& f);
};
