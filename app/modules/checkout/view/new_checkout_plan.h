#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include "app/api_service/checkout_api.h"
#include "app/models/json_kit.h"
#include "app/modules/checkout/store/razorpay_payment.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class NewSubscriptionStore;
class SubscriptionStore;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// The printed-books checkout: the books with their quantities, delivery check, address and
// courier, coupon or offer, the payment summary and "Make Payment". A payment needs an address
// and a courier first and runs one attempt at a time; its orders are placed only once the server
// has verified the paid gateway order.
class NewCheckoutPlan : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    // `store`: the checkout's own store (made by the route; owned by the screen when `owned`).
    NewCheckoutPlan(QList<Json> books, NewSubscriptionStore* store, bool owned, QWidget* parent = nullptr);
    ~NewCheckoutPlan() override;

    NewSubscriptionStore* store() const { return store_; }
    const QMap<QString, int>& quantities() const { return quantities_; }
    void setQuantity(const QString& bookId, int quantity);
    qint64 totalPrice() const;
    // True while a payment attempt runs (from "Make Payment" to its outcome).
    bool paymentRunning() const { return attempt_; }
    // For tests: the API the payment calls (not owned).
    void setCheckoutApi(const CheckoutApi* api) { api_ = api; }

    // The address tile's text for an address map.
    static QString formatAddress(const Json& address);

    void startPayment();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    QWidget* bookCard(const Json& book, QWidget* parent);
    QWidget* addressTile(QWidget* parent);
    QWidget* deliveryCard(QWidget* parent);
    QWidget* couponRow(QWidget* parent);
    QWidget* summaryCard(QWidget* parent);
    void recalculateDiscountIfNeeded();
    QList<Json> booksWithQuantities() const;

    QCoro::Task<void> applyCoupon();
    QCoro::Task<void> openOffers();
    QCoro::Task<void> showCheckDeliverySheet();
    QCoro::Task<void> checkDelivery(QString pincode);
    QCoro::Task<void> checkServiceabilityWithDimensions(QString pincode);
    QCoro::Task<void> navigateToSelectDeliveryType();
    QCoro::Task<void> showAddressDetails();

    QCoro::Task<void> runPayment();
    QCoro::Task<void> handlePaymentSuccess(GatewayPaymentSuccess success);
    void handlePaymentFailure(GatewayPaymentFailure failure);
    void endAttempt();
    void bindHandOver();
    void showPending(const QString& paymentId);
    const CheckoutApi& api() const { return api_ ? *api_ : ownApi_; }

    QList<Json> books_;
    QMap<QString, int> quantities_;
    NewSubscriptionStore* store_;
    QPointer<SubscriptionStore> subscriptionStore_;
    CheckoutApi ownApi_;
    const CheckoutApi* api_ = nullptr;
    QString pincodeText_;
    QString couponText_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    bool started_ = false;
    bool attempt_ = false;
    bool awaitingGateway_ = false;
    bool handlingOutcome_ = false;
    QString gatewayOrderId_;
};
