#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/json_kit.h"

class NewSubscriptionStore;
class KitTextField;
namespace sheet_parts { class CtaButton; }

// "Check Delivery Availability": the PIN field, the last check's outcome and the button; it
// follows the store's serviceability flags. The checkout runs the check.
class DeliveryCheckSheet : public QWidget {
    Q_OBJECT
public:
    DeliveryCheckSheet(NewSubscriptionStore* store, const QString& pincode, QWidget* parent = nullptr);
    KitTextField* field() const { return field_; }
    // Closes the delivery sheet open over `context`'s window, if any.
    static void closeOpen(QWidget* context);

signals:
    void pincodeEdited(const QString& text);
    void checkRequested(const QString& pincode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void check();

    QPointer<NewSubscriptionStore> store_;
    KitTextField* field_;
    QWidget* outcome_ = nullptr;
    sheet_parts::CtaButton* button_;
};

// "Delivery Address": the chosen address's rows and "Change Address" (closes with "change").
class AddressDetailsSheet : public QWidget {
    Q_OBJECT
public:
    explicit AddressDetailsSheet(const Json& address, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The order of a paid checkout could not reach the server yet: it is kept and sent again.
class OrderPendingDialog : public QWidget {
    Q_OBJECT
public:
    explicit OrderPendingDialog(const QString& paymentId, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
