#pragma once
#include "app/core/app_export.h"
// A saved delivery address as the server sends it: in the address list (GetAddressModel) and in
// the reply to creating or changing one (CreateAddressModel), which has the same keys, types and
// reading rules but no "email". Keys are matched exactly ("LandMark", "City", "Pincode"); every key
// is optional; a value of another kind (a phone or PIN code sent as text) fails the read.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT AddressRecord {
    std::optional<qint64> id;
    std::optional<QString> sId;
    std::optional<qint64> v;
    std::optional<QString> buildingNumber;
    std::optional<QString> landMark;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> name;
    std::optional<qint64> pincode;
    std::optional<qint64> phone;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Reads the record; a value that is not an object fails naming `model`. Given `email`, the
    // "email" key (which the server lists between "State" and "name") is read into it.
    static AddressRecord read(const Json& json, const char* model, std::optional<QString>* email = nullptr);
    // Every key in the server's order; "email" only when `email` is given.
    Json write(const std::optional<QString>* email = nullptr) const;
};
