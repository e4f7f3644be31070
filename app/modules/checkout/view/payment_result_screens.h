#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class KitText;
class PaymentStatusBadge;
class QVBoxLayout;
class RisingSheet;
namespace sheet_parts { class CtaButton; class IconBadge; }

// "newpaymentsuccess": amount, payment id, the purchase, the ordered book with "Track Order",
// on a sheet that rises into the app's brand band with the success badge on its edge. Back
// leads to the dashboard, as "Start Learning" does.
class PaymentSuccessScreen : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    PaymentSuccessScreen(QString amount, QString paymentId, QString planName, std::optional<QString> bookName, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* band_ = nullptr;
    RisingSheet* sheet_ = nullptr;
    sheet_parts::IconBadge* badge_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

// "paymentstatus" and "paymentfailed": amount, date and time, and one button to the dashboard.
class PaymentStatusScreen : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    enum class Kind { success, failed };
    PaymentStatusScreen(Kind kind, qint64 amount, QDateTime when, std::optional<QString> paymentId, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* head_ = nullptr;
    RisingSheet* sheet_ = nullptr;
    PaymentStatusBadge* badge_ = nullptr;
};

// "paymentsuccessv2": the printed-notes receipt. It creates the book order its sender left to
// it (once per gateway order on the server) and shows a retry when that fails.
class PaymentSuccessV2Screen : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    explicit PaymentSuccessV2Screen(QVariantMap args, QWidget* parent = nullptr);
    // True while the receipt's order creation has failed (its retry line shows).
    bool orderFailed() const { return orderFailed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> spawnBookOrder();
    void showOrderState();

    QVariantMap args_;
    KitText* orderLine_ = nullptr;
    sheet_parts::CtaButton* retry_ = nullptr;
    bool started_ = false;
    bool orderFailed_ = false;
};
