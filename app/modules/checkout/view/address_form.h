#pragma once
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/checkout/store/address_form_rules.h"

class KitText;
class KitTextField;
class PincodeLookup;
namespace sheet_parts { class CtaButton; }

// The shared shipping-address form of the add and edit sheets: seven captioned fields (City and
// State side by side), each checked once changed and all on submit; a six-digit PIN code fills an
// empty City and State from the public lookup. It never closes itself: its owner does.
class AddressForm : public QWidget {
    Q_OBJECT
public:
    AddressForm(const QString& title, const QString& submitLabel, const AddressFormInitial& initial,
                std::function<void(AddressFormResult)> onSubmit, std::function<void()> onDelete,
                PincodeLookup* lookup = nullptr, QWidget* parent = nullptr);
    ~AddressForm() override;

    // While busy the buttons are off and the submit button shows a spinner.
    void setBusy(bool busy);
    // The field of `f` (tests and focus).
    KitTextField* field(address_rules::Field f) const { return fields_.value(f); }
    // The error shown under `f` ("" when none).
    QString errorText(address_rules::Field f) const;
    // Runs the submit (the button's action).
    void submit();
    // The fields' texts as they stand, checked or not.
    AddressFormInitial texts() const;

signals:
    // A field's text changed, typed or filled in by the PIN code lookup.
    void edited();

private:
    void addField(QWidget* parent, QLayout* layout, address_rules::Field f, const QString& caption, const QString& hint,
                  const QString& value);
    bool check(address_rules::Field f);
    void fillPlace(const QString& district, const QString& state);

    QMap<address_rules::Field, KitTextField*> fields_;
    QMap<address_rules::Field, KitText*> errors_;
    std::function<void(AddressFormResult)> onSubmit_;
    std::function<void()> onDelete_;
    QString email_;
    PincodeLookup* lookup_;
    sheet_parts::CtaButton* submit_ = nullptr;
    sheet_parts::CtaButton* delete_ = nullptr;
};
