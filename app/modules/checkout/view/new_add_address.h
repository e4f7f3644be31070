#pragma once
#include <QCoroTask>
#include <QMap>
#include <QPointer>

#include "app/modules/checkout/store/address_form_rules.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class KitTextField;
class NewSubscriptionStore;
namespace sheet_parts { class CtaButton; }

// "Add address" of the delivery-check path: creates the address through the checkout's store
// (which then holds it as the selected address) and, saved, closes itself and the screen below.
class NewAddAddress : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    // The PIN code used when neither the opener nor the store has one.
    static QString defaultPincode() { return QStringLiteral("560001"); }

    NewAddAddress(std::optional<QString> pincode, NewSubscriptionStore* store, QWidget* parent = nullptr);
    KitTextField* field(address_rules::ScreenField f) const { return fields_.value(f); }
    QString errorText(address_rules::ScreenField f) const;
    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> saveAddress();
    void refreshButton();

    QPointer<NewSubscriptionStore> store_;
    QMap<address_rules::ScreenField, KitTextField*> fields_;
    QMap<address_rules::ScreenField, QWidget*> errors_;
    KitTextField* line2_ = nullptr;
    sheet_parts::CtaButton* saveButton_ = nullptr;
};
