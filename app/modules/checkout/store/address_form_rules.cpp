/*
 * Holds the rules of two address forms, the sheet and the full screen, without any widgets:
 * filling fields from a saved address, checking them, building what is sent and writing the
 * summary lines. A check returns the message to show, or none when the field is fine. The two
 * forms differ on purpose-built enums and rules: the sheet trims before checking, the screen takes
 * the text as it stands. Both turn phone and pincode into numbers through the same helper.
 */
#include "app/modules/checkout/store/address_form_rules.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// An absent number becomes empty text, so the form shows a blank field and not "0".
QString digitsOf(const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); }
// Takes the whole text or nothing: " 560001 " gives 560001, while empty text, "98765 43210" with
// its inner space, or a number too large for 64 bits gives 0.
qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
}  // namespace

// Missing values become empty strings, so the form and its checks never handle an absent field.
AddressFormInitial AddressFormInitial::from(const GetAddressModel& r) {
    AddressFormInitial i;
    i.name = r.name.value_or(QString());
    i.phone = digitsOf(r.phone);
    i.pincode = digitsOf(r.pincode);
    i.building = r.buildingNumber.value_or(QString());
    i.landmark = r.landMark.value_or(QString());
    i.city = r.city.value_or(QString());
    i.state = r.state.value_or(QString());
    i.email = r.email.value_or(QString());
    return i;
}

namespace address_rules {

// Lengths are exact and counted after trimming: " 560001 " counts as 6 and passes. The landmark is
// optional and has no message.
std::optional<QString> sheetFieldError(Field field, const QString& raw) {
    const QString t = raw.trimmed();
    switch (field) {
    case Field::name: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Enter name")) : std::nullopt;
    case Field::phone:
        if (t.isEmpty()) return QStringLiteral("Enter mobile number");
        return t.size() != 10 ? std::optional<QString>(QStringLiteral("Enter 10-digit number")) : std::nullopt;
    case Field::pincode:
        if (t.isEmpty()) return QStringLiteral("Enter pincode");
        return t.size() != 6 ? std::optional<QString>(QStringLiteral("Enter 6-digit pincode")) : std::nullopt;
    case Field::building: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Enter address line")) : std::nullopt;
    case Field::landmark: return std::nullopt;
    case Field::city: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Enter city")) : std::nullopt;
    case Field::state: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Enter state")) : std::nullopt;
    }
    // The switch has no default, so a field added without a case ends up here and is accepted.
    return std::nullopt;
}

// The values are matched by position, and most neighbours are strings: swapping city and state
// would still compile. Keep the order of AddressFormResult.
AddressFormResult sheetResult(const AddressFormInitial& t) {
    return AddressFormResult{t.name.trimmed(),     wholeNumber(t.phone), wholeNumber(t.pincode), t.building.trimmed(),
                             t.landmark.trimmed(), t.city.trimmed(),     t.state.trimmed(),      t.email.trimmed()};
}

// Spaces count as text here, because nothing is trimmed. The phone length is a minimum, not exact,
// so a number with a country prefix passes: "+919876543210" has 13 characters.
std::optional<QString> screenFieldError(ScreenField field, const QString& t) {
    switch (field) {
    case ScreenField::name: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Name is required")) : std::nullopt;
    case ScreenField::phone:
        if (t.isEmpty()) return QStringLiteral("Phone number is required");
        return t.size() < 10 ? std::optional<QString>(QStringLiteral("Please enter a valid phone number")) : std::nullopt;
    case ScreenField::email: {
        // The email is optional: empty text passes before the pattern is tried. The pattern is
        // static, so it is compiled once and reused.
        if (t.isEmpty()) return std::nullopt;
        static const QRegularExpression pattern(
            QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
        return pattern.match(t).hasMatch() ? std::nullopt : std::optional<QString>(QStringLiteral("Please enter a valid email"));
    }
    case ScreenField::line1: return t.isEmpty() ? std::optional<QString>(QStringLiteral("Address is required")) : std::nullopt;
    case ScreenField::city: return t.isEmpty() ? std::optional<QString>(QStringLiteral("City is required")) : std::nullopt;
    case ScreenField::state: return t.isEmpty() ? std::optional<QString>(QStringLiteral("State is required")) : std::nullopt;
    case ScreenField::pincode:
        if (t.isEmpty()) return QStringLiteral("Pincode is required");
        return t.size() != 6 ? std::optional<QString>(QStringLiteral("Please enter a valid 6-digit pincode")) : std::nullopt;
    }
    return std::nullopt;
}

// The second address line goes out as "buildingNumber" and the first as "address". The keys mix
// upper and lower case and JSON keys are case-sensitive, so "City", "State" and "Pincode" must
// stay as written.
Json screenRequest(const QString& name, const QString& phone, const QString& email, const QString& line1,
                   const QString& line2, const QString& city, const QString& state, const QString& pincode) {
    // A mobile number or PIN code that is not a whole number goes out as 0, which the server
    // refuses; the screen's checks look at the length only.
    return Json{{"name", name.toStdString()},       {"phone", wholeNumber(phone)},      {"email", email.toStdString()},
                {"address", line1.toStdString()},   {"buildingNumber", line2.toStdString()},
                {"City", city.toStdString()},       {"State", state.toStdString()},    {"Pincode", wholeNumber(pincode)}};
}

// A dash stands in for a missing or empty name, so the line is never blank: with only a phone it
// reads "—  ·  9876543210".
QString nameLine(const GetAddressModel& r) {
    QString line = r.name && !r.name->isEmpty() ? *r.name : QStringLiteral("—");
    if (r.phone) line += QStringLiteral("  ·  ") + QString::number(*r.phone);
    return line;
}

QString addressLine(const GetAddressModel& r) {
    QStringList parts;
    // Walks over pointers, so the optionals are not copied. Missing and empty parts are left out
    // before joining, which avoids doubled commas: "12B", no landmark, "Pune", "Maharashtra" gives
    // "12B, Pune, Maharashtra".
    for (const auto* v : {&r.buildingNumber, &r.landMark, &r.city, &r.state})
        if (*v && !(*v)->isEmpty()) parts.append(**v);
    return parts.join(QStringLiteral(", "));
}

// Without a pincode the result is empty, not a bare "Pincode: ".
QString pinLine(const GetAddressModel& r) { return r.pincode ? QStringLiteral("Pincode: ") + QString::number(*r.pincode) : QString(); }

}  // namespace address_rules
