#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/store/razorpay_payment.h"

namespace engine { class EventChannel; }
class KitText;

// "Payment": the gateway's checkout page in the in-app web view, loaded from the checkout root
// (a build setting); the options map is handed to the page's openCheckout() unchanged and the
// page's "paymentEvent" calls come back through `onEvent`. Only the back arrow besides.
class PaymentPage : public QWidget {
    Q_OBJECT
public:
    PaymentPage(Json options, std::function<void(const Json&)> onEvent, QWidget* parent = nullptr);
    ~PaymentPage() override;

    // The address the page loads.
    static QUrl checkoutUrl();
    // The script that hands `options` to the page.
    static QString openScript(const Json& options);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onViewEvent(const QVariant& value);
    void showUnavailable();

    Json options_;
    std::function<void(const Json&)> onEvent_;
    qint64 viewId_;
    QPointer<QWidget> view_;
    engine::EventChannel* events_ = nullptr;
    KitText* notice_ = nullptr;
    bool started_ = false;
    bool opened_ = false;
};

// The desktop's checkout plug-in: each open pushes a PaymentPage over the app's navigator.
class WebViewCheckoutPlugin : public QObject, public RazorpayCheckoutPlugin {
    Q_OBJECT
public:
    void open(const Json& options) override;
    void retire() override;
    // Where the next page opens (tests; the app navigator's top page by default).
    static void setContextForTesting(QWidget* context);

private:
    void deliver(const Json& message);
};
