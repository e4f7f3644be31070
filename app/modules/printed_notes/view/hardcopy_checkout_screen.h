#pragma once
// The one-page checkout of the printed-notes shop: the lines with their quantities, the shipping
// address, the delivery speed, the coupon, the summary with GST, and the pay button.
#include <QCoroTask>
#include <QWidget>

#include "app/modules/printed_notes/store/hardcopy_checkout_store.h"

class QVBoxLayout;
class KitText;
class KitTextField;
class ShopCard;
namespace sheet_parts { class CtaButton; }

class HardcopyCheckoutScreen : public QWidget {
    Q_OBJECT
public:
    explicit HardcopyCheckoutScreen(QList<HardcopyCartItem> lines, QWidget* parent = nullptr);

    HardcopyCheckoutStore* store() const { return store_; }
    // The address picker, then the store takes its answer.
    QCoro::Task<void> pickAddress();
    QCoro::Task<void> pay();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> bootstrap();
    void rebuild();
    QWidget* orderCard();
    QWidget* addressCard();
    QWidget* deliveryPicker();
    QWidget* couponField();
    QWidget* summaryCard();
    void showPending(const QString& paymentId);

    HardcopyCheckoutStore* store_;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
    KitTextField* coupon_ = nullptr;
    QString couponText_;
    QString pendingPaymentId_;
};
