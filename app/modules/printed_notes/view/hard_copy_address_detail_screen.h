#pragma once
// The older purchase's last steps: the shipping address list (pick, add, edit) and the
// confirmation dialog that pays through the gateway and records the order.
#include <QCoroTask>
#include <QDateTime>
#include <QVariantList>
#include <QWidget>

#include "app/models/get_address_model.h"

class QVBoxLayout;
class SubscriptionStore;
class KitText;
namespace sheet_parts { class CtaButton; }

class HardCopyAddressDetailScreen : public QWidget {
    Q_OBJECT
public:
    HardCopyAddressDetailScreen(double totalAmount, QVariantList selectedBooks, QWidget* parent = nullptr);

    int selected() const { return selected_; }
    void select(int position);
    void showPurchaseConfirmation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> getUserAddress();
    QCoro::Task<void> showAddressDialog(std::optional<GetAddressModel> address);
    void rebuild();
    QWidget* addressCard(int position, const GetAddressModel& a);

    double totalAmount_;
    QVariantList selectedBooks_;
    int selected_ = 0;
    bool started_ = false;
    SubscriptionStore* store_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

// The confirmation: the order grouped by book, the chosen address, the amount, "Purchase Now".
class ConfirmHardCopyPurchaseSheet : public QWidget {
    Q_OBJECT
public:
    ConfirmHardCopyPurchaseSheet(double totalAmount, QVariantList selectedBooks, GetAddressModel address,
                                 SubscriptionStore* store, QWidget* parent = nullptr);
    ~ConfirmHardCopyPurchaseSheet() override;

    bool signedIn() const { return signedIn_; }
    // The amount in paise: the integer part of the total, times 100.
    static qint64 paiseOf(double total) { return qint64(total) * 100; }
    // The gateway's outcomes (also what tests drive).
    void paymentSucceeded(QString paymentId, QString orderId);
    void paymentFailed();
    QString notice() const;

private:
    void purchaseNow();
    QCoro::Task<void> startPayment();
    QCoro::Task<void> recordOrder(QString paymentId, QString orderId);
    void setNotice(const QString& text, bool danger);

    double totalAmount_;
    QVariantList selectedBooks_;
    GetAddressModel address_;
    SubscriptionStore* store_;
    bool signedIn_ = false;
    bool paying_ = false;
    QString gatewayOrderId_;
    KitText* notice_ = nullptr;
    sheet_parts::CtaButton* buy_ = nullptr;
};
