#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/checkout/store/address_form_rules.h"

#include "app/models/get_address_model.h"

class AddressDraft;
class AddressForm;
class SubscriptionStore;

// The add and edit sheets around the address form; both save through the app-wide
// SubscriptionStore and close after every save (the store only logs its failures). The edit
// sheet also deletes, asking first, and stays open with a toast when the delete fails.
// The sheet asks for the whole form's height; where the window is lower the form scrolls in it
// rather than being squeezed.
class AddressSheet : public QWidget {
    Q_OBJECT
public:
    // Add: `record` none, opening on `draft` and keeping what is typed in it. Edit: the record.
    AddressSheet(std::optional<GetAddressModel> record, AddressDraft* draft = nullptr, QWidget* parent = nullptr);
    AddressForm* form() const { return form_; }

    // The whole form at its widest, so the sheet grows as tall as the window lets it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> save(AddressFormResult result);
    QCoro::Task<void> remove();
    SubscriptionStore* store() const;

    std::optional<GetAddressModel> record_;
    QPointer<AddressDraft> draft_;
    AddressForm* form_;
};
