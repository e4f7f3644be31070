#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/checkout/store/address_form_rules.h"

#include "app/models/get_address_model.h"

class AddressForm;
class SubscriptionStore;

// The add and edit sheets around the address form; both save through the app-wide
// SubscriptionStore and close after every save (the store only logs its failures). The edit
// sheet also deletes, asking first, and stays open with a toast when the delete fails.
class AddressSheet : public QWidget {
    Q_OBJECT
public:
    // Add: `record` none. Edit: the record.
    AddressSheet(std::optional<GetAddressModel> record, QWidget* parent = nullptr);
    AddressForm* form() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> save(AddressFormResult result);
    QCoro::Task<void> remove();
    SubscriptionStore* store() const;

    std::optional<GetAddressModel> record_;
    AddressForm* form_;
};
