#pragma once
#include <QColor>
#include <QList>
#include <QPointer>

#include "app/modules/checkout/store/checkout_records.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class NewSubscriptionStore;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// "Choose Delivery Type": one card per courier quote; "Confirm" stores the chosen courier (and,
// with no address yet, "Proceed" leads on to the new-address form).
class SelectDeliveryType : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    SelectDeliveryType(QList<DeliveryServiceModel> services, QString pincode, NewSubscriptionStore* store, QWidget* parent = nullptr);

    // The tile colour and icon of a courier, by name.
    static QColor courierColor(const QString& courierName);
    static QString courierIcon(const QString& courierName);
    int chosen() const { return chosen_; }
    void proceed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildCards();
    void navigateToAddAddress();

    QList<DeliveryServiceModel> services_;
    QString pincode_;
    QPointer<NewSubscriptionStore> store_;
    int chosen_ = -1;
    int drawnChosen_ = -1;  // the option the cards showed before they were built anew
    QVBoxLayout* cards_ = nullptr;
    QWidget* cardsBox_ = nullptr;
    sheet_parts::CtaButton* proceed_ = nullptr;
};
