#pragma once
#include "app/core/app_export.h"
// The printed-notes multi-book discount: "discount" is a percentage written as text ("10"), taken
// off the total of an order of more than one book. A value of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT BookOfferModel {
    std::optional<QString> sId;
    std::optional<QString> discount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static BookOfferModel fromJson(const Json& json);
    Json toJson() const;
};
