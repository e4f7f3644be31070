#pragma once
#include "app/core/app_export.h"
// One order created by the older order call (the price key is "prize"). A value of another kind
// fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT CreateBookOrderModel {
    Json deletedAt;  // the deletion mark as sent
    std::optional<QString> sId;
    std::optional<qint64> prize;
    std::optional<QString> status;
    std::optional<QString> bookId;
    std::optional<QString> addressId;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static CreateBookOrderModel fromJson(const Json& json);
    Json toJson() const;
};
