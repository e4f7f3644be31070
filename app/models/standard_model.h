#pragma once
#include "app/core/app_export.h"
// A target exam within a stream.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// "id" is coerced from text and never fails a read: an integer or a text spelling one; anything
// else, whole reals included, leaves it null.
struct APP_EXPORT StandardModel {
    std::optional<QString> sId;
    std::optional<QString> standerdFor;
    std::optional<QString> preparingId;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;

    static StandardModel fromJson(const Json& json);
    Json toJson() const;
};
