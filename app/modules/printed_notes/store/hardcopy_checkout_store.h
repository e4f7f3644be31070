#pragma once
// The state of one printed-notes checkout: its lines (the screen's own copies), the coupon, the
// delivery speed, the shipping address, the payment in flight and the server's pricing of the
// last payment start; and the road from the coupon check through the payment start and the
// gateway's page to the book orders. One store per checkout screen; it dies with the screen, so
// an answer that arrives later changes nothing.
#include <QObject>
#include <QCoroTask>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "app/api_service/printed_notes_api.h"
#include "app/models/get_address_model.h"
#include "app/modules/printed_notes/store/checkout_totals.h"
#include "app/modules/printed_notes/store/hardcopy_cart_item.h"

class HardcopyCheckoutStore : public QObject {
    Q_OBJECT
public:
    // The gateway's outcomes reach this store through the checkout's hand-over
    // (`RazorpayPayment`); closing the checkout clears them.
    explicit HardcopyCheckoutStore(QList<HardcopyCartItem> lines, HttpTransport* client = nullptr, QObject* parent = nullptr);
    ~HardcopyCheckoutStore() override;

    const QList<HardcopyCartItem>& lines() const { return lines_; }
    CheckoutTotals totals() const;
    QString appliedCode() const { return appliedCode_; }
    qint64 discount() const { return discount_; }
    std::optional<QString> couponError() const { return couponError_; }
    bool express() const { return express_; }
    // "standard" or "express" from the picker of this page; the address picker may name another
    // speed, which is sent on as it came (only "express" adds the charge).
    QString deliveryType() const { return deliveryType_; }
    std::optional<QString> addressId() const { return addressId_; }
    const std::optional<GetAddressModel>& address() const { return address_; }
    std::optional<QString> pincode() const { return pincode_; }
    bool paying() const { return paying_; }
    bool hasServerPricing() const { return breakdown_.has_value() || grandTotal_.has_value(); }

    // The student's changes; each drops the server pricing.
    void stepQuantity(int line, qint64 delta);
    void setExpress(bool express);
    // The first address of a fresh list, when none is chosen yet.
    void offerFirstAddress(const QList<GetAddressModel>& addresses);
    // The address picker's result ({"address_id", "pincode", "delivery_type"}); another value
    // changes nothing.
    void takePickerResult(const QVariant& result, const QList<GetAddressModel>& addresses);

    // The coupon button: checks `code` (an empty one does nothing). The newest check's answer
    // wins; an older one arriving later is dropped.
    QCoro::Task<void> applyCoupon(QString code);
    // The pay button, once an address is chosen: starts the payment and opens the gateway page.
    QCoro::Task<void> pay();
    // The gateway's outcomes.
    void paymentSucceeded(QString paymentId, QString orderId);
    void paymentFailed(QString message);

    // The payment start's body (the keys the server reads, with one quantity per line).
    Json paymentStartBody() const;
    // The rows of "/createBookOrderV2" for the paid gateway order.
    Json orderRows(const QString& gatewayOrderId) const;
    // The receipt's pricing breakdown: the server's when held, else worked out here.
    Json pricingBreakdown() const;
    // The receipt route's arguments.
    QVariantMap receiptArguments(const QString& paymentId, const QString& orderId) const;

signals:
    void changed();
    // A short message: danger or accent colour.
    void toast(const QString& message, bool danger);
    // The server accepted the orders: the checkout gives way to the receipt.
    void receiptReady(const QVariantMap& arguments);
    // The orders wait in the offline queue; the payment id is shown to the student.
    void orderPending(const QString& paymentId);

private:
    void dropServerPricing();
    void setPaying(bool paying);
    QCoro::Task<void> createOrders(QString paymentId, QString orderId);

    PrintedNotesApi api_;
    HttpTransport* client_;
    QList<HardcopyCartItem> lines_;
    QString appliedCode_;
    qint64 discount_ = 0;
    std::optional<QString> couponError_;
    bool express_ = false;
    QString deliveryType_ = QStringLiteral("standard");
    std::optional<QString> addressId_;
    std::optional<GetAddressModel> address_;
    std::optional<QString> pincode_;
    bool paying_ = false;
    std::optional<Json> breakdown_;
    std::optional<qint64> grandTotal_;
    quint64 couponSeq_ = 0;
    QString gatewayOrderId_;
};
