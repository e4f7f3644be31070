#pragma once
#include "app/core/app_export.h"
// One saved address of the user whose PIN code matches a lookup. Every key is optional; a value of
// another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT PincodeAddressModel {
    std::optional<QString> buildingNumber;
    std::optional<QString> landMark;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> email;
    std::optional<QString> deletedAt;
    std::optional<QString> sId;
    std::optional<qint64> pincode;
    std::optional<qint64> phone;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> v;

    static PincodeAddressModel fromJson(const Json& json);
    Json toJson() const;
};
