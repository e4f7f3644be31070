#pragma once
// The saved address returned by the address create and update calls: the keys of a listed address
// without "email". A value of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct CreateAddressModel {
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

    static CreateAddressModel fromJson(const Json& json);
    Json toJson() const;
};
