#pragma once
#include "app/core/app_export.h"
// An error text and message of the account requests.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT ErrorMessageModel {
    std::optional<QString> error;
    std::optional<QString> message;

    static ErrorMessageModel fromJson(const Json& json);
    Json toJson() const;
};
