#pragma once
// One saved delivery address of the user. Keys are matched exactly ("LandMark", "City", "Pincode");
// every key is optional; a value of another kind (a phone or PIN code sent as text) fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct GetAddressModel {
    std::optional<qint64> id;
    std::optional<QString> sId;
    std::optional<qint64> v;
    std::optional<QString> buildingNumber;
    std::optional<QString> landMark;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<qint64> pincode;
    std::optional<qint64> phone;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static GetAddressModel fromJson(const Json& json);
    Json toJson() const;
};
