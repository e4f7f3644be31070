#pragma once
#include <QString>
#include <optional>

#include "app/models/get_address_model.h"
#include "app/models/json_kit.h"

// The values the address form starts with.
struct AddressFormInitial {
    QString name, phone, pincode, building, landmark, city, state, email;
    // A saved record as the edit form's start values (phone and PIN code in digits).
    static AddressFormInitial from(const GetAddressModel& record);
};

// What a valid submit hands to the form's owner.
struct AddressFormResult {
    QString name;
    qint64 phone = 0;
    qint64 pincode = 0;
    QString building, landmark, city, state, email;
};

// The checks and texts of the address records and forms.
namespace address_rules {

enum class Field { name, phone, pincode, building, landmark, city, state };
// The message under a sheet form's field, none when the trimmed text passes.
std::optional<QString> sheetFieldError(Field field, const QString& text);
// The result of the sheet form from its texts (trimmed; numbers 0 when not whole numbers).
AddressFormResult sheetResult(const AddressFormInitial& texts);

// The new-address screen's rules (on the text as typed).
enum class ScreenField { name, phone, email, line1, city, state, pincode };
std::optional<QString> screenFieldError(ScreenField field, const QString& text);
// The new-address screen's request map, in its key order.
Json screenRequest(const QString& name, const QString& phone, const QString& email, const QString& line1,
                   const QString& line2, const QString& city, const QString& state, const QString& pincode);

// The record's display: the name line ("—" without a name; "·  " and the phone after it).
QString nameLine(const GetAddressModel& record);
// Building, landmark, city and state, the empty ones skipped, joined by ", ".
QString addressLine(const GetAddressModel& record);
// "Pincode: 560001", empty without a PIN code.
QString pinLine(const GetAddressModel& record);

}  // namespace address_rules
