#pragma once
#include <QPointer>
#include <QWidget>
#include <QCoroTask>
#include <functional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/store/razorpay_payment.h"

namespace engine { class EventChannel; }
namespace sheet_parts { class CtaButton; }
class KitText;

// "Payment": the gateway's checkout page in the in-app web view, loaded from the checkout root
// (a build setting); the options map is handed to the page's openCheckout() unchanged and the
// page's "paymentEvent" calls come back through `onEvent`. Only the back arrow besides, and,
// when the gateway's page does not load, a notice that says so with a Retry that loads it again.
class PaymentPage : public QWidget {
    Q_OBJECT
public:
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;

    PaymentPage(Json options, std::function<void(const Json&)> onEvent, QWidget* parent = nullptr);
    ~PaymentPage() override;

    // The address the page loads (the checkout root as it is set now).
    static QUrl checkoutUrl();
    // The script that hands `options` to the page.
    static QString openScript(const Json& options);
    // How the web view is made (tests; the running engine's in-app web view by default).
    static void setViewFactoryForTesting(ViewFactory factory);

    // The notice of a page that did not load is on show.
    bool loadFailed() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onViewEvent(const QVariant& value);
    bool openView();
    void showUnavailable();
    void showLoadFailed();
    void retry();

    Json options_;
    std::function<void(const Json&)> onEvent_;
    qint64 viewId_;
    QPointer<QWidget> view_;
    engine::EventChannel* events_ = nullptr;
    KitText* notice_ = nullptr;
    QWidget* failed_ = nullptr;
    bool started_ = false;
    bool opened_ = false;
};

// The desktop's checkout plug-in: each open pushes a PaymentPage over the app's navigator. A
// page left without an outcome (its back arrow, whether or not the gateway's page loaded)
// reports a cancelled payment, as the gateway's own checkout does when it is closed, so the
// screen that opened it can be paid from again.
class WebViewCheckoutPlugin : public QObject, public RazorpayCheckoutPlugin {
    Q_OBJECT
public:
    void open(const Json& options) override;
    void retire() override;
    // Where the next page opens (tests; the app navigator's top page by default).
    static void setContextForTesting(QWidget* context);

private:
    QCoro::Task<void> show(QWidget* context, Json options);
    // True when `message` was an outcome of the checkout.
    bool deliver(const Json& message);
};
