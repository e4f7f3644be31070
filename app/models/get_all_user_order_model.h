#pragma once
#include "app/core/app_export.h"
// One row of the user's printed-book order history. Some keys have an older spelling that is read
// when the newer one is absent or null; the writer uses the newer. A value of another kind fails
// the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT GetAllUserOrderModel {
    std::optional<QString> sId;
    std::optional<QString> bookId;
    std::optional<QString> createdAt;
    std::optional<QString> deliverDate;
    std::optional<QString> status;
    std::optional<QString> bookName;
    std::optional<QString> bookType;
    std::optional<QString> bookImg;
    std::optional<qint64> volume;
    std::optional<QString> buildingNumber;
    std::optional<QString> landMark;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<qint64> pincode;
    std::optional<qint64> price;
    std::optional<qint64> quantity;

    static GetAllUserOrderModel fromJson(const Json& json);
    Json toJson() const;
};
